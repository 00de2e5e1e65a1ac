#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A table in the document's table notation: a format of column entries
// ("<5400|^~2160;"), then rows of cells ("Name|Squat;"). A column entry is
// the horizontal alignment ("<" left, "^" centre, ">" right, "=" justify),
// optionally "+" (middle) or "_" (bottom), "~" for no wrapping and "!" for
// vertical borders, then the width in twips. A carriage return in a cell
// breaks its line.
struct TableText
{
    struct Column
    {
        int alignment = 0; // Qt horizontal and vertical alignment flags
        bool wrap = true;
        bool verticalBorders = false;
        double width = 0; // twips
        bool operator==(const Column &) const = default;
    };

    QList<Column> columns;
    QList<QStringList> rows; // one cell per column, line breaks as "\n"

    // Reads a table text; nothing for an empty text or a malformed format.
    static std::optional<TableText> parse(const QString &text);
    // Reads a format part alone ("^1260|^7920;", the ";" optional); nothing
    // for a malformed one.
    static std::optional<QList<Column>> parseFormat(const QString &format);
    // A table of that format with the rows' cells as given, so that a "|" or
    // ";" in a cell stays text; a row gets as many cells as the format has
    // columns. A malformed format gives a table without columns.
    static TableText of(const QString &format, const QList<QStringList> &rows);
    // The same with one row.
    static TableText of(const QString &format, const QStringList &row);
};
