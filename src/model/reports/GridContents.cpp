/*
 * Converts a grid section between its GridContents object and the tagged text it is stored as.
 * WriteGridContents puts out the grid's size and defaults first, then only the rows, columns and
 * cells that differ from them, then the merges. ReadGridContents runs a GridReader over the text,
 * which takes one element at a time and checks its settings with a SettingsReader. Reading is
 * strict: an unknown element or setting, or a value out of range, ends it with an error text, and
 * an empty error text means success throughout.
 */
#include "model/reports/GridContents.h"

#include "model/reports/GridText.h"
#include "model/reports/StoredText.h"

#include <QHash>
#include <QStringList>

#include <limits>

namespace {

// Written into each text, and the highest version the reader accepts.
constexpr int Version = 1;
constexpr int MaxPixels = GridContents::MaxPixels;
constexpr float MaxFontSize = 1638;

QString flagWord(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Words of one element: its name and its settings, key=value or a bare key.
struct Element
{
    QString name;
    QHash<QString, QString> settings;
    // Set when the token ends in "/", as in <row index=1 height=20/>; a closing element instead
    // has the "/" at the start of its name.
    bool selfClosing = false;
};

// Takes the text between "<" and ">". "row index=3 height=20/" gives the name "row", index "3",
// height "20" and selfClosing. Since blanks separate the words, a setting's value cannot contain
// one.
Element elementOf(QString token)
{
    Element element;
    if (token.endsWith(u'/')) {
        element.selfClosing = true;
        token.chop(1);
    }
    const QStringList words = token.split(u' ', Qt::SkipEmptyParts);
    if (!words.isEmpty())
        element.name = words.first();
    for (qsizetype i = 1; i < words.size(); ++i) {
        const qsizetype eq = words.at(i).indexOf(u'=');
        // A bare key is kept with an empty value, so that it still meets the check for unknown
        // settings; a number or flag without a value is then refused, as an empty string does not
        // convert.
        if (eq < 0)
            element.settings.insert(words.at(i), QString());
        else
            element.settings.insert(words.at(i).left(eq), words.at(i).mid(eq + 1));
    }
    return element;
}

// Reads the settings of one element; the first fault is kept as the error.
class SettingsReader
{
public:
    // Keeps a reference to the element, which must outlive the reader. Unknown settings are
    // recorded here, before any value is read.
    SettingsReader(const Element &element, QStringList known) : m_element(element)
    {
        for (auto it = element.settings.cbegin(); it != element.settings.cend(); ++it) {
            if (!known.contains(it.key()))
                fail(QStringLiteral("the setting \"%1\" of <%2> is not known")
                         .arg(it.key(), element.name));
        }
    }

    bool has(const QString &key) const { return m_element.settings.contains(key); }

    // Leaves value untouched when the setting is absent or faulty, so callers pass in the default
    // they want kept. Both bounds are allowed values.
    void integer(const QString &key, int &value, int min, int max, bool required = false)
    {
        if (!has(key)) {
            if (required)
                fail(QStringLiteral("<%1> has no %2").arg(m_element.name, key));
            return;
        }
        bool ok = false;
        const int read = m_element.settings.value(key).toInt(&ok);
        if (!ok || read < min || read > max)
            fail(QStringLiteral("the %1 of <%2> is not a whole number from %3 to %4")
                     .arg(key, m_element.name)
                     .arg(min)
                     .arg(max));
        else
            value = read;
    }

    void flag(const QString &key, bool &value)
    {
        // Going through integer accepts just 0 and 1, and an absent flag keeps the value it came
        // with.
        int read = value ? 1 : 0;
        integer(key, read, 0, 1);
        value = read != 0;
    }

    void colour(const QString &key, qint64 &value)
    {
        if (!has(key))
            return;
        const auto read = StoredText::readColour(m_element.settings.value(key));
        if (!read)
            fail(QStringLiteral("the %1 of <%2> is not a colour number").arg(key, m_element.name));
        else
            value = *read;
    }

    void fail(const QString &error)
    {
        // Callers read all settings in a row and ask for the error once at the end. Later faults
        // may merely follow from the first, so they do not replace it.
        if (m_error.isEmpty())
            m_error = error;
    }
    const QString &error() const { return m_error; }

private:
    const Element &m_element;
    QString m_error;
};

bool isBlank(QStringView text)
{
    return text.trimmed().isEmpty();
}

} // namespace

int GridContents::rowHeight(int row) const
{
    // The map holds only rows with a height of their own; the rest follow defaultRowHeight, also
    // when that is changed later.
    const auto it = rowHeights.find(row);
    return it == rowHeights.end() ? defaultRowHeight : it->second;
}

int GridContents::columnWidth(int column) const
{
    const auto it = columnWidths.find(column);
    return it == columnWidths.end() ? defaultColumnWidth : it->second;
}

GridCell GridContents::cell(int row, int column) const
{
    const auto it = cells.find({row, column});
    // A position without an entry reads as a default cell, the counterpart of setCell dropping
    // such cells.
    return it == cells.end() ? GridCell() : it->second;
}

void GridContents::setCell(int row, int column, const GridCell &cell)
{
    // A cell equal to the default is removed, not stored, so cells holds no blank entries and none
    // are written out.
    if (cell == GridCell())
        cells.erase({row, column});
    else
        cells[{row, column}] = cell;
}

// The order matters to the reader: the indexes of rows, columns, cells and merges are checked
// against the size given in <grid>, so that element has to come first.
QString WriteGridContents(const GridContents &contents)
{
    QString text =
        QStringLiteral("<grid version=%1 rows=%2 columns=%3 rowheight=%4 "
                       "columnwidth=%5 gridlines=%6 gridlinecolour=%7 "
                       "selectionback=%8 selectionfore=%9")
            .arg(Version)
            .arg(contents.rows)
            .arg(contents.columns)
            .arg(contents.defaultRowHeight)
            .arg(contents.defaultColumnWidth)
            .arg(flagWord(contents.showGridLines))
            .arg(contents.gridLineColour)
            .arg(contents.selectionBackColour)
            .arg(contents.selectionForeColour) +
        QStringLiteral(" extendlastcolumn=%1 rowheadings=%2>\n")
            .arg(flagWord(contents.extendLastColumn), flagWord(contents.showRowHeadings));
    // The map is walked in ascending order, so equal heights give equal text.
    for (const auto &[row, height] : contents.rowHeights)
        text += QStringLiteral("<row index=%1 height=%2/>\n").arg(row).arg(height);
    for (const auto &[column, width] : contents.columnWidths)
        text += QStringLiteral("<column index=%1 width=%2/>\n").arg(column).arg(width);

    // Settings that match a default cell are left out, and readCell fills them in from a new
    // GridCell. Changing a default there therefore changes how texts already stored are read.
    const GridCell blank;
    for (const auto &[position, cell] : contents.cells) {
        text += QStringLiteral("<cell row=%1 column=%2").arg(position.first).arg(position.second);
        if (cell.fontSize != blank.fontSize)
            text += u" size=" + StoredText::formatNumber(cell.fontSize);
        if (cell.bold)
            text += u" bold=1";
        if (cell.italic)
            text += u" italic=1";
        if (cell.underline)
            text += u" underline=1";
        if (cell.alignment != blank.alignment)
            text += u" align=" + QString::number(cell.alignment);
        if (cell.textColour != blank.textColour)
            text += u" colour=" + QString::number(cell.textColour);
        if (cell.fillColour != blank.fillColour)
            text += u" fill=" + QString::number(cell.fillColour);
        if (cell.wordWrap)
            text += u" wrap=1";
        if (!cell.contentsShown)
            text += u" shown=0";
        for (std::size_t edge = 0; edge < cell.borders.size(); ++edge) {
            if (cell.borders[edge] != 0)
                text += QStringLiteral(" border%1=%2").arg(edge).arg(cell.borders[edge]);
        }
        text += u'>';
        // Free text goes into elements of its own, since blanks would break up a setting. It has
        // to be escaped because the reader takes any bare "<" or ">" as part of an element.
        if (!cell.text.isEmpty())
            text += u"<text>" + EscapeGridText(cell.text) + u"</text>";
        if (!cell.note.isEmpty())
            text += u"<note>" + EscapeGridText(cell.note) + u"</note>";
        if (cell.fontName != blank.fontName)
            text += u"<font>" + EscapeGridText(cell.fontName) + u"</font>";
        text += u"</cell>\n";
    }
    for (const GridMerge &merge : contents.merges)
        text += QStringLiteral("<merge firstrow=%1 firstcolumn=%2 lastrow=%3 lastcolumn=%4/>\n")
                    .arg(merge.firstRow)
                    .arg(merge.firstColumn)
                    .arg(merge.lastRow)
                    .arg(merge.lastColumn);
    text += u"</grid>\n";
    return text;
}

namespace {

// Reads the text element by element; a cell's contents are collected between
// its <cell> and </cell>.
class GridReader
{
public:
    explicit GridReader(const QString &text) : m_text(text) {}

