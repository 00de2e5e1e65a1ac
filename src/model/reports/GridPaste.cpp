/*
 * Rewrites the cell references in copied text before it is pasted. The clipboard is split into
 * lines and cells, each formula is moved by the same offsets, and the pieces are joined again. The
 * first reference that would leave the grid stops the work, and the caller gets the original text
 * with a message.
 */
#include "model/reports/GridPaste.h"

#include "model/reports/CellReferences.h"

#include <QList>
#include <QStringList>

#include <array>

#include <utility>

namespace GridPaste {

namespace {

// The spans of the tags in a text, from an opener to its closer included.
QList<std::pair<qsizetype, qsizetype>> tagSpans(const QString &text)
{
    static const std::array<std::pair<QLatin1StringView, QLatin1StringView>, 3> kinds{{
        {QLatin1StringView("[["), QLatin1StringView("]]")},
        {QLatin1StringView("(("), QLatin1StringView("))")},
        {QLatin1StringView("<<"), QLatin1StringView(">>")},
    }};
    QList<std::pair<qsizetype, qsizetype>> spans;
    for (const auto &[opener, closer] : kinds) {
        qsizetype from = 0;
        while ((from = text.indexOf(opener, from)) >= 0) {
            // The search starts after the opener's two characters, and the first closer found ends
            // the tag. An opener without a closer marks nothing, and no later one of its kind can
            // have a closer either.
            const qsizetype end = text.indexOf(closer, from + 2);
            if (end < 0)
                break;
            // The end is one past the closer, which insideTag relies on.
            spans.append({from, end + 2});
            from = end + 2;
        }
    }
    return spans;
}

bool insideTag(const QList<std::pair<qsizetype, qsizetype>> &spans, qsizetype at)
{
    for (const auto &[first, end] : spans)
        if (at >= first && at < end)
            return true;
    return false;
}

// The cell's text with its references moved; a refusal names the first
// reference that would leave the grid.
QString shiftCell(QString cell, int dr, int dc, int rows, int columns, QString &refusal)
{
    if (!cell.startsWith(QLatin1Char('=')))
        return cell;
    // Taken before any replacement, because the spans and each reference's Start both count in the
    // unchanged text.
    const QList<std::pair<qsizetype, qsizetype>> spans = tagSpans(cell);
    // In the order they stand; a replacement moves the later ones by the
    // change of length.
    qsizetype moved = 0;
    for (const CellReference &r : ParseCellReferences(cell)) {
        if (r.Row < 0 || r.Column < 0 || insideTag(spans, r.Start))
            continue;
        // A part marked absolute keeps its number and is not checked against the grid; only a
        // moved part can cause a refusal.
        const int column = r.ColumnAbsolute ? r.Column : r.Column + dc;
        const int row = r.RowAbsolute ? r.Row : r.Row + dr;
        if (!r.ColumnAbsolute && column < 1) {
            refusal = QStringLiteral("Cannot paste your selection because you would be "
                                     "referencing columns to the left of column A.");
        } else if (!r.ColumnAbsolute && column > columns - 1) {
            // The counts include the headings, so the last usable column is columns - 1, and
            // likewise for rows: in a grid of 20 rows, row 18 moved by 3 gives 21, past 19, and is
            // refused.
            refusal = QStringLiteral("Cannot paste your selection because you would be "
                                     "referencing columns to the right of column ") +
                      ColumnNumberToLetter(columns - 1).toUpper() + QLatin1Char('.');
        } else if (!r.RowAbsolute && row < 1) {
            refusal = QStringLiteral("Cannot paste your selection because you would be "
                                     "referencing rows above row 1.");
        } else if (!r.RowAbsolute && row > rows - 1) {
            refusal = QStringLiteral("Cannot paste your selection because you would be "
                                     "referencing rows below row ") +
                      QString::number(rows - 1) + QLatin1Char('.');
        }
        // The cell may be partly rewritten by now; the caller discards it.
        if (!refusal.isEmpty())
            return cell;
        const QString replacement =
            (r.ColumnAbsolute ? QStringLiteral("$") : QString()) + ColumnNumberToLetter(column) +
            (r.RowAbsolute ? QStringLiteral("$") : QString()) + QString::number(row);
        cell.replace(r.Start + moved, r.Length, replacement);
        // In "=A9+B9" moved down one row, A9 grows by one character, so B9, which stood at 4, is
        // replaced at 5.
        moved += replacement.size() - r.Length;
    }
    return cell;
}

} // namespace

Result shiftReferences(const QString &clipboard, int rowOffset, int columnOffset, int rows,
                       int columns)
{
    Result result{clipboard, {}};
    // Text without references goes back exactly as it came, whatever its line breaks or row
    // widths.
    if (ListCellReferences(clipboard).isEmpty())
        return result;
    QStringList lines = clipboard.split(QStringLiteral("\r\n"));
    // A closing line break would otherwise count as one more row, padded with empty cells.
    if (lines.size() > 1 && lines.constLast().isEmpty())
        lines.removeLast();
    // The first line sets the width for all: shorter lines are filled with empty cells and longer
    // ones are cut.
    const qsizetype width = lines.constFirst().split(QLatin1Char('\t')).size();
    QStringList out;
    for (const QString &line : std::as_const(lines)) {
        QStringList cells = line.split(QLatin1Char('\t'));
        cells.resize(width);
        for (QString &cell : cells) {
            cell = shiftCell(cell, rowOffset, columnOffset, rows, columns, result.refusal);
            if (!result.refusal.isEmpty())
                return {clipboard, result.refusal};
        }
        out.append(cells.join(QLatin1Char('\t')));
    }
    result.text = out.join(QStringLiteral("\r\n"));
    return result;
}

} // namespace GridPaste
