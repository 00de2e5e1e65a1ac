/*
 * Carries out the selection modes of the team log grid: run picks one method, which reads athletes
 * and log templates from the grid, places graphs on the stack, has them drawn and colours the
 * cells. Three things are shared: the scene with grid, stack and settings, the state of the last
 * clicked cell, and the memory of a comparison that runs over several clicks. A shift of 0 is a
 * plain click and 2 is Ctrl. Old highlights are restored before new ones are painted, so each
 * method highlights at its end.
 */
#include "views/QuickViewModes.h"

#include "common/NodeKey.h"
#include "common/PositionList.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/SheetClass.h"
#include "model/logs/Sheets.h"
#include "model/logs/SkillClass.h"
#include "model/logs/Skills.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/PositionClass.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "views/HighlightRegistry.h"
#include "views/QuickGraphStack.h"
#include "views/TeamLogQuickView.h"
#include "views/ViewGrid.h"

#include <exception>

using namespace QuickViewAnalysis;

namespace {

const QString Separator = QStringLiteral(" - ");

// Whether the template's position list covers the athlete: an empty list
// covers everybody, a named list only athletes of a position it names.
bool listCovers(const SkillClass &skill, const AthleteClass &athlete)
{
    if (skill.PositionList().isEmpty())
        return true;
    // An athlete without a position is not covered by a list that names positions.
    return athlete.Position &&
           PositionList::covers(skill.PositionList(), athlete.Position->Description);
}

} // namespace

QuickViewModes::QuickViewModes(QuickViewState &state, QuickViewSelectionMemory &memory,
                               QuickViewScene &scene, int row, int column, int shift,
                               bool userClick)
    : m_state(state), m_memory(memory), m_scene(scene), m_row(row), m_column(column),
      m_shift(shift), m_userClick(userClick)
{}

void QuickViewModes::run(Mode mode)
{
    switch (mode) {
    case Nothing:
        restore();
        break;
    case LogGroup:
        logGroup();
        break;
    case LogTemplate:
        logTemplate();
        break;
    case AthleteAllLogs:
        athleteAllLogs();
        break;
    case AthleteOneLog:
        athleteOneLog();
        break;
    case Cell:
        cell();
        break;
    case WholeTeam:
        wholeTeam();
        break;
    case WholeLogGroup:
        wholeLogGroup();
        break;
    }
}

// The shared steps.

const AthleteClass *QuickViewModes::athleteOfRow(int row) const
{
    // A row without an athlete ID, or a scene without a team, gives null, which the loops over the
    // rows skip.
    const int id = TeamLogQuickView::athleteIDOf(m_scene.grid, row);
    if (!m_scene.team || !id)
        return nullptr;
    return m_scene.team->Athletes().Item(AthleteClass::Prefix + QString::number(id));
}

int QuickViewModes::templateIDOfColumn(int column) const
{
    return TeamLogQuickView::skillIDOf(m_scene.grid, column);
}

const SkillClass *QuickViewModes::templateOfColumn(int column) const
{
    const int id = templateIDOfColumn(column);
    return m_scene.sport && id ? m_scene.sport->GetSkill(id) : nullptr;
}

const LogClass *QuickViewModes::logGroupOfColumn(int column) const
{
    const SkillClass *skill = templateOfColumn(column);
    return skill ? skill->Log : nullptr;
}

std::pair<int, int> QuickViewModes::templateRun() const
{
    // Without a template ID the test fails for each neighbour, and the run is the clicked column
    // alone.
    const int id = templateIDOfColumn(m_column);
    return columnRun(m_scene.grid, m_column,
                     [&](int c) { return id && templateIDOfColumn(c) == id; });
}

std::pair<int, int> QuickViewModes::logGroupRun() const
{
    // Groups are compared by address, so neighbouring templates join the run only when they point
    // to the same log group object.
    const LogClass *group = logGroupOfColumn(m_column);
    return columnRun(m_scene.grid, m_column,
                     [&](int c) { return group && logGroupOfColumn(c) == group; });
}