    // Returns the first error, or an empty string. The grid is filled as the elements come, so
    // after an error it holds what was read up to then.
    QString read(GridContents &grid)
    {
        QString error = readGridStart(grid);
        bool closed = false;
        while (error.isEmpty() && !closed) {
            Element element;
            QString before;
            // next also returns false at the plain end of the text, and then leaves m_error empty.
            if (!next(element, before))
                return m_error.isEmpty() ? QStringLiteral("the text ends before </grid>") : m_error;
            if (!isBlank(before))
                return QStringLiteral("text stands outside a cell");
            if (element.name == u"/grid")
                closed = true;
            else if (element.name == u"row")
                error = readSize(element, QStringLiteral("height"), grid.rows, grid.rowHeights);
            else if (element.name == u"column")
                error = readSize(element, QStringLiteral("width"), grid.columns, grid.columnWidths);
            else if (element.name == u"cell")
                error = readCell(element, grid);
            else if (element.name == u"merge")
                error = readMerge(element, grid);
            else
                error = QStringLiteral("the element <%1> is not known").arg(element.name);
        }
        // Blanks are let through because the writer ends the text with a line break after </grid>.
        if (error.isEmpty() && !isBlank(QStringView(m_text).mid(m_at)))
            error = QStringLiteral("text follows </grid>");
        return error;
    }

private:
    // The next element and the text before it; false at the end or on an
    // unclosed element (m_error says which).
    bool next(Element &element, QString &before)
    {
        const qsizetype open = m_text.indexOf(u'<', m_at);
        if (open < 0)
            return false;
        const qsizetype close = m_text.indexOf(u'>', open);
        const qsizetype nextOpen = m_text.indexOf(u'<', open + 1);
        // In "<row index=1 <cell row=0>" the second "<" comes before any ">", so the first element
        // was never closed. Without this test the two would be read as one.
        if (close < 0 || (nextOpen >= 0 && nextOpen < close)) {
            m_error = QStringLiteral("an element is not closed by \">\"");
            return false;
        }
        // Between elements this should be blank, but readCell also gets the contents of <text>,
        // <note> and <font> this way.
        before = m_text.mid(m_at, open - m_at);
        element = elementOf(m_text.mid(open + 1, close - open - 1));
        m_at = close + 1;
        return true;
    }

