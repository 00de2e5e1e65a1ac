/*
 * Builds the grid of a team's log marks, with a row per admitted athlete and a Mark and Date
 * column pair per log template. The work runs in a fixed order: shape the heading rows, choose the
 * athletes, read the history of all their sheets together, then fill row by row from memory.
 * Column pairs are added as templates turn up, so rows and columns grow side by side. The static
 * functions at the end let callers get template and athlete IDs back from a finished grid.
 */
#include "views/TeamLogQuickView.h"

#include "common/GlobalState.h"
#include "common/PositionList.h"
#include "common/Rounding.h"
#include "engine/ReadTransaction.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/SheetClass.h"
#include "model/logs/Sheets.h"
#include "model/logs/SkillClass.h"
#include "model/logs/TeamLogData.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/PositionClass.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "views/ListView.h"
#include "views/ViewTextCache.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

namespace LogViewOption {

QList<AthleteFilterItem> items()
{
    return {{QStringLiteral("All Entries"), AllEntries},
            {QStringLiteral("All Entries except Flagged"), AllExceptFlagged},
            {QStringLiteral("Most Recent Entry"), MostRecent},
            {QStringLiteral("Best Mark"), BestMark},
            {QStringLiteral("Worst Mark"), WorstMark},
            {QStringLiteral("Average of All Entries"), Average}};
}

} // namespace LogViewOption

namespace {

constexpr Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignTop;
const QString MarkIndent = QStringLiteral("    ");
constexpr QChar LineBreak = u'\n';

// Rounds to the nearest whole twip; in the default rounding mode a half goes to the even number,
// so 562.5 gives 562.
int twips(double value)
{
    return int(std::nearbyint(value));
}

// Builds one view and is then spent, since run() moves the grid out. It refers to the sport, team
// and group without owning them. A null group means all log groups, which adds a heading row and
// changes some of the rules for showing a template.
class LogQuickViewFill
{
public:
    LogQuickViewFill(const SportClass &sport, const TeamClass &team, const LogClass *group,
                     const TeamLogQuickViewOptions &options, double fontSize)
        : m_sport(sport), m_team(team), m_group(group), m_options(options), m_fontSize(fontSize),
          m_rows(TeamLogQuickView::rowsOf(group == nullptr))
    {}

    TeamLogQuickView run();

private:
    bool allGroups() const { return m_group == nullptr; }
    bool average() const { return m_options.logView == LogViewOption::Average; }
    bool includes(const BookClass &book) const;
    bool choosesLast(const SkillClass &skill) const;
    void readHistory(const QList<const AthleteClass *> &athletes);
    int recordCount(const SheetClass &sheet);
    void shapeGrid();
    void addAthlete(const AthleteClass &athlete);
    void addSheet(const AthleteClass &athlete, const SheetClass &sheet, int row);
    int columnOf(const SkillClass &skill);
    void paint(int row, int mark, qint64 colour);
    void fillChosenRow(const SheetClass &sheet, int row, int mark);
    void fillAverage(const SheetClass &sheet, int row, int mark);
    void fillAllEntries(const SheetClass &sheet, int row, int mark);
    void finish(TeamLogQuickView &view) const;

