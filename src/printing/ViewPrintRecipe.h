#pragma once

#include "platform/PrintHeading.h"

#include <QDate>
#include <QMetaObject>
#include <QString>

#include <functional>

class PrintDocument;

// What every print of a view shares: the page widths, the title tables, the
// page settings and footer, and the page events that repeat the title block
// and the header rows at the top of every page.
namespace ViewPrintRecipe {

constexpr int Portrait = 0;
constexpr int Landscape = 1;
// The widths the tables fill, twips.
constexpr int PortraitWidth = 10440;
constexpr int PortraitListWidth = 10410;
constexpr int LandscapeWidth = 14040;
constexpr int BottomMargin = 1080;

// The date of printing in the system's short form, in digits (month/day/year
// where the system's short form spells the month out), so that it fits the
// title's date cell on one line.
QString printedDate(const QDate &date);
// One column as wide as the page's tables: the subtitle, where a carriage
// return breaks it into two lines.
TableText PrintSubtitleTable(int orientation, const QString &subtitle);
// A blank cell, the title and the date of printing.
TableText PrintTitleTable(int orientation, const QString &title, const QDate &date);
// The footer of every view print: the program's name, the date of printing
// and the page's number.
QString footerText(const QDate &date);

// The page settings of a view print: no preview, the orientation, margins
// that centre the tables, the bottom margin, the header and footer font
// ("Arial" or the pane's own, 7 points) and the footer.
void setUp(PrintDocument &document, int orientation,
           const QString &footerFont = QStringLiteral("Arial"));
// The text and table settings of a grid's body: "Times New Roman" at the
// fitted size, every cell ruled, single line spacing.
void setGridBody(PrintDocument &document, double fontSize);
// The title block once at the current position, for the prints whose pages
// the page events leave empty.
void printTitleBlock(PrintDocument &document, const PrintHeading &heading);

// While it lives, every page started in the document begins with the title
// block and the heading's rows (for the node types that carry them), and
// every table cell added outside that heading runs `cellAdded` when one is
// given.
class PageEvents
{
public:
    using CellHandler = std::function<void(int row, int column, const QRect &cell)>;

    PageEvents(PrintDocument &document, const PrintHeading &heading, int nodeType,
               CellHandler cellAdded = {});
    ~PageEvents();
    PageEvents(const PageEvents &) = delete;
    PageEvents &operator=(const PageEvents &) = delete;

private:
    QMetaObject::Connection m_pages;
    QMetaObject::Connection m_cells;
    bool m_inHeading = false;
};

} // namespace ViewPrintRecipe