    QString readGridStart(GridContents &grid)
    {
        Element element;
        QString before;
        if (!next(element, before) || !isBlank(before) || element.name != u"grid")
            return QStringLiteral("it does not begin with <grid>");
        SettingsReader settings(element, {"version", "rows", "columns", "rowheight", "columnwidth",
                                          "gridlines", "gridlinecolour", "selectionback",
                                          "selectionfore", "extendlastcolumn", "rowheadings"});
        int version = 0;
        // The only setting checked ahead of the size, because a text of a later version is refused
        // whatever its size.
        settings.integer(QStringLiteral("version"), version, 1, std::numeric_limits<int>::max(),
                         true);
        if (settings.error().isEmpty() && version > Version)
            return QStringLiteral("it was written by a newer version of Vantrel");
        // Comes before the range checks on rows and columns, which would refuse the same grid but
        // with a message on one number alone.
        if (const QString tooLarge = sizeBeyondBound(element); !tooLarge.isEmpty())
            return tooLarge;
        // Rows and columns must be known before any further element is read; the index checks use
        // them as limits.
        settings.integer(QStringLiteral("rows"), grid.rows, 1, GridContents::MaxRows, true);
        settings.integer(QStringLiteral("columns"), grid.columns, 1, GridContents::MaxColumns,
                         true);
        // The settings from here on are optional and keep the defaults of GridContents when
        // absent.
        settings.integer(QStringLiteral("rowheight"), grid.defaultRowHeight, 0, MaxPixels);
        settings.integer(QStringLiteral("columnwidth"), grid.defaultColumnWidth, 0, MaxPixels);
        settings.flag(QStringLiteral("gridlines"), grid.showGridLines);
        settings.colour(QStringLiteral("gridlinecolour"), grid.gridLineColour);
        settings.colour(QStringLiteral("selectionback"), grid.selectionBackColour);
        settings.colour(QStringLiteral("selectionfore"), grid.selectionForeColour);
        settings.flag(QStringLiteral("extendlastcolumn"), grid.extendLastColumn);
        settings.flag(QStringLiteral("rowheadings"), grid.showRowHeadings);
        return settings.error();
    }

