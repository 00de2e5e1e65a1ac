#include "reports/LogDataPrintout.h"

#include "platform/PrintDocument.h"
#include "platform/PrintHeading.h"
#include "platform/PrintPageEvents.h"
#include "views/ViewGrid.h"

#include <QLocale>

#include <cmath>

namespace LogDataPrintout {

namespace {

constexpr int LandscapeWidth = 14040;
constexpr int HeadingRows = 2;
constexpr double StartSize = 12;
constexpr int TeamReportNodeType = 23;

QString codeOf(const ViewGrid &grid, int column)
{
    if (grid.columnWidth(column) <= 0 || grid.columnData(column) <= 0)
        return QString();
    switch (grid.columnData(column) / 10000) {
    case 1:
        return QStringLiteral("^");
    case 2:
        return QStringLiteral("<");
    case 3:
        return QStringLiteral(">");
    default:
        return QString();
    }
}

int widthOf(const ViewGrid &grid, int column, double size)
{
    if (grid.columnWidth(column) <= 0)
        return 0;
    const int data = grid.columnData(column);
    if (data <= 0)
        return grid.columnWidth(column);
    return int(std::floor((data % 10000) / 12.0 * size));
}

QString joinedLeading(const ViewGrid &grid, int row, int lastColumn)
{
    QString joined;
    for (int c = 0; c <= lastColumn; ++c)
        if (grid.columnWidth(c) > 0)
            joined += grid.text(row, c) + QLatin1Char('\x1f');
    return joined;
}

} // namespace

GridTableFormat BuildGridTableFormat(const ViewGrid &grid, int availableWidth, int headingRows,
                                     double startSize)
{
    GridTableFormat format;
    const int columns = grid.columnCount();
    double size = startSize;
    int total = 99999;
    while (availableWidth < total) {
        size -= 0.5;
        total = 0;
        for (int c = 0; c < columns; ++c)
            total += widthOf(grid, c, size);
        if (size <= 0.5)
            break;
    }
    format.fontSize = size;

    const int bottom = headingRows - 1;
    for (int i = 0; i < headingRows; ++i) {
        format.formats << QString();
        format.headers << QString();
    }
    for (int i = bottom; i >= 0; --i) {
        auto textOf = [&](int c) {
            const QString text = grid.text(i, c);
            return i != bottom && text == grid.text(bottom, c) ? QString() : text;
        };
        QString fmt;
        QString hdr;
        if (grid.mergeRow(i)) {
            int groupStart = 0;
            int groupWidth = 0;
            for (int c = 0; c < columns; ++c) {
                if (c > groupStart && grid.text(i, c) != grid.text(i, groupStart)) {
                    fmt += codeOf(grid, c - 1) + QString::number(groupWidth) + QLatin1Char('|');
                    hdr += textOf(c - 1) + QLatin1Char('|');
                    groupStart = c;
                    groupWidth = 0;
                }
                groupWidth += widthOf(grid, c, size);
            }
            if (columns > 0) {
                fmt += codeOf(grid, columns - 1) + QString::number(groupWidth) + QLatin1Char('|');
                hdr += grid.text(i, columns - 1) + QLatin1Char(';');
            }
        } else {
            for (int c = 0; c < columns; ++c) {
                fmt += codeOf(grid, c) + QString::number(widthOf(grid, c, size)) + QLatin1Char('|');
                hdr += textOf(c) + QLatin1Char('|');
            }
            if (!hdr.isEmpty())
                hdr.back() = QLatin1Char(';');
        }
        if (!fmt.isEmpty())
            fmt.back() = QLatin1Char(';');
        format.formats[i] = fmt;
        format.headers[i] = fmt + hdr;
    }

    const int rows = grid.rowCount();
    if (rows > 1) {
        for (int j = 0; j < columns; ++j) {
            if (grid.columnWidth(j) <= 0)
                continue;
            int count = 0;
            for (int r = 2; r < rows; ++r)
                if (joinedLeading(grid, r - 1, j) == joinedLeading(grid, r, j))
                    ++count;
            const bool merge = double(count) / rows > 0.25;
            format.mergeFlags << merge;
            if (!merge)
                break;
        }
    }
    return format;
}

QStringList bodyRows(const ViewGrid &grid, const GridTableFormat &format)
{
    QStringList rows;
    const QString rowFormat = format.formats.isEmpty() ? QString() : format.formats.last();
    QList<QString> remembered(grid.columnCount());
    for (int r = 2; r < grid.rowCount(); ++r) {
        if (grid.rowHeight(r) <= 0)
            continue;
        QString row = rowFormat;
        bool written = false;
        int visible = 0;
        for (int c = 0; c < grid.columnCount(); ++c) {
            if (grid.columnWidth(c) < 1)
                continue;
            const QString text = grid.text(r, c);
            if (visible < format.mergeFlags.size() && format.mergeFlags.at(visible)) {
                if (!written && text == remembered.at(c)) {
                    row += QStringLiteral(" |");
                    ++visible;
                    continue;
                }
                remembered[c] = text;
            }
            ++visible;
            row += text + QLatin1Char('|');
            written = true;
        }
        if (row.endsWith(QLatin1Char('|')))
            row.back() = QLatin1Char(';');
        rows << row;
    }
    return rows;
}

void build(const ViewGrid &grid, const Headings &headings, PrintDocument &document)
{
    const GridTableFormat format =
        BuildGridTableFormat(grid, LandscapeWidth, HeadingRows, StartSize);
    PrintHeading heading;
    heading.TitleTable = QStringLiteral("^14040;") + headings.program + QLatin1Char('\r') +
                         headings.teamAndSport + QLatin1Char(';');
    heading.SubtitleTable = QStringLiteral("^1260|^11520|^1260; |") + headings.reportName +
                            QStringLiteral(" Log Data|") +
                            QLocale().toString(headings.date, QLocale::ShortFormat) +
                            QLatin1Char(';');
    heading.HeadingRows = format.headers;

    document.setPreviewMode(false);
    for (auto set : {&PrintDocument::setTopMargin, &PrintDocument::setBottomMargin,
                     &PrintDocument::setLeftMargin, &PrintDocument::setRightMargin})
        (document.*set)(1080);
    document.setOrientation(1);
    document.setHeaderFont({.name = QStringLiteral("Arial"), .size = 7});
    PrintSurface::Settings body;
    body.fontName = QStringLiteral("Times New Roman");
    body.fontSize = format.fontSize;
    body.borders = PrintSurface::Borders::AllCells;
    body.lineSpacing = 100;
    document.setSettings(body);
    const QMetaObject::Connection pages =
        QObject::connect(&document, &PrintDocument::pageStarted, &document, [&] {
            PrintPageEvents::pageStarted(document, heading, TeamReportNodeType);
        });
    document.setTitle(headings.reportName);
    document.startDocument();
    for (const QString &row : bodyRows(grid, format))
        document.addTable(row);
    document.endDocument();
    QObject::disconnect(pages);
}

} // namespace LogDataPrintout