QuickGraphCall QuickViewModes::call(int graph, const AthleteClass &athlete) const
{
    // Sets only what the modes have in common; each caller adds the sheet or book, the title and
    // the way of drawing.
    QuickGraphCall c;
    c.graph = graph;
    c.athleteID = athlete.ID;
    c.options.ShowTeamAverage = m_scene.teamAverage;
    c.options.ShowPositionAverage = m_scene.positionAverage;
    c.options.ShowDataValues = m_scene.dataValues;
    return c;
}

void QuickViewModes::draw(const AthleteClass &athlete, const QuickGraphCall &call)
{
    if (call.graph < 1 || call.graph > m_scene.graphs.count() || !m_scene.draw)
        return;
    QuickGraphStack::Member &member = m_scene.graphs.member(call.graph);
    try {
        m_scene.draw(athlete, member.graph, call);
        // Set only after the drawing has succeeded, so a failure does not bring up a hidden graph.
        member.visible = true;
    } catch (const std::exception &) {
        // A graph that cannot be drawn keeps what it showed; the rest goes on.
    }
}

void QuickViewModes::restore()
{
    m_scene.registry.RestoreHighlightedCells(m_scene.cells);
}

void QuickViewModes::highlight(int row, int column, qint64 colour)
{
    // Callers may pass a cell outside the grid, such as the column after a mark column at the
    // right edge; it is ignored.
    if (row < 0 || column < 0 || row >= m_scene.grid.rowCount() ||
        column >= m_scene.grid.columnCount())
        return;
    try {
        m_scene.registry.HighlightGridCell(m_scene.cells, row, column, colour);
    } catch (const std::exception &) {
        // A cell that cannot be painted stays as it is.
    }
}

void QuickViewModes::highlightRow(int row)
{
    highlight(row, 0, QuickViewColours::Heading);
    for (int c = m_scene.grid.fixedColumns(); c < m_scene.grid.columnCount(); ++c)
        highlight(row, c, QuickViewColours::Data);
}

void QuickViewModes::highlightRun(int headingRow, std::pair<int, int> run)
{
    // Both ends of the run belong to it: a run of 3 to 6 colours four columns, in the heading row
    // and in each data row.
    for (int c = run.first; c <= run.second; ++c)
        highlight(headingRow, c, QuickViewColours::Heading);
    for (int r = m_scene.grid.fixedRows(); r < m_scene.grid.rowCount(); ++r)
        for (int c = run.first; c <= run.second; ++c)
            highlight(r, c, QuickViewColours::Data);
}

void QuickViewModes::highlightEverything()
{
    const ViewGrid &grid = m_scene.grid;
    // Row 0 stands for all heading rows here, and the top-left cell keeps its colour.
    for (int c = 1; c < grid.columnCount(); ++c)
        highlight(0, c, QuickViewColours::Heading);
    for (int r = grid.fixedRows(); r < grid.rowCount(); ++r)
        highlight(r, 0, QuickViewColours::Heading);
    for (int r = grid.fixedRows(); r < grid.rowCount(); ++r)
        for (int c = 1; c < grid.columnCount(); ++c)
            highlight(r, c, QuickViewColours::Data);
}

void QuickViewModes::compareBase(const AthleteClass &athlete)
{
    // Starts a new comparison. Suppose A is clicked plainly: colour 1, no rounds, base pending. A
    // Ctrl-click on B makes it round 1 with colour 2, draws A and B on each graph, and then clears
    // the pending flag. A Ctrl-click on C adds only C, in colour 3.
    m_memory.compareBaseAthleteID = athlete.ID;
    m_memory.compareBasePending = true;
    m_memory.compareRounds = 0;
    m_memory.compareColourIndex = 1;
}

