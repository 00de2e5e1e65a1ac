/*
 * Turns table notation into columns and rows of cells, and builds the same structure from cells
 * already separated. Both ways go through parseFormat, which reads each entry with parseColumn and
 * fails as a whole when one entry fails; parse passes that failure on, while the function taking
 * ready cells carries on without columns. The columns come before the rows, since their number
 * sets how many cells a row keeps.
 */
#include "platform/TableText.h"

#include <cmath>

namespace {

std::optional<TableText::Column> parseColumn(const QString &entry)
{
    TableText::Column column;
    int horizontal = Qt::AlignLeft;
    int vertical = Qt::AlignTop;
    qsizetype i = 0;
    // Marks may stand in any order, and a later one of a kind replaces an earlier one. "^~2160"
    // gives centred, no wrapping and a width of 2160.
    for (; i < entry.size(); ++i) {
        const QChar c = entry.at(i);
        if (c == u'<')
            horizontal = Qt::AlignLeft;
        else if (c == u'^')
            horizontal = Qt::AlignHCenter;
        else if (c == u'>')
            horizontal = Qt::AlignRight;
        else if (c == u'=')
            horizontal = Qt::AlignJustify;
        else if (c == u'+')
            vertical = Qt::AlignVCenter;
        else if (c == u'_')
            vertical = Qt::AlignBottom;
        else if (c == u'~')
            column.wrap = false;
        else if (c == u'!')
            column.verticalBorders = true;
        else
            break;
    }
    bool ok = false;
    column.width = entry.mid(i).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(column.width) || column.width < 0)
        return std::nullopt;
    column.alignment = horizontal | vertical;
    return column;
}

} // namespace

std::optional<QList<TableText::Column>> TableText::parseFormat(const QString &format)
{
    const QString entries = format.endsWith(u';') ? format.chopped(1) : format;
    if (entries.isEmpty())
        return std::nullopt;
    QList<Column> columns;
    for (const QString &entry : entries.split(u'|')) {
        const auto column = parseColumn(entry);
        if (!column)
            return std::nullopt;
        columns << *column;
    }
    return columns;
}

TableText TableText::of(const QString &format, const QList<QStringList> &rows)
{
    TableText table;
    table.columns = parseFormat(format).value_or(QList<Column>());
    for (QStringList row : rows) {
        // The pair goes first; otherwise "\r\n" would become two breaks.
        for (QString &cell : row)
            cell.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
        // Short rows gain empty cells and long ones lose the surplus; without columns a row stays,
        // but empty.
        row.resize(table.columns.size());
        table.rows << row;
    }
    return table;
}

TableText TableText::of(const QString &format, const QStringList &row)
{
    return of(format, QList<QStringList>{row});
}

std::optional<TableText> TableText::parse(const QString &text)
{
    const qsizetype formatEnd = text.indexOf(u';');
    if (formatEnd <= 0)
        return std::nullopt;
    const auto columns = parseFormat(text.left(formatEnd));
    if (!columns)
        return std::nullopt;
    TableText table;
    table.columns = *columns;
    QStringList rows = text.mid(formatEnd + 1).split(u';');
    if (rows.constLast().isEmpty())
        rows.removeLast(); // nothing follows the last ";"
    for (const QString &row : rows) {
        QString lines = row;
        lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
        QStringList cells = lines.split(u'|');
        cells.resize(table.columns.size());
        table.rows << cells;
    }
    return table;
}
