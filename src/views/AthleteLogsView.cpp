/*
 * Turns an athlete's log sheets into grid rows and words the tips for their cells. build() walks
 * the books and their sheets, and for each listed sheet cellsOf() reads the entries and reduces
 * them to mark, date, colour and line count as the view code asks. toolTip() works from the
 * finished grid alone and reads back the colour and the flag letters of the Mark cell. A change to
 * either of those therefore changes the tips as well.
 */
#include "views/AthleteLogsView.h"

#include "common/DecimalText.h"
#include "common/GlobalState.h"
#include "common/PositionList.h"
#include "common/Rounding.h"
#include "common/ShortDate.h"
#include "engine/ReadTransaction.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/SheetClass.h"
#include "model/logs/Sheets.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/PositionClass.h"
#include "views/ListView.h"
#include "views/ViewTexts.h"

#include <QStringList>

#include <cmath>

namespace AthleteLogsView {

namespace {

const QString Gap = QStringLiteral("    ");

// One log result made ready for display. At most one of the two flags is set, since an ignored
// entry drops its retest flag.
struct Entry
{
    QString mark; // flag letter, four spaces, value
    QDate date;
    bool ignored = false;
    bool retest = false;
};

// The entries of a snapshot of History rows, in its order.
QList<Entry> entriesOf(const Recordset &rows)
{
    QList<Entry> entries;
    const int value = rows.columnIndex(QStringLiteral("HistoryValue"));
    const int date = rows.columnIndex(QStringLiteral("HistoryDate"));
    const int bad = rows.columnIndex(QStringLiteral("HistoryBadTest"));
    const int retest = rows.columnIndex(QStringLiteral("HistoryNeedRetest"));
    for (qsizetype r = 0; r < rows.recordCount(); ++r) {
        Entry e;
        // A Null flag is False.
        e.ignored = rows.cell(r, bad).toInt() != 0;
        // Ignored outranks retest: an entry with both flags shows X and does not count as due for
        // retest.
        e.retest = !e.ignored && rows.cell(r, retest).toInt() != 0;
        const QString letter = e.ignored  ? QStringLiteral("X")
                               : e.retest ? QStringLiteral("R")
                                          : QString();
        e.mark = letter + Gap + GeneralNumberText(rows.cell(r, value).toFloat());
        // Only the first ten characters, yyyy-MM-dd, are parsed, so a time after the date does no
        // harm. A Null date gives an invalid QDate.
        e.date = QDate::fromString(rows.cell(r, date).toString().left(10), Qt::ISODate);
        entries.append(e);
    }
    return entries;
}

// What one sheet puts into its row. The defaults describe a sheet without entries: no text, the
// missing colour and no lines.
struct Cells
{
    QString mark;
    QString date;
    qint64 colour = Missing;
    int lines = 0; // the entries shown, for the row height of "All Entries"
};

// One retest entry makes the whole cell light red, wherever it stands in the list and even beside
// ignored ones. Yellow needs an ignored entry and no retest; an empty list counts as missing.
qint64 colourOf(const QList<Entry> &shown)
{
    if (shown.isEmpty())
        return Missing;
    bool ignored = false;
    for (const Entry &e : shown) {
        if (e.retest)
            return Missing;
        ignored = ignored || e.ignored;
    }
    return ignored ? Ignored : Clear;
}

Cells cellsOf(const SheetClass &sheet, int viewCode)
{
    Cells cells;
    if (viewCode == AverageOfAllEntries) {
        // The average comes ready-made from the sheet, so no flags are seen here. A Null average
        // keeps the missing colour.
        const QVariant average = sheet.GetLogData(SheetClass::Average).value(0);
        if (!average.isNull()) {
            // Rounded to hundredths: 12.3456 shows as 12.35.
            cells.mark = GeneralNumberText(float(RoundToNearestMultiple(average.toDouble(), 0.01)));
            cells.colour = Clear;
        }
        return cells;
    }
    const bool byValue = viewCode == BestMark || viewCode == WorstMark;
    // Best and worst need the entries sorted by value; the other views take them by date, which
    // puts the most recent one last.
    const QList<Entry> entries =
        entriesOf(sheet.GetLogData(byValue ? SheetClass::ValueOrder : SheetClass::DateOrder));
    if (entries.isEmpty())
        return cells;
    if (viewCode == MostRecentEntry || byValue) {
        const int direction = sheet.Skill ? sheet.Skill->ImprovementDirection : 0;
        // In value order the highest stands last: the best where more is
        // better, the worst where less is; any other direction takes the
        // lowest for both.
        const bool last = viewCode == MostRecentEntry ||
                          (viewCode == BestMark && direction == SkillClass::MoreIsBetter) ||
                          (viewCode == WorstMark && direction == SkillClass::LessIsBetter);
        const Entry &e = last ? entries.constLast() : entries.constFirst();
        cells.mark = e.mark;
        cells.date = ShortDateText(e.date, QStringLiteral("MM/dd/yy"));
        // Only the entry shown decides the colour, so a flagged entry elsewhere in the sheet does
        // not mark the row in these views.
        cells.colour = colourOf({e});
        cells.lines = 1;
        return cells;
    }
    QStringList marks;
    QStringList dates;
    for (const Entry &e : entries) {
        marks << e.mark;
        dates << ViewTexts::shortDate(e.date);
    }
    // Marks and dates were collected in the same loop, so the nth line of one cell belongs to the
    // nth line of the other.
    cells.mark = marks.join(QLatin1Char('\n'));
    cells.date = dates.join(QLatin1Char('\n'));
    cells.colour = colourOf(entries);
    cells.lines = int(entries.size());
    return cells;
}

const QString DataTip = QStringLiteral("Double-click for log data.");

} // namespace

QList<Option> options()
{
    return {{QStringLiteral("All Entries"), AllEntries},
            {QStringLiteral("Most Recent Entry"), MostRecentEntry},
            {QStringLiteral("Best Mark"), BestMark},
            {QStringLiteral("Worst Mark"), WorstMark},
            {QStringLiteral("Average of All Entries"), AverageOfAllEntries}};
}

bool lists(const AthleteClass &athlete, const SkillClass &skill)
{
    return !athlete.Position ||
           PositionList::covers(skill.PositionList(), athlete.Position->Description);
}

ViewGrid build(const AthleteClass &athlete, int viewCode, double fontSize)
{
    // Lives until the grid is returned, so all reads below take place inside it.
    const ReadTransaction reading(Global().CurrentDatabase.get());
    using ListGrid::Column;
    const bool average = viewCode == AverageOfAllEntries;
    constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
    constexpr Qt::Alignment Centre = Qt::AlignCenter;
    ViewGrid grid;
    // The order must follow the Column enum, since cells are addressed by its values. The three
    // empty entries are BookKey, SheetKey and Spare.
    ListGrid::setColumns(
        grid,
        {{QStringLiteral("All"), Left, 210, 0, 0, true},
         {QStringLiteral("Log Group"), Left, 280, 0, 0, true},
         {QStringLiteral("Log"), Left, 280, 0, 0, true},
         {average ? QStringLiteral("Average") : QStringLiteral("Mark"), Centre, 140},
         {QStringLiteral("Date"), Centre, 140},
         {},
         {},
         {}},
        fontSize);
    // An average has no date. The column stays at width 0 instead of being left out, so that the
    // later column numbers hold in every view.
    if (average)
        grid.setColumnWidth(Date, 0);
    // Centres the headings only; the text columns below them stay left-aligned.
    for (int c = All; c <= Date; ++c)
        grid.cell(0, c).alignment = Centre;

    for (const BookClass &book : athlete.Books()) {
        for (const SheetClass &sheet : book.Sheets()) {
            // A sheet without its log template has neither a name to show nor a position list to
            // test, so it gets no row.
            if (!sheet.Skill || !lists(athlete, *sheet.Skill))
                continue;
            const int row = ListGrid::addRow(grid);
            grid.setText(row, All, QStringLiteral("Logs"));
            // A book without its log group still lists its sheets, with an empty group name.
            grid.setText(row, LogGroup, book.Log ? book.Log->Description : QString());
            grid.setText(row, Log, sheet.Skill->Description);
            const Cells cells = cellsOf(sheet, viewCode);
            grid.setText(row, Mark, cells.mark);
            grid.setText(row, Date, cells.date);
            grid.setText(row, BookKey, book.Key);
            grid.setText(row, SheetKey, sheet.Key);
            grid.cell(row, Mark).backColour = cells.colour;
            grid.cell(row, Date).backColour = cells.colour;
            // Defined by exclusion, so that an unknown view code gets the row height of the full
            // list too. The height grows with font size and entries: at 6.75 points three entries
            // give 190 * 3 = 570, at 13.5 points two entries give 760.
            const bool allEntries = viewCode != MostRecentEntry && viewCode != BestMark &&
                                    viewCode != WorstMark && !average;
            // A row without entries keeps the default height rather than
            // vanishing at height 0.
            if (allEntries && cells.lines > 0)
                grid.setRowHeight(row, int(std::nearbyint(fontSize / 6.75 * 190 * cells.lines)));
        }
    }
    return grid;
}

QString toolTip(const ViewGrid &grid, int row, int column)
{
    if (row < 0 || row >= grid.rowCount())
        return {};
    // The hidden key columns and any number outside the enum get no tip.
    switch (column) {
    case All:
        return QStringLiteral("Click to show graph.");
    case LogGroup:
        return QStringLiteral("Click to show graph. Ctrl-click to add graphs. Double-click for "
                              "Log Group details.");
    case Log:
        return QStringLiteral("Click to show graph. Ctrl-click to add graphs. Double-click for "
                              "Log Template details.");
    case Mark:
    case Date:
        break;
    default:
        return {};
    }
    // A Date cell tells what its row's Mark cell tells: dates carry no flags.
    const ViewGrid::Cell &cell = grid.cell(row, Mark);
    // Yellow already proves that an ignored entry is shown and no retest, so the text need not be
    // searched.
    if (cell.backColour == Ignored)
        return QStringLiteral("Contains a log entry that has been flagged as ignored  ") + DataTip;
    if (cell.backColour != Missing)
        return DataTip;
    // Light red stands for several cases, which only the letters tell apart: X with R is a mix of
    // flags, R alone a retest, and neither letter means that no entries were found.
    const bool x = cell.text.contains(QLatin1Char('X'));
    const bool r = cell.text.contains(QLatin1Char('R'));
    if (x && r)
        return QStringLiteral("Contains log entries that have been flagged.  ") + DataTip;
    if (r)
        return QStringLiteral("Contains a log entry that is flagged for retest.  ") + DataTip;
    if (x)
        return QStringLiteral("Contains a log entry that has been flagged as ignored  ") + DataTip;
    return QStringLiteral("Log data is missing.  ") + DataTip;
}

} // namespace AthleteLogsView