// A comparison's lines of the log template on graph k: the base athlete's
// (colour 1) while still pending, then the clicked athlete's in the next
// colour. An athlete without a sheet of the template gets no line.
void QuickViewModes::compareOn(int k, const SkillClass &skill, const AthleteClass &athlete)
{
    // The memory holds an ID and not a pointer, so the base is looked up again in the present
    // team; when it is not found, only the clicked athlete's line is drawn.
    const AthleteClass *base =
        m_scene.team ? m_scene.team->Athletes().Item(AthleteClass::Prefix +
                                                     QString::number(m_memory.compareBaseAthleteID))
                     : nullptr;
    const auto line = [&](const AthleteClass &who, bool add, int colour) {
        const SheetClass *sheet = who.GetSheet(skill.ID);
        if (!sheet)
            return;
        QuickGraphCall c = call(k, who);
        c.options.PassedSheetID = sheet->ID;
        c.options.PassedTitle = skill.Description;
        c.options.AddGraph = add;
        c.options.RandomColors = false;
        c.options.OverrideLegendText = who.FullName();
        c.options.OverrideColorIndex = colour;
        c.options.OmitMissingData = true;
        draw(who, c);
    };
    // The base goes first because its line is drawn with AddGraph off, while the clicked athlete's
    // is added to what the graph then shows.
    if (m_memory.compareBasePending && base)
        line(*base, false, 1);
    line(athlete, true, m_memory.compareColourIndex);
}

// Mode 1: every athlete with the clicked column's log group, one graph each.
void QuickViewModes::logGroup()
{
    restore();
    const LogClass *group = logGroupOfColumn(m_column);
    const int templateID = templateIDOfColumn(m_column);
    int n = 0;
    for (int r = m_scene.grid.fixedRows(); r < m_scene.grid.rowCount(); ++r) {
        const AthleteClass *athlete = athleteOfRow(r);
        if (!athlete)
            continue;
        const int filter = m_scene.athleteFilter;
        // Filters 0 and -2 let everybody pass, and so does an athlete without a position. With
        // filter 5, an athlete whose position has ID 7 is left out.
        const bool passes =
            filter == 0 || filter == -2 || !athlete->Position || athlete->Position->ID == filter;
        if (!passes)
            continue;
        // Counts only athletes who pass, so the stack has no gaps.
        ++n;
        QuickGraphStack::Member &member = m_scene.graphs.show(n);
        const SheetClass *sheet = athlete->GetSheet(templateID);
        // An athlete without a sheet of the clicked template still keeps a graph in the stack,
        // with a tag but with nothing new drawn on it.
        if (sheet && sheet->Book && group) {
            QuickGraphCall c = call(n, *athlete);
            c.options.PassedBookID = sheet->Book->ID;
            c.options.PassedTitle = athlete->FullName() + Separator + group->Description;
            c.options.OmitMissingData = false;
            c.options.PassedPosition =
                m_scene.athleteFilter > 0 ? m_scene.athleteFilterText : QString();
            draw(*athlete, c);
        }
        member.tag = QString::number(athlete->ID);
    }
    m_scene.graphs.setScrollHeightFor(n);
    highlightRun(0, logGroupRun());
}