    // A grid larger than the editor makes is refused as a whole.
    static QString sizeBeyondBound(const Element &element)
    {
        bool rowsOk = false;
        bool columnsOk = false;
        // Read as 64-bit so that a count such as 3000000000, too large for an int, still gets the
        // message about size. Text that is no number passes here and is refused by the range check
        // afterwards.
        const qint64 rows = element.settings.value(QStringLiteral("rows")).toLongLong(&rowsOk);
        const qint64 columns =
            element.settings.value(QStringLiteral("columns")).toLongLong(&columnsOk);
        if ((rowsOk && rows > GridContents::MaxRows) ||
            (columnsOk && columns > GridContents::MaxColumns))
            return QStringLiteral("the grid has %1 rows and %2 columns, and a grid holds at most "
                                  "%3 rows (the heading row included) and %4 columns (A to ZZ "
                                  "and the heading column)")
                .arg(element.settings.value(QStringLiteral("rows")),
                     element.settings.value(QStringLiteral("columns")))
                .arg(GridContents::MaxRows)
                .arg(GridContents::MaxColumns);
        return {};
    }

    // Serves both <row> and <column>; count is the grid's number of rows or columns, so the
    // highest index is count - 1. If an index is repeated, the later size stands.
    static QString readSize(const Element &element, const QString &sizeKey, int count,
                            std::map<int, int> &sizes)
    {
        SettingsReader settings(element, {QStringLiteral("index"), sizeKey});
        int index = 0;
        int size = 0;
        settings.integer(QStringLiteral("index"), index, 0, count - 1, true);
        settings.integer(sizeKey, size, 0, MaxPixels, true);
        // Stored only when both settings were read, so a fault cannot leave an entry at index 0.
        if (settings.error().isEmpty())
            sizes[index] = size;
        return settings.error();
    }

    static QString readMerge(const Element &element, GridContents &grid)
    {
        SettingsReader settings(element, {"firstrow", "firstcolumn", "lastrow", "lastcolumn"});
        GridMerge merge;
        settings.integer(QStringLiteral("firstrow"), merge.firstRow, 0, grid.rows - 1, true);
        // The first row is the lower limit for the last one, so it has to be read before it:
        // firstrow=3 with lastrow=2 is refused, while equal numbers are allowed. The columns work
        // the same way.
        settings.integer(QStringLiteral("lastrow"), merge.lastRow, merge.firstRow, grid.rows - 1,
                         true);
        settings.integer(QStringLiteral("firstcolumn"), merge.firstColumn, 0, grid.columns - 1,
                         true);
        settings.integer(QStringLiteral("lastcolumn"), merge.lastColumn, merge.firstColumn,
                         grid.columns - 1, true);
        if (settings.error().isEmpty())
            grid.merges.push_back(merge);
        return settings.error();
    }

