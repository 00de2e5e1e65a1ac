/*
 * Turns a ViewGrid into a table description: a font size, format strings with alignment codes and
 * widths, header texts, and flags for the leading columns whose repeated texts are blanked.
 * BuildGridTableFormat() first settles the size, then writes the header rows and works out the
 * flags. GridBodyRows delivers body rows by those flags and remembers what it wrote, so rows must
 * be asked for in print order. Both need the same firstColumn, since the flags count visible
 * columns from there.
 */
#include "printing/GridTableFormat.h"

#include "views/ViewGrid.h"

#include <cmath>

namespace {

struct ColumnLayout
{
    QString code;
    int width = 0;
};

QString codeOfAlignment(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("^");
    if (alignment & Qt::AlignRight)
        return QStringLiteral(">");
    if (alignment & Qt::AlignLeft)
        return QStringLiteral("<");
    return QString();
}

QString codeOfPrintCode(int data)
{
    switch (data / 10000) {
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

ColumnLayout layoutOf(const ViewGrid &grid, int column, double size, ColumnWidths widths)
{
    // A hidden column yields no code and width 0 but still gets a layout, so layouts can be
    // indexed by column.
    const int screenWidth = grid.columnWidth(column);
    if (screenWidth <= 0)
        return {};
    // Screen widths grow with the font: 70 at size 9 becomes 90.
    if (widths == ColumnWidths::ScreenColumns)
        return {codeOfAlignment(grid.columnAlignment(column)),
                int(std::nearbyint(screenWidth / 7.0 * size))};
    // Without column data the screen width is used as it stands, and a smaller font does not
    // narrow it.
    const int data = grid.columnData(column);
    if (data <= 0)
        return {QString(), screenWidth};
    // Column data packs alignment and width into one number: 20120 gives "<" from the 2, and 120 /
    // 12 * 9 = 90 as the width at size 9.
    return {codeOfPrintCode(data), int(std::floor((data % 10000) / 12.0 * size))};
}

// The texts of the visible columns first to last of a row, kept apart.
QString joinedLeading(const ViewGrid &grid, int row, int first, int last)
{
    QString joined;
    // The separator after each text keeps "ab", "c" from matching "a", "bc".
    for (int c = first; c <= last; ++c)
        if (grid.columnWidth(c) > 0)
            joined += grid.text(row, c) + QChar(0x1f);
    return joined;
}

} // namespace

GridTableFormat BuildGridTableFormat(const ViewGrid &grid, int availableWidth, int headerRowCount,
                                     double startSize, ColumnWidths widths, int firstColumn)
{
    GridTableFormat format;
    const int columns = grid.columnCount();
    const auto totalAt = [&](double size) {
        int total = 0;
        for (int c = firstColumn; c < columns; ++c)
            total += layoutOf(grid, c, size, widths).width;
        return total;
    };
    // The first size tried is half a point below startSize: from 10 it goes 9.5, 9, 8.5 and so on.
    // The loop also ends when the next step would fall below SmallestFittedSize, so the total can
    // still exceed availableWidth; format.width tells the caller.
    double size = startSize - 0.5;
    int total = totalAt(size);
    while (total > availableWidth && size - 0.5 >= SmallestFittedSize) {
        size -= 0.5;
        total = totalAt(size);
    }
    format.fontSize = size;
    format.width = total;

    QList<ColumnLayout> layouts;
    for (int c = firstColumn; c < columns; ++c)
        layouts << layoutOf(grid, c, size, widths);

    const int bottom = headerRowCount - 1;
    for (int i = 0; i < headerRowCount; ++i) {
        format.formats << QString();
        format.headers << QStringList();
    }
    for (int i = bottom; i >= 0; --i) {
        // A caption standing in the bottom header row prints there alone.
        const auto textOf = [&](int c) {
            const QString text = grid.text(i, c);
            return i != bottom && text == grid.text(bottom, c) ? QString() : text;
        };
        QStringList entries;
        QStringList cells;
        // In a merged row, neighbouring columns with equal texts form one cell with their widths
        // added up, aligned like the last column of the group. Texts A, A, B with widths 30, 40,
        // 50, all centred, give "^70|^50;".
        if (grid.mergeRow(i)) {
            int groupStart = firstColumn;
            int groupWidth = 0;
            for (int c = firstColumn; c < columns; ++c) {
                if (c > groupStart && grid.text(i, c) != grid.text(i, groupStart)) {
                    entries << layouts.at(c - 1 - firstColumn).code + QString::number(groupWidth);
                    cells << textOf(c - 1);
                    groupStart = c;
                    groupWidth = 0;
                }
                groupWidth += layouts.at(c - firstColumn).width;
            }
            if (columns > firstColumn) {
                entries << layouts.constLast().code + QString::number(groupWidth);
                cells << grid.text(i, columns - 1);
            }
        } else {
            for (int c = firstColumn; c < columns; ++c) {
                entries << layouts.at(c - firstColumn).code +
                               QString::number(layouts.at(c - firstColumn).width);
                cells << textOf(c);
            }
        }
        format.formats[i] = entries.join(QLatin1Char('|')) + QLatin1Char(';');
        format.headers[i] = cells;
    }

    const int rows = grid.rowCount();
    if (rows > 1) {
        for (int j = firstColumn; j < columns; ++j) {
            if (grid.columnWidth(j) <= 0)
                continue;
            // Counts rows that repeat the row before in this column and in the visible ones to its
            // left; row 0 is left out. Of 10 rows, 3 repeats (0.3) set the flag and 2 (0.2) do
            // not.
            int count = 0;
            for (int r = 2; r < rows; ++r)
                if (joinedLeading(grid, r - 1, firstColumn, j) ==
                    joinedLeading(grid, r, firstColumn, j))
                    ++count;
            const bool merge = double(count) / rows > 0.25;
            format.mergeFlags << merge;
            // Columns further right need an even longer match and cannot repeat more often, so the
            // first false flag ends the list. GridBodyRows reads missing flags as false.
            if (!merge)
                break;
        }
    }
    return format;
}

GridBodyRows::GridBodyRows(const ViewGrid &grid, const GridTableFormat &format, int firstColumn)
    : m_grid(grid), m_mergeFlags(format.mergeFlags), m_firstColumn(firstColumn)
{
    // Indexed by grid column, hidden ones included, unlike the flags, which are indexed by visible
    // column.
    m_remembered.resize(grid.columnCount());
}

QStringList GridBodyRows::row(int gridRow)
{
    QStringList cells;
    bool written = false;
    int visible = 0;
    for (int c = m_firstColumn; c < m_grid.columnCount(); ++c) {
        if (m_grid.columnWidth(c) <= 0)
            continue;
        const QString text = m_grid.text(gridRow, c);
        if (m_mergeFlags.value(visible++)) {
            // A text is blanked only while nothing to its left in the row was written. With both
            // columns flagged, the rows (A, x), (A, x), (B, x) print as A x, then two blanks, then
            // B x: the new B brings x back.
            if (!written && text == m_remembered.at(c)) {
                cells << QStringLiteral(" ");
                continue;
            }
            m_remembered[c] = text;
        }
        cells << text;
        written = true;
    }
    return cells;
}