// Mode 2: every athlete that the clicked log template applies to gets a
// graph of it, found again by the athlete's ID on a Ctrl-click.
void QuickViewModes::logTemplate()
{
    const SkillClass *skill = templateOfColumn(m_column);
    QuickGraphStack &graphs = m_scene.graphs;
    // With no template under the clicked column the loop does not start, and only the scroll
    // height and the highlight follow.
    for (int r = m_scene.grid.fixedRows(); r < m_scene.grid.rowCount() && skill; ++r) {
        const AthleteClass *athlete = athleteOfRow(r);
        if (!athlete)
            continue;
        if (!listCovers(*skill, *athlete)) {
            if (m_shift == 0)
                restore();
            continue;
        }
        const QString tag = QString::number(athlete->ID);
        // The tag ties a graph to its athlete over several clicks, so a Ctrl-click adds to the
        // right graph even if other athletes are covered this time.
        int k = graphs.find(tag);
        if (!k) {
            // Graph 1 is always there, so it is used first when it is the only one and has no tag.
            // After a reset, three athletes without graphs get graphs 1, 2 and 3.
            if (graphs.count() == 1 && graphs.member(1).tag.isEmpty()) {
                k = 1;
                graphs.member(1).visible = true;
            } else {
                k = graphs.count() + 1;
                graphs.stack(k);
            }
            graphs.member(k).tag = tag;
        }
        // Other shift values place and tag the graphs but draw nothing.
        if (m_shift != 0 && m_shift != 2)
            continue;
        if (m_shift == 0)
            restore();
        const SheetClass *sheet = athlete->GetSheet(skill->ID);
        // The graph found or made above stays in the stack even when the athlete has no sheet to
        // draw.
        if (!sheet)
            continue;
        QuickGraphCall c = call(k, *athlete);
        c.options.PassedSheetID = sheet->ID;
        c.options.OmitMissingData = true;
        c.options.PassedPosition =
            m_scene.athleteFilter > 0 ? m_scene.athleteFilterText : QString();
        if (m_shift == 0) {
            c.options.PassedTitle = athlete->FullName() + Separator + skill->Description;
            c.options.ResetDateSpan = true;
        } else {
            c.options.PassedTitle = athlete->FullName();
            c.options.AddGraph = true;
        }
        draw(*athlete, c);
    }
    // Counts the whole stack, not just this click's athletes, because graphs from earlier clicks
    // stay in it.
    graphs.setScrollHeightFor(graphs.count());
    // Must follow the loop, since a plain click restores the highlights again for each athlete.
    highlightRun(
        TeamLogQuickView::rowsOf(m_scene.nodeType == NodeType::TeamLogsFolder).templateCaption,
        templateRun());
}

// Mode 3: an athlete's log groups, one graph each; with Ctrl the athlete is
// compared with the last plainly clicked one, one graph per log template.
void QuickViewModes::athleteAllLogs()
{
    const AthleteClass *athlete = athleteOfRow(m_row);
    if (!athlete)
        return;
    // A sheet without a template draws nothing, though the loops below still give it a graph and a
    // number.
    const auto compare = [&](const SheetClass &sheet, int j) {
        if (sheet.Skill)
            compareOn(j, *sheet.Skill, *athlete);
    };
    const auto wholeBook = [&](const BookClass &book, int j, bool first) {
        QuickGraphCall c = call(j, *athlete);
        c.options.PassedBookID = book.ID;
        c.options.PassedTitle =
            athlete->FullName() + Separator + (book.Log ? book.Log->Description : QString());
        c.options.ResetDateSpan = first;
        c.options.OmitMissingData = true;
        draw(*athlete, c);
    };

    QuickGraphStack &graphs = m_scene.graphs;
    // The number of the next graph to fill. While it is 1 the first graph is still to come, and
    // that step also starts a comparison or a new round.
    int j = 1;
    for (const BookClass &book : athlete->Books()) {
        if (j == 1) {
            if (m_shift == 0) {
                restore();
                graphs.show(1);
                wholeBook(book, 1, true);
                // Only the first log group makes the athlete the base, once for each plain click.
                compareBase(*athlete);
                j = 2;
            } else if (m_shift == 2) {
                // Raised before the sheets are drawn, so the whole round uses one new colour.
                ++m_memory.compareRounds;
                ++m_memory.compareColourIndex;
                for (const SheetClass &sheet : book.Sheets()) {
                    // Places the graph after the one being filled, because stack cannot take graph
                    // 1. Three sheets are drawn on graphs 1 to 3 while 2 to 4 are placed, and the
                    // next log group goes on with graph 4.
                    graphs.stack(j + 1);
                    compare(sheet, j);
                    ++j;
                }
            }
        } else if (m_shift == 0) {
            graphs.stack(j);
            restore();
            wholeBook(book, j, false);
            ++j;
        } else if (m_shift == 2) {
            for (const SheetClass &sheet : book.Sheets()) {
                graphs.stack(j);
                compare(sheet, j);
                ++j;
            }
        }
    }
    graphs.setScrollHeightFor(graphs.count());
    // Cleared only after the loop, because every graph of the first Ctrl round needs the base's
    // line. After a plain click the rounds are 0 and the base stays pending.
    if (m_memory.compareRounds > 0)
        m_memory.compareBasePending = false;
    highlightRow(m_row);
}