    // Reads the settings of <cell> first, then the elements inside it up to </cell>, and files the
    // cell only when all of it was good.
    QString readCell(const Element &element, GridContents &grid)
    {
        SettingsReader settings(element,
                                {"row", "column", "size", "bold", "italic", "underline", "align",
                                 "colour", "fill", "wrap", "shown", "border0", "border1", "border2",
                                 "border3", "border4", "border5", "border6", "border7"});
        int row = 0;
        int column = 0;
        GridCell cell;
        settings.integer(QStringLiteral("row"), row, 0, grid.rows - 1, true);
        settings.integer(QStringLiteral("column"), column, 0, grid.columns - 1, true);
        if (settings.has(QStringLiteral("size"))) {
            // Read apart from the whole numbers because a font size may have a fraction.
            const auto size =
                StoredText::readNumber(element.settings.value(QStringLiteral("size")));
            if (!size || *size <= 0 || *size > MaxFontSize)
                settings.fail(QStringLiteral("the font size of a cell is not a size in points"));
            else
                cell.fontSize = *size;
        }
        settings.flag(QStringLiteral("bold"), cell.bold);
        settings.flag(QStringLiteral("italic"), cell.italic);
        settings.flag(QStringLiteral("underline"), cell.underline);
        int alignment = 0;
        settings.integer(QStringLiteral("align"), alignment, 0, 15);
        // The range 0 to 15 was checked while still an int, so the narrowing loses nothing.
        cell.alignment = qint16(alignment);
        settings.colour(QStringLiteral("colour"), cell.textColour);
        settings.colour(QStringLiteral("fill"), cell.fillColour);
        settings.flag(QStringLiteral("wrap"), cell.wordWrap);
        settings.flag(QStringLiteral("shown"), cell.contentsShown);
        // The names border0 to border7 also stand in the list of known settings above, which has
        // to match the size of borders. An absent one becomes 0, the value the writer leaves out.
        for (std::size_t edge = 0; edge < cell.borders.size(); ++edge) {
            int style = 0;
            settings.integer(QStringLiteral("border%1").arg(edge), style, 0, 3);
            cell.borders[edge] = qint8(style);
        }
        if (!settings.error().isEmpty())
            return settings.error();
        // The writer gives even a cell without text a </cell>, and the loop below would otherwise
        // run on into the next element.
        if (element.selfClosing)
            return QStringLiteral("a cell has no </cell>");

        // The parts may come in any order and each may be missing; a repeated one replaces the
        // earlier.
        for (;;) {
            Element part;
            QString before;
            if (!next(part, before))
                return m_error.isEmpty() ? QStringLiteral("a cell has no </cell>") : m_error;
            if (!isBlank(before))
                return QStringLiteral("text stands outside <text>, <note> or <font>");
            if (part.name == u"/cell")
                break;
            QString *target = part.name == u"text"   ? &cell.text
                              : part.name == u"note" ? &cell.note
                              : part.name == u"font" ? &cell.fontName
                                                     : nullptr;
            // The parts carry their value as contents only, so settings or a closing "/" on them
            // are refused.
            if (!target || part.selfClosing || !part.settings.isEmpty())
                return QStringLiteral("the element <%1> is not known in a cell").arg(part.name);
            Element end;
            QString contents;
            // For "<text>Total</text>" this call returns "/text" as the element and "Total" as the
            // text before it. Any other element in between, even a known one, is an error.
            if (!next(end, contents) || end.name != u'/' + part.name)
                return QStringLiteral("<%1> has no </%1>").arg(part.name);
            *target = UnescapeGridText(contents);
        }
        // A second cell at the same position replaces the first, and one that equals the default
        // leaves no entry.
        grid.setCell(row, column, cell);
        return {};
    }

    // A reference, so the text must outlive the reader.
    const QString &m_text;
    // Index just past the last element read, where the next search begins.
    qsizetype m_at = 0;
    // Set by next alone, for an unclosed element; other errors are returned directly.
    QString m_error;
};

} // namespace

GridContentsReading ReadGridContents(const QString &text)
{
    GridContentsReading reading;
    // An empty text counts as a grid with default contents, not as a fault.
    if (text.isEmpty()) {
        reading.ok = true;
        return reading;
    }
    // Read into a grid of its own, so that contents never receives a half-read one.
    GridContents grid;
    const QString error = GridReader(text).read(grid);
    if (!error.isEmpty()) {
        reading.error = QStringLiteral("The grid contents cannot be read: %1.").arg(error);
        // What was read before the fault is handed over separately, for a caller that wants to use
        // the part that could be read.
        reading.readable = std::move(grid);
        return reading;
    }
    reading.ok = true;
    reading.contents = std::move(grid);
    return reading;
}