    const SportClass &m_sport;
    const TeamClass &m_team;
    const LogClass *m_group;
    const TeamLogQuickViewOptions m_options;
    const double m_fontSize;
    const TeamLogQuickView::Rows m_rows;
    ViewGrid m_grid;
    QHash<int, int> m_columns; // Mark column by SkillID
    // The History the option shows, read for every sheet of the athletes at
    // once, by SheetID.
    TeamLogData::SheetEntries m_history;
    // By SheetID, for the most recent, best and worst marks. Each view option fills just one of
    // m_history, m_chosen and m_averages, and the matching fill method reads it.
    QHash<int, TeamLogData::Entry> m_chosen;
    QHash<int, double> m_averages;
    // The sheets the view may fill, kept after the history is read because recordCount asks for
    // all their counts at once.
    QList<int> m_sheetIDs;
    std::optional<QHash<int, int>> m_counts; // read when first asked for
    ViewTextCache m_texts;
    // The texts of the entries of the cell being filled.
    QList<const QString *> m_markTexts;
    // These point into m_texts. fillAllEntries holds them while it asks for further texts, so the
    // cache must not move a text it has handed out.
    QList<const QString *> m_dateTexts;
    // The athlete row being filled: its longest cell in entries, and whether
    // a cell shows missing or flagged data.
    int m_entries = 0;
    // Cleared for each athlete, set while the cells are filled and read at the end of the row for
    // the Flagged Data filter.
    bool m_flagged = false;
};

TeamLogQuickView LogQuickViewFill::run()
{
    TeamLogQuickView view;
    view.caption =
        m_team.Description + QLatin1Char(' ') + m_sport.Description +
        (allGroups() ? QStringLiteral(" Logs") : QStringLiteral(" Logs - ") + m_group->Description);
    // A team without athletes gets a caption only, and filled is not set.
    if (m_team.Athletes().Count() == 0)
        return view;
    shapeGrid();
    QList<const AthleteClass *> athletes;
    for (const AthleteClass *athlete : m_team.AthletesByLastName())
        if (AthleteFilter::admits(*athlete, m_options.athleteFilter))
            athletes.append(athlete);
    // Has to come before the rows: the fill methods only look up what was read here, and a sheet
    // that was not read would show as missing.
    readHistory(athletes);
    for (const AthleteClass *athlete : std::as_const(athletes))
        addAthlete(*athlete);
    // From here on m_grid must not be used; finish works on the grid inside the view.
    view.grid = std::move(m_grid);
    view.filled = true;
    finish(view);
    return view;
}

// With no group chosen every book counts. Otherwise the book must belong to that group by ID and
// hold at least one sheet.
bool LogQuickViewFill::includes(const BookClass &book) const
{
    return !m_group || (book.Log && book.Log->ID == m_group->ID && book.Sheets().Count() > 0);
}

// Whether the most recent, best or worst mark is the last row in date or
// value order rather than the first.
bool LogQuickViewFill::choosesLast(const SkillClass &skill) const
{
    // In value order the highest mark is last. For marks 10, 12 and 15 where more is better, the
    // best is the last, 15, and the worst the first, 10. Where less is better the two change
    // places.
    const qint16 direction = skill.ImprovementDirection;
    switch (m_options.logView) {
    case LogViewOption::MostRecent:
        return true;
    case LogViewOption::BestMark:
        return direction == SkillClass::MoreIsBetter;
    default:
        return direction == SkillClass::LessIsBetter;
    }
}

// Reads what the option shows of every sheet the view may fill, in a few
// statements rather than one per sheet.
void LogQuickViewFill::readHistory(const QList<const AthleteClass *> &athletes)
{
    // The conditions here must stay the same as those in addAthlete, so that each sheet filled
    // later has been asked for.
    for (const AthleteClass *athlete : athletes)
        for (const BookClass &book : athlete->Books())
            if (includes(book))
                for (const SheetClass &sheet : book.Sheets())
                    if (sheet.Skill)
                        m_sheetIDs.append(sheet.ID);
    switch (m_options.logView) {
    case LogViewOption::AllEntries:
        // The two flags at the end take in the flagged entries here and leave them out in the next
        // case.
        m_history = TeamLogData::entries(m_sheetIDs, SheetClass::DateOrder, true, true);
        break;
    case LogViewOption::AllExceptFlagged:
        m_history = TeamLogData::entries(m_sheetIDs, SheetClass::DateOrder, false, false);
        break;
    case LogViewOption::Average:
        m_averages = TeamLogData::averages(m_sheetIDs);
        break;
    case LogViewOption::MostRecent:
        m_chosen = TeamLogData::chosenRows(m_sheetIDs, SheetClass::DateOrder, true);
        break;
    default: {
        // The best or worst mark: the last or the first in value order, by
        // the template's direction.
        QList<int> lastIDs;
        // The direction belongs to the template, so one view can need the last row of some sheets
        // and the first of others. The sheets are split into two lists, with one read for each.
        QList<int> firstIDs;
        for (const AthleteClass *athlete : athletes)
            for (const BookClass &book : athlete->Books())
                if (includes(book))
                    for (const SheetClass &sheet : book.Sheets())
                        if (sheet.Skill)
                            (choosesLast(*sheet.Skill) ? lastIDs : firstIDs).append(sheet.ID);
        m_chosen = TeamLogData::chosenRows(lastIDs, SheetClass::ValueOrder, true);
        // A sheet's ID goes into one list only, so joining the results overwrites nothing.
        m_chosen.insert(TeamLogData::chosenRows(firstIDs, SheetClass::ValueOrder, false));
        break;
    }
    }
}

int LogQuickViewFill::recordCount(const SheetClass &sheet)
{
    // The counts of all sheets are read on the first call and kept, so views that never ask pay
    // nothing. A sheet without a count gives 0.
    if (!m_counts)
        m_counts = TeamLogData::counts(m_sheetIDs);
    return m_counts->value(sheet.ID);
}

void LogQuickViewFill::shapeGrid()
{
    const int fixed = m_rows.firstAthlete;
    // Starts with the name column alone; columnOf appends the pairs. All heading rows are fixed,
    // so the first athlete's row number is also the number of fixed rows, which rowsOf relies on
    // to recognise the layout.
    m_grid.reset(fixed, 1, fixed, 1);
    m_grid.setDefaultRowHeight(ListGrid::defaultRowHeight(m_fontSize));
    for (int r = 0; r <= m_rows.sortRow; ++r)
        m_grid.setMergeRow(r, true);
    if (allGroups())
        m_grid.setMergeColumn(0, true);
    const double divisor = allGroups() ? 6.25 : 6.75;
    for (int r = 0; r <= m_rows.sortRow; ++r) {
        // At font size 6.25 the view of all groups gets 225 twips a row, and that of one group
        // 6.25 / 6.75 x 225 = 208.
        m_grid.setRowHeight(r, twips(m_fontSize / divisor * 225));
        m_grid.setText(r, 0, QStringLiteral(" "));
    }
    m_grid.setText(m_rows.sortRow, 0, QStringLiteral("Name"));
    // Hidden but kept, because skillIDOf reads the template's ID from this row.
    m_grid.setRowHeight(m_rows.templateID, 0);
    m_grid.setColumnWidth(0, twips(200 * m_fontSize));
}

void LogQuickViewFill::addAthlete(const AthleteClass &athlete)
{
    const int row = ListGrid::addRow(m_grid);
    // Covers the pairs that exist by now. Pairs added later colour the existing rows in columnOf,
    // so a cell that is never filled reads as not used either way.
    for (int c = 1; c < m_grid.columnCount(); ++c)
        m_grid.cell(row, c).backColour = TeamLogQuickView::NotUsed;
    m_grid.setText(row, 0, athlete.FullName());
    // athleteIDOf reads the ID back from here.
    m_grid.setRowData(row, athlete.ID);
    m_entries = 0;
    m_flagged = false;

    for (const BookClass &book : athlete.Books()) {
        if (!includes(book))
            continue;
        for (const SheetClass &sheet : book.Sheets())
            if (sheet.Skill)
                addSheet(athlete, sheet, row);
    }
    // Whether the athlete has missing or flagged data is known only once the cells are filled, so
    // an unwanted row is hidden by height 0 and stays in the grid.
    if (m_options.athleteFilter == AthleteFilter::FlaggedData && !m_flagged)
        m_grid.setRowHeight(row, 0);
}

void LogQuickViewFill::addSheet(const AthleteClass &athlete, const SheetClass &sheet, int row)
{
    const SkillClass &skill = *sheet.Skill;
    // Whole position names: a template for "Guard" does not apply to a
    // "Point Guard".
    bool applies = !athlete.Position ||
                   PositionList::covers(skill.PositionList(), athlete.Position->Description);
    // In the view of one group, a template outside the athlete's position still shows when the
    // sheet holds records. The check comes last because it may need a database read.
    if (!allGroups() && !applies)
        applies = recordCount(sheet) > 0;
    const bool everyone = m_options.athleteFilter == AthleteFilter::AllAthletes ||
                          m_options.athleteFilter == AthleteFilter::FlaggedData;
    // With all groups shown and the athletes narrowed by a filter, a template that does not apply
    // must not bring in a column pair of its own.
    if (allGroups() && !everyone && !applies)
        return;
    // Called before the next test on purpose: in the remaining cases the template gets its columns
    // even if this athlete's cells stay marked as not used.
    const int mark = columnOf(skill);
    if (!applies)
        return;
    switch (m_options.logView) {
    case LogViewOption::AllEntries:
    case LogViewOption::AllExceptFlagged:
        fillAllEntries(sheet, row, mark);
        break;
    case LogViewOption::Average:
        fillAverage(sheet, row, mark);
        break;
    default:
        fillChosenRow(sheet, row, mark);
        break;
    }
}

// The template's Mark column, found by its ID so that templates of equal
// names in different log groups keep pairs of their own; a new pair is
// appended when the template has none yet.
int LogQuickViewFill::columnOf(const SkillClass &skill)
{
    const auto found = m_columns.constFind(skill.ID);
    if (found != m_columns.constEnd())
        return *found;
    // The grid starts with one column and grows by two, so Mark columns fall on 1, 3, 5 and so on,
    // which finish counts on.
    const int mark = m_grid.columnCount();
    m_grid.setColumnCount(mark + 2);
    const QString id = QString::number(skill.ID);
    // Both columns of the pair carry the same headings and ID, so the heading rows can merge over
    // them and either column leads to the template.
    for (const int c : {mark, mark + 1}) {
        if (allGroups())
            m_grid.setText(m_rows.group, c, skill.Log ? skill.Log->Description : QString());
        m_grid.setText(m_rows.templateCaption, c, skill.Description);
        m_grid.setText(m_rows.templateID, c, id);
        m_grid.setColumnAlignment(c, Centred);
        // Colours the rows added before this pair existed, including the one being filled.
        for (int r = m_rows.firstAthlete; r < m_grid.rowCount(); ++r)
            m_grid.cell(r, c).backColour = TeamLogQuickView::NotUsed;
    }
    m_grid.setText(m_rows.sortRow, mark,
                   average() ? QStringLiteral("Average") : QStringLiteral("Mark"));
    m_grid.setText(m_rows.sortRow, mark + 1, QStringLiteral("Date"));
    m_grid.setColumnWidth(mark, twips((average() ? 230 : 120) * m_fontSize));
    // An average has no date. Its column stays at width 0 so that the pairs remain whole.
    m_grid.setColumnWidth(mark + 1, average() ? 0 : twips(110 * m_fontSize));
    m_columns.insert(skill.ID, mark);
    return mark;
}

// Colours both cells of a pair. The two colours for missing and ignored data also mark the athlete
// as flagged, so the filter depends on the colour passed here.
void LogQuickViewFill::paint(int row, int mark, qint64 colour)
{
    m_grid.cell(row, mark).backColour = colour;
    m_grid.cell(row, mark + 1).backColour = colour;
    if (colour == TeamLogQuickView::Missing || colour == TeamLogQuickView::Ignored)
        m_flagged = true;
}

// Most recent, best or worst of the unflagged entries.
void LogQuickViewFill::fillChosenRow(const SheetClass &sheet, int row, int mark)
{
    const auto chosen = m_chosen.constFind(sheet.ID);
    // No unflagged entry was found for this sheet, which counts as missing data.
    if (chosen == m_chosen.cend()) {
        m_grid.setText(row, mark, QString());
        m_grid.setText(row, mark + 1, QString());
        paint(row, mark, TeamLogQuickView::Missing);
        return;
    }
    m_grid.setText(row, mark, MarkIndent + m_texts.generalNumber(chosen->value));
    m_grid.setText(row, mark + 1, m_texts.shortDate(chosen->date));
    paint(row, mark, TeamLogQuickView::Value);
}

// The average of every entry, flagged ones included, to the hundredth.
void LogQuickViewFill::fillAverage(const SheetClass &sheet, int row, int mark)
{
    const auto average = m_averages.constFind(sheet.ID);
    if (average == m_averages.cend()) {
        m_grid.setText(row, mark, QString());
        // Only the Mark cell is coloured, as the Date column is hidden in this view. That bypasses
        // paint, so m_flagged has to be set here by hand.
        m_grid.cell(row, mark).backColour = TeamLogQuickView::Missing;
        m_flagged = true;
        return;
    }
    // An average of 12.346 shows as 12.35.
    const float rounded = float(RoundToNearestMultiple(*average, 0.01));
    m_grid.setText(row, mark, m_texts.generalNumber(rounded));
    m_grid.cell(row, mark).backColour = TeamLogQuickView::Value;
}

// Every entry on a line of its own, flagged ones marked "X" (ignored) or "R"
// (retest) unless the view leaves them out.
void LogQuickViewFill::fillAllEntries(const SheetClass &sheet, int row, int mark)
{
    // A view into m_history, valid because nothing changes the history after readHistory.
    const std::span<const TeamLogData::Entry> rows = m_history.of(sheet.ID);
    const qsizetype count = qsizetype(rows.size());
    if (count == 0) {
        m_grid.setText(row, mark, QString());
        m_grid.setText(row, mark + 1, QString());
        paint(row, mark, TeamLogQuickView::Missing);
        return;
    }
    // Only a cell with more entries than any before it in this row changes the height, so a
    // shorter one never shrinks the row.
    if (count > m_entries) {
        // The row grows to its longest cell; 32-bit arithmetic, within a cap.
        m_entries = int(std::min<qsizetype>(count, std::numeric_limits<int>::max()));
        // At font size 6.25 one entry makes the row 225 twips high and three make it 3 x 190 =
        // 570.
        const double factor = m_entries == 1 ? 225.0 : m_entries * 190.0;
        // The cap is applied while the height is still a double, so a very long history cannot
        // overflow the conversion to int.
        const double height =
            std::min(m_fontSize / 6.25 * factor, double(TeamLogQuickView::MaxRowHeight));
        m_grid.setRowHeight(row, twips(height));
    }
    // The texts of the lines first, so that each cell's text is written at
    // its full length at once.
    m_markTexts.resize(count);
    m_dateTexts.resize(count);
    // Begins with the line breaks, one fewer than the entries. For the marks 10 and an ignored 9
    // the length is 1 + (4 + 2) + (4 + 1 + 1) = 13 characters.
    qsizetype marksLength = count - 1;
    qsizetype datesLength = count - 1;
    bool ignoredSeen = false;
    bool retestSeen = false;
    for (qsizetype r = 0; r < count; ++r) {
        const TeamLogData::Entry &entry = rows[std::size_t(r)];
        m_markTexts[r] = &m_texts.generalNumber(entry.value);
        m_dateTexts[r] = &m_texts.shortDate(entry.date);
        marksLength += MarkIndent.size() + m_markTexts[r]->size() +
                       (entry.badTest || entry.needRetest ? 1 : 0);
        datesLength += m_dateTexts[r]->size();
        ignoredSeen = ignoredSeen || entry.badTest;
        // An entry with both flags counts as ignored only, in step with the "X" it gets below.
        retestSeen = retestSeen || (!entry.badTest && entry.needRetest);
    }
    // The strings start uninitialised, so the loop below must write exactly the lengths counted
    // above. Any change to what a line holds has to be made in both loops, or the text would run
    // past its end or keep stray characters.
    QString marks(marksLength, Qt::Uninitialized);
    QString dates(datesLength, Qt::Uninitialized);
    QChar *markAt = marks.data();
    QChar *dateAt = dates.data();
    // Returns the place after the copied text, so that calls can be nested to write one piece
    // after another.
    const auto write = [](QChar *at, const QString &text) {
        return std::copy(text.cbegin(), text.cend(), at);
    };
    for (qsizetype r = 0; r < count; ++r) {
        const TeamLogData::Entry &entry = rows[std::size_t(r)];
        if (r > 0) {
            *markAt++ = LineBreak;
            *dateAt++ = LineBreak;
        }
        // Flagged entries are marked "X" (ignored) or "R" (retest).
        if (entry.badTest)
            *markAt++ = QLatin1Char('X');
        else if (entry.needRetest)
            *markAt++ = QLatin1Char('R');
        markAt = write(write(markAt, MarkIndent), *m_markTexts[r]);
        dateAt = write(dateAt, *m_dateTexts[r]);
    }
    m_grid.setText(row, mark, marks);
    m_grid.setText(row, mark + 1, dates);
    // A retest outweighs an ignored entry: a cell with both takes the colour for missing data.
    // Either one flags the athlete.
    paint(row, mark,
          retestSeen    ? TeamLogQuickView::Missing
          : ignoredSeen ? TeamLogQuickView::Ignored
                        : TeamLogQuickView::Value);
}

void LogQuickViewFill::finish(TeamLogQuickView &view) const
{
    ViewGrid &grid = view.grid;
    grid.setColumnData(0, TeamLogQuickView::NamePrintCode);
    // Steps through the pairs from column 1; a grid with just the name column has none and skips
    // the loop.
    for (int c = 1; c + 1 < grid.columnCount(); c += 2) {
        grid.setColumnData(c, TeamLogQuickView::MarkPrintCode);
        grid.setColumnData(c + 1, TeamLogQuickView::DatePrintCode);
    }
    PlaceQuickViewGrid(view, grid, allGroups() ? grid.rowCount() - 1 : 0, m_rows.firstAthlete);
}

} // namespace