// Mode 4: an athlete's log templates of the one log group, one graph each;
// with Ctrl compared with the last plainly clicked athlete.
void QuickViewModes::athleteOneLog()
{
    const AthleteClass *athlete = athleteOfRow(m_row);
    // The click is on a name in column 0, which has no template, so the group is read from the
    // first data column.
    const LogClass *group = logGroupOfColumn(1);
    if (!athlete || !group)
        return;
    const auto line = [&](const SkillClass &skill, int k) {
        const SheetClass *sheet = athlete->GetSheet(skill.ID);
        if (!sheet)
            return;
        QuickGraphCall c = call(k, *athlete);
        c.options.PassedSheetID = sheet->ID;
        c.options.PassedTitle = athlete->FullName() + Separator + skill.Description;
        // Only the first graph resets the date span; those after it leave the option alone.
        c.options.ResetDateSpan = k == 1;
        c.options.OmitMissingData = true;
        draw(*athlete, c);
    };

    int k = 0;
    for (const SkillClass &skill : group->Skills()) {
        // A named position list counts only when a filter is set and the athlete has a position;
        // otherwise every template applies.
        const bool applies = m_scene.athleteFilter == 0 || skill.PositionList().isEmpty() ||
                             !athlete->Position || listCovers(skill, *athlete);
        if (!applies)
            continue;
        // Counts only the templates that apply. If the first of four does not, the second is drawn
        // on graph 1, and it is the one that sets the base or opens the round.
        ++k;
        m_scene.graphs.show(k);
        if (m_shift == 0) {
            restore();
            line(skill, k);
            if (k == 1)
                compareBase(*athlete);
        } else if (m_shift == 2) {
            if (k == 1) {
                ++m_memory.compareRounds;
                ++m_memory.compareColourIndex;
            }
            compareOn(k, skill, *athlete);
        }
    }
    m_scene.graphs.setScrollHeightFor(k);
    if (m_memory.compareRounds > 0)
        m_memory.compareBasePending = false;
    highlightRow(m_row);
}

