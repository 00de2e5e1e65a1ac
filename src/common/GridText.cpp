/*
 * Turns the visible part of a grid into tabbed text or HTML table rows. Both public functions walk
 * the cells, decide which repeats stay blank and pass the rest to a Writer, which alone knows the
 * difference between the two formats. GridToText writes while it reads, whereas MergedGridToText
 * first spreads the cells over a table of single lines and writes that afterwards. Writer calls
 * must be nested as row, then cell, because each call appends straight to the result.
 */
#include "common/GridText.h"

#include "common/GridSource.h"

#include <QList>

namespace {

const QString NewLine = QStringLiteral("\r\n");

// Blanks are spaces only: tabs and other white space stay.
QString trimBlanks(const QString &text)
{
    // In a text of blanks only, the first loop runs up to end, the second does nothing and the
    // result is empty.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

QString cellStart(int visibleColumns)
{
    // Whole percents, rounded down: three columns get 33 each. qMax avoids a division by zero when
    // no column is visible.
    return QStringLiteral("<td width=\"") + QString::number(100 / qMax(visibleColumns, 1)) +
           QStringLiteral("%\"><font size=\"2\">");
}

QString withSingleCR(QString text)
{
    // With each CR LF reduced to CR, a line break is one character that can be split on or
    // replaced; a lone LF stays.
    return text.replace(NewLine, QStringLiteral("\r"));
}

// Writes the frame of the text or HTML form around the cells.
class Writer
{
public:
    Writer(int format, int visibleColumns)
        : m_html(format == GridText::Html), m_cellStart(cellStart(visibleColumns))
    {
        if (m_html)
            m_out +=
                QStringLiteral("<table border=\"1\" width=\"100%\" cellspacing=\"1\">") + NewLine;
    }
    void beginRow()
    {
        if (m_html)
            m_out += QStringLiteral("<tr>") + NewLine;
    }
    void beginCell()
    {
        if (m_html)
            m_out += m_cellStart;
    }
    void append(const QString &text) { m_out += text; }
    void endCell(bool lastColumn)
    {
        if (m_html)
            m_out += QStringLiteral("</td>") + NewLine;
        else if (!lastColumn)
            m_out += QLatin1Char('\t');
    }
    void endRow()
    {
        if (m_html)
            m_out += QStringLiteral("</tr>");
        m_out += NewLine;
    }
    QString result() const { return m_out; }

private:
    bool m_html;
    QString m_cellStart;
    QString m_out;
};

} // namespace

QString GridText::GridToText(const GridSource &grid, int format)
{
    const int columns = grid.columnCount();
    // Widths 50, 0 and 70 give 0, 1 and 1: the hidden column adds nothing to the columns on its
    // right.
    QList<int> visibleLeft(columns, 0); // visible columns to the left of each column
    int visible = 0;
    for (int c = 0; c < columns; ++c) {
        visibleLeft[c] = visible;
        if (grid.columnWidth(c) > 0)
            ++visible;
    }
    Writer out(format, visible);
    QList<QString> above(columns); // the last cell handled in each column
    QString previous;
    for (int r = 0; r < grid.rowCount(); ++r) {
        if (grid.rowHeight(r) <= 0)
            continue;
        out.beginRow();
        for (int c = 0; c < columns; ++c) {
            if (grid.columnWidth(c) <= 0)
                continue;
            out.beginCell();
            const QString t = grid.text(r, c);
            const bool severalLines = t.contains(QLatin1Char('\r'));
            const QString kept = severalLines ? withSingleCR(t) : t;
            if (t == previous && r <= grid.fixedRows() - 1) {
                // a heading that continues the cell before it stays blank
            } else if (t == above.at(c) && grid.mergeColumn(c)) {
                // a merged repeat of the cell above stays blank
            } else if (severalLines) {
                // Tabs bring the next line under its own column: a cell in the third visible
                // column continues after CR LF and two tabs.
                const QString continuation =
                    NewLine + QString(visibleLeft.at(c), QLatin1Char('\t'));
                // Works on a copy, since replace() changes its string and kept is still needed for
                // the comparisons below.
                out.append(QString(kept).replace(QLatin1Char('\r'), continuation));
            } else {
                out.append(trimBlanks(t));
            }
            // Remembered even when the cell was left blank, so the third of three equal cells is
            // still seen as a repeat. Hidden cells never get here and so don't break a run.
            above[c] = kept;
            previous = kept;
            out.endCell(c == columns - 1);
        }
        out.endRow();
    }
    return out.result();
}

// Works in two passes, because a row's line count is known only after all its cells have been
// measured. Repeats are then judged line by line, not by whole cells.
QString GridText::MergedGridToText(const GridSource &grid, int format)
{
    QList<int> columns; // the visible grid columns, by visible position
    QList<bool> merged;
    for (int c = 0; c < grid.columnCount(); ++c) {
        if (grid.columnWidth(c) > 0) {
            columns.append(c);
            merged.append(grid.mergeColumn(c));
        }
    }
    const int n = int(columns.size());
    // lines[L][k]: line L of the visible column at position k. The table
    // starts with one line and each row adds its own count, so its last line
    // stays empty.
    QList<QList<QString>> lines(1, QList<QString>(n));
    // Index in lines of the first line of the current grid row.
    int next = 0;
    for (int r = 0; r < grid.rowCount(); ++r) {
        if (grid.rowHeight(r) <= 0)
            continue;
        // Stays 0 when every cell is empty, so such a row adds no line. A cell "a", CR LF, "b" has
        // one CR and counts as two lines.
        int tallest = 0;
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QString t = grid.text(r, c);
            if (!t.isEmpty())
                tallest = qMax(tallest, int(t.count(QLatin1Char('\r'))) + 1);
        }
        for (int i = 0; i < tallest; ++i)
            lines.append(QList<QString>(n));
        for (int k = 0; k < n; ++k) {
            const QStringList parts =
                withSingleCR(grid.text(r, columns.at(k))).split(QLatin1Char('\r'));
            // An empty cell still splits into one empty part; in a row without lines it lands on
            // the spare last line, which therefore stays empty.
            for (int j = 0; j < parts.size() && next + j < lines.size(); ++j)
                lines[next + j][k] = parts.at(j);
        }
        next += tallest;
    }

    Writer out(format, n);
    QList<QString> above(n);
    QString previous;
    for (int line = 0; line < lines.size(); ++line) {
        out.beginRow();
        for (int k = 0; k < n; ++k) {
            out.beginCell();
            const QString &t = lines.at(line).at(k);
            const bool blank = (t == previous && line <= grid.fixedRows() - 1) ||
                               (merged.at(k) && t == above.at(k));
            if (!blank)
                out.append(trimBlanks(t));
            previous = t;
            above[k] = t;
            out.endCell(k == n - 1);
        }
        out.endRow();
    }
    return out.result();
}