TeamLogQuickView::Rows TeamLogQuickView::rowsOf(bool allGroups)
{
    if (allGroups)
        return {0, 1, 2, 3, 4};
    // A single group needs no group row, so that index is -1 and the other rows move up by one.
    return {-1, 0, 1, 2, 3};
}

TeamLogQuickView::Rows TeamLogQuickView::rowsOf(const ViewGrid &grid)
{
    // Recognises the layout by its heading rows: four fixed rows with all groups, three with one.
    return rowsOf(grid.fixedRows() >= 4);
}

int TeamLogQuickView::skillIDOf(const ViewGrid &grid, int column)
{
    // The template IDs sit in the last fixed row. A grid without fixed rows gives -1, which the
    // test below turns into 0, as it does for the name column and columns out of range.
    const int row = grid.fixedRows() - 1;
    if (column < 1 || column >= grid.columnCount() || row < 0 || row >= grid.rowCount())
        return 0;
    return grid.text(row, column).toInt();
}

int TeamLogQuickView::athleteIDOf(const ViewGrid &grid, int row)
{
    // Heading rows and rows out of range give 0, so callers can pass any row number.
    if (row < grid.fixedRows() || row >= grid.rowCount())
        return 0;
    return grid.rowData(row).toInt();
}

TeamLogQuickView BuildTeamLogQuickView(const SportClass &sport, const TeamClass &team,
                                       const LogClass *group,
                                       const TeamLogQuickViewOptions &options, double fontSize)
{
    // Has to be a named variable that lives until the return, so that the several reads of the run
    // all happen while it is open.
    const ReadTransaction reading(Global().CurrentDatabase.get());
    return LogQuickViewFill(sport, team, group, options, fontSize).run();
}
