/*
 * Supplies the texts, page settings and page events that prints of a view have in common. The
 * title and subtitle tables are built to the same total width for each orientation, and the side
 * margins take up the rest of the paper. The footer and the title's date cell share one date
 * formatter, so both show the date alike. The repeated heading works through signals of the
 * document and lasts only as long as the PageEvents object.
 */
#include "printing/ViewPrintRecipe.h"

#include "common/Today.h"
#include "platform/PrintDocument.h"
#include "platform/PrintPageEvents.h"

#include <QLocale>

namespace ViewPrintRecipe {

namespace {

constexpr int TopMargin = 720;
// The paper's width less the tables' width, shared by the two sides.
constexpr int SideMargin = 900;

} // namespace

TableText PrintSubtitleTable(int orientation, const QString &subtitle)
{
    const QString format =
        orientation == Landscape ? QStringLiteral("^14040;") : QStringLiteral("^10440;");
    return TableText::of(format, QStringList{subtitle});
}

QString printedDate(const QDate &date)
{
    // The search for "MMM" also catches the longer "MMMM". In such a locale 15 December 2026 comes
    // out as 12/15/2026.
    const QLocale locale;
    // A short form that spells the month out (the C locale's "15 Dec 2026")
    // wraps in the title's date cell, so it is written in digits instead.
    if (locale.dateFormat(QLocale::ShortFormat).contains(QLatin1String("MMM")))
        return date.toString(QStringLiteral("M/d/yyyy"));
    return locale.toString(date, QLocale::ShortFormat);
}

TableText PrintTitleTable(int orientation, const QString &title, const QDate &date)
{
    // The three cells must add up to the subtitle's width: 1260 + 11520 + 1260 = 14040 and 1260 +
    // 7920 + 1260 = 10440. Equal outer cells keep the title in the middle.
    const QString format = orientation == Landscape ? QStringLiteral("^1260|^11520|^1260;")
                                                    : QStringLiteral("^1260|^7920|^1260;");
    return TableText::of(format, QStringList{QStringLiteral(" "), title, printedDate(date)});
}

QString footerText(const QDate &date)
{
    return QStringLiteral("Vantrel|") + printedDate(date) +
           QStringLiteral("|Page {page} of {pages}");
}

void setUp(PrintDocument &document, int orientation, const QString &footerFont)
{
    document.setPreviewMode(false);
    document.setOrientation(orientation);
    document.setTopMargin(TopMargin);
    // With 1440 twips to the inch, 10440 + 2 * 900 = 12240 is 8.5 inches and 14040 + 2 * 900 =
    // 15840 is 11 inches, so one margin suits both orientations.
    document.setLeftMargin(SideMargin);
    document.setRightMargin(SideMargin);
    document.setBottomMargin(BottomMargin);
    document.setHeaderText(QString());
    document.setHeaderFont({.name = footerFont, .size = 7});
    document.setFooterText(footerText(Today()));
}

void setGridBody(PrintDocument &document, double fontSize)
{
    PrintSurface::Settings body;
    body.fontName = QStringLiteral("Times New Roman");
    body.fontSize = fontSize;
    body.borders = PrintSurface::Borders::AllCells;
    body.lineSpacing = 100;
    document.setSettings(body);
}

void printTitleBlock(PrintDocument &document, const PrintHeading &heading)
{
    PrintPageEvents::titleBlock(document, heading);
}

// The heading is captured by reference, so it must outlive this object.
PageEvents::PageEvents(PrintDocument &document, const PrintHeading &heading, int nodeType,
                       CellHandler cellAdded)
{
    m_pages = QObject::connect(&document, &PrintDocument::pageStarted, &document,
                               [this, &document, &heading, nodeType] {
                                   // Drawing the heading can add table cells of its own. The flag
                                   // keeps those from reaching the caller's handler, which expects
                                   // body cells.
                                   m_inHeading = true;
                                   PrintPageEvents::pageStarted(document, heading, nodeType);
                                   m_inHeading = false;
                               });
    // Without a handler m_cells stays an empty connection, which the destructor can disconnect
    // with no effect.
    if (cellAdded)
        m_cells = QObject::connect(
            &document, &PrintDocument::tableCellAdded, &document,
            [this, cellAdded = std::move(cellAdded)](int row, int column, const QRect &cell) {
                if (!m_inHeading)
                    cellAdded(row, column, cell);
            });
}

PageEvents::~PageEvents()
{
    // Both lambdas hold this object's address, so they must be cut off before it goes.
    QObject::disconnect(m_pages);
    QObject::disconnect(m_cells);
}

} // namespace ViewPrintRecipe