// Mode 5: one athlete's cell, its log template or (all groups, toggled by a
// second click on the same cell) its whole log group, on graph 1.
void QuickViewModes::cell()
{
    const bool allLogs = m_scene.nodeType == NodeType::TeamLogsFolder;
    m_scene.graphs.member(1).visible = true;
    if (!allLogs)
        m_state.showWholeGroup = false;
    // Compares with the click before this one, so the last row and column may be stored only at
    // the end.
    const bool last = m_state.lastRow == m_row && m_state.lastColumn == m_column;
    // Plain clicks by the user on one cell alternate: the first may show the template, the second
    // the whole log group, the third the template again. A call that is no user click keeps the
    // present choice, and so does a click on another cell.
    if (last && m_shift == 0 && allLogs && m_userClick)
        m_state.showWholeGroup = !m_state.showWholeGroup;

    const AthleteClass *athlete = athleteOfRow(m_row);
    const SheetClass *sheet = athlete ? athlete->GetSheet(templateIDOfColumn(m_column)) : nullptr;
    const bool whole = m_state.showWholeGroup;
    const bool adding = m_shift == 2;
    if (m_shift == 0)
        restore();
    // Ctrl adds the whole log group only on the same cell again.
    if (athlete && sheet && sheet->Book && (m_shift == 0 || adding) &&
        (!whole || !adding || last)) {
        QuickGraphCall c = call(1, *athlete);
        c.options.OmitMissingData = true;
        c.options.AddGraph = adding;
        if (whole) {
            c.options.PassedBookID = sheet->Book->ID;
            c.options.PassedTitle = athlete->FullName() + Separator +
                                    (sheet->Book->Log ? sheet->Book->Log->Description : QString());
        } else {
            c.options.PassedSheetID = sheet->ID;
            c.options.PassedTitle =
                adding && last && sheet->Skill
                    ? athlete->FullName() + Separator + sheet->Skill->Description
                    : athlete->FullName();
        }
        draw(*athlete, c);
    }

    // The cells are coloured even when the athlete has no sheet and nothing was drawn.
    highlight(m_row, 0, QuickViewColours::Heading);
    if (whole) {
        const auto [first, lastColumn] = logGroupRun();
        for (int c = first; c <= lastColumn; ++c) {
            highlight(0, c, QuickViewColours::Heading);
            highlight(m_row, c, QuickViewColours::Data);
        }
    } else {
        // A template is marked as a pair of columns, p and p + 1, whichever of the two was
        // clicked.
        const int p = TeamLogQuickView::markColumnOf(m_column);
        highlight(1, p, QuickViewColours::Heading);
        highlight(1, p + 1, QuickViewColours::Heading);
        highlight(m_row, p, QuickViewColours::Data);
        highlight(m_row, p + 1, QuickViewColours::Data);
    }
    m_state.lastRow = m_row;
    m_state.lastColumn = m_column;
    m_state.lastMode = Cell;
}

// Mode 6: every athlete with every log group of its own, one graph each; the
// area scrolls over the graphs stacked.
void QuickViewModes::wholeTeam()
{
    restore();
    int k = 0;
    for (int r = m_scene.grid.fixedRows(); r < m_scene.grid.rowCount(); ++r) {
        const AthleteClass *athlete = athleteOfRow(r);
        if (!athlete)
            continue;
        for (const BookClass &book : athlete->Books()) {
            // The number runs on over all athletes: two log groups for the first and three for the
            // second fill graphs 1 and 2, then 3 to 5. The reference is valid only until the next
            // show, which may move the members.
            QuickGraphStack::Member &member = m_scene.graphs.show(++k);
            QuickGraphCall c = call(k, *athlete);
            c.options.PassedBookID = book.ID;
            c.options.PassedTitle =
                athlete->FullName() + Separator + (book.Log ? book.Log->Description : QString());
            c.options.OmitMissingData = true;
            draw(*athlete, c);
            // All graphs of one athlete carry the same tag, so find gives the first of them.
            member.tag = QString::number(athlete->ID);
        }
    }
    m_scene.graphs.setScrollHeightFor(k);
    highlightEverything();
}

// Mode 7: every athlete with every log template of the one log group.
void QuickViewModes::wholeLogGroup()
{
    restore();
    int k = 0;
    // Without a log group no graph is placed and the scroll height becomes 0.
    for (int r = m_scene.grid.fixedRows(); r < m_scene.grid.rowCount() && m_scene.logGroup; ++r) {
        const AthleteClass *athlete = athleteOfRow(r);
        if (!athlete)
            continue;
        for (const SkillClass &skill : m_scene.logGroup->Skills()) {
            // Placed before the sheet is looked up, so each athlete takes the same number of
            // graphs: three athletes and four templates give 12, drawn or not. Position lists are
            // not consulted here.
            QuickGraphStack::Member &member = m_scene.graphs.show(++k);
            if (const SheetClass *sheet = athlete->GetSheet(skill.ID)) {
                QuickGraphCall c = call(k, *athlete);
                c.options.PassedSheetID = sheet->ID;
                c.options.PassedTitle = athlete->FullName() + Separator + skill.Description;
                c.options.OmitMissingData = true;
                draw(*athlete, c);
            }
            member.tag = QString::number(athlete->ID);
        }
    }
    m_scene.graphs.setScrollHeightFor(k);
    highlightEverything();
}
