/*
 * Builds a program's part of the object tree from row sets that were queried beforehand, one per
 * table. Each load method walks its table's rows while they belong to the parent in hand, adds an
 * object for each, and loads that object's children before it moves on. The row sets are shared by
 * all the methods and move only forward, so parents must be visited in the order in which the
 * child rows are sorted. Within a sport, the teams come last because their athletes refer to the
 * positions and templates loaded before them.
 */
#include "files/ProgramLoader.h"

#include "common/GlobalState.h"
#include "files/ProgramQueries.h"
#include "model/logs/Logs.h"
#include "model/logs/Skills.h"
#include "model/organisation/Positions.h"
#include "model/organisation/Programs.h"
#include "model/organisation/Sports.h"
#include "model/rankings/Components.h"
#include "model/rankings/Rankings.h"
#include "model/reports/Pages.h"
#include "model/reports/Workouts.h"

namespace {

QString column(const char *name)
{
    return QString::fromLatin1(name);
}

// One season's eight dates; a Null date stands for the day 0.
SeasonDates seasonOf(const LoadedRows &row, const QString &prefix)
{
    // The prefix and the name make up the column: "SportThis" and "SeasonBeginDate" give
    // SportThisSeasonBeginDate.
    const auto date = [&](const char *name) {
        return row.dateOr(prefix + QLatin1StringView(name), SportClass::ZeroDate);
    };
    // The dates are matched to the SeasonDates by position, so this order must follow its
    // declaration.
    return {date("SeasonBeginDate"),    date("SeasonEndDate"),       date("PreSeasonBeginDate"),
            date("PreSeasonEndDate"),   date("GameSeasonBeginDate"), date("GameSeasonEndDate"),
            date("OffSeasonBeginDate"), date("OffSeasonEndDate")};
}

// The source fields a template keeps once for its single source and once
// for each of its rows; suffix is "" or the row's number.
ComponentRow sourceOf(const LoadedRows &row, const QString &suffix)
{
    // Taken once, so that the dates filled in for Nulls within one source are all the same day.
    const QDate today = QDate::currentDate();
    // The base "Source" becomes ComponentSource for the single source and ComponentSource3 for row
    // 3.
    const auto name = [&suffix](const char *base) -> QString {
        return QStringLiteral("Component") + column(base) + suffix;
    };
    ComponentRow source;
    source.Source = qint16(row.wholeOrZero(name("Source")));
    source.SourceParentID = row.wholeOrZero(name("SourceParentID"));
    source.SourceChildID = row.wholeOrZero(name("SourceChildID"));
    source.SourceType = qint16(row.wholeOrZero(name("SourceType")));
    source.TimeFrame = qint16(row.wholeOrZero(name("TimeFrame")));
    source.TheDate = row.dateOr(name("Date"), today);
    source.BeginDate = row.dateOr(name("BeginDate"), today);
    source.EndDate = row.dateOr(name("EndDate"), today);
    source.PreviousType = qint16(row.wholeOrZero(name("PreviousType")));
    source.PreviousValue = row.numberOrZero(name("PreviousValue"));
    // These three columns are read for the numbered rows alone. For the single source the flags
    // keep their initial values, and takeSettings() does not copy them.
    if (!suffix.isEmpty()) {
        source.RowActive = row.flag(name("RowActive"));
        source.RankIt = row.flag(name("RankIt"));
        source.Reverse = row.flag(name("Reverse"));
    }
    return source;
}

// Fills a component that has already been added to its ranking. The optional columns are read with
// the Null-tolerant readers, so an empty setting becomes 0, false, an empty text or today's date
// and does not stop the load.
void takeSettings(ComponentClass &component, const LoadedRows &row)
{
    const auto name = [](const char *base) -> QString {
        return QStringLiteral("Component") + column(base);
    };
    component.RecalcNeeded = row.flag(name("RecalcNeeded"));
    component.Mode = qint16(row.wholeOrZero(name("Mode")));
    // The single source is read through the same function as the rows and then copied field by
    // field, because the component keeps these values as members of its own.
    const ComponentRow single = sourceOf(row, QString());
    component.Source = single.Source;
    component.SourceParentID = single.SourceParentID;
    component.SourceChildID = single.SourceChildID;
    component.SourceType = single.SourceType;
    component.TimeFrame = single.TimeFrame;
    component.TheDate = single.TheDate;
    component.BeginDate = single.BeginDate;
    component.EndDate = single.EndDate;
    component.PreviousType = single.PreviousType;
    component.PreviousValue = single.PreviousValue;
    component.CalculationType = qint16(row.wholeOrZero(name("CalculationType")));
    component.Formula = row.textOrEmpty(name("Formula"));
    component.ResultSort = qint16(row.wholeOrZero(name("ResultSort")));
    component.ResultTie = qint16(row.wholeOrZero(name("ResultTie")));
    component.ResultDecimalPlaces = qint16(row.wholeOrZero(name("ResultDecimalPlaces")));
    component.ResultRoundingType = qint16(row.wholeOrZero(name("ResultRoundingType")));
    component.ResultRoundingMultiple = row.numberOrZero(name("ResultRoundingMultiple"));
    component.takeStoredPositionLists(row.textOrEmpty(name("PositionList")),
                                      row.textOrEmpty(name("PositionActive")));
    // Rows count from 1, and the same number serves as the row's index and as the suffix of its
    // columns.
    for (int i = 1; i <= ComponentClass::RowLimit; ++i)
        component.Row(i) = sourceOf(row, QString::number(i));
}

} // namespace

// The progress may be null, in which case no count is kept. The value is held by reference, so the
// caller's count runs on from one program to the next. Whether objects are added with sub-nodes is
// settled here once, from the access level at that time.
ProgramLoader::ProgramLoader(ProgramQueries &rows, ProgressScope *progress, int &value)
    : m_rows(rows), m_progress(progress), m_value(value),
      m_subNodes(Global().AccessLevel < AccessLevels::ViewMe)
{}

// Expects the program rows to stand on the program to load and leaves them there; moving to the
// next program is up to the caller. A Null name or ID raises an error before anything is added.
ProgramClass &ProgramLoader::loadProgram()
{
    const LoadedRows &row = m_rows.programs;
    ProgramClass &program = Global().AllPrograms().Add(
        row.text(column("ProgramDescription")), qint16(row.wholeOrZero(column("ProgramType"))),
        row.whole(column("ProgramID")), row.flag(column("ProgramExpanded")));
    // The sport row must stay current while loadSport() reads it, so the move to the next row
    // comes after the call.
    while (m_rows.sports.at(column("SportProgramID"), program.ID)) {
        loadSport(program);
        m_rows.sports.next();
    }
    return program;
}

void ProgramLoader::loadSport(ProgramClass &program)
{
    const LoadedRows &row = m_rows.sports;
    // The flags are matched by position, so their order here must follow the declaration of
    // SportFlags.
    const SportFlags flags{
        row.flag(column("SportExpanded")),      row.flag(column("SportTemplatesExpanded")),
        row.flag(column("SportLogsExpanded")),  row.flag(column("SportRankingsExpanded")),
        row.flag(column("SportCardsExpanded")), row.flag(column("SportTeamsExpanded"))};
    SportClass &sport = program.Sports().Add(row.text(column("SportDescription")),
                                             row.whole(column("SportID")), flags, m_subNodes);
    sport.ThisSeason = seasonOf(row, QStringLiteral("SportThis"));
    sport.LastSeason = seasonOf(row, QStringLiteral("SportLast"));
    // loadTeams() has to stay last: athletes look up their position, and cards, books and measures
    // look up their workout, log and ranking, in the collections that the four calls before it
    // fill.
    loadPositions(sport);
    loadLogs(sport);
    loadWorkouts(sport);
    loadRankings(sport);
    loadTeams(sport);
}

void ProgramLoader::loadPositions(SportClass &sport)
{
    // If the current row belongs to another sport, the loop ends at once and leaves that row for
    // the sport it belongs to. A sport without positions thus costs no rows.
    for (LoadedRows &row = m_rows.positions; row.at(column("PositionSportID"), sport.ID);
         row.next())
        sport.Positions().Add(row.text(column("PositionDescription")),
                              row.whole(column("PositionID")));
}

void ProgramLoader::loadLogs(SportClass &sport)
{
    for (LoadedRows &row = m_rows.logs; row.at(column("LogSportID"), sport.ID); row.next()) {
        LogClass &log =
            sport.Logs().Add(row.text(column("LogDescription")), row.whole(column("LogID")),
                             row.flag(column("LogExpanded")), m_subNodes);
        // The skills of this log are used up before the log row moves on, which leaves the skill
        // rows standing at the next log that has any.
        for (LoadedRows &skillRow = m_rows.skills; skillRow.at(column("SkillLogID"), log.ID);
             skillRow.next()) {
            SkillClass &skill = log.Skills().Add(skillRow.text(column("SkillDescription")),
                                                 skillRow.whole(column("SkillID")), m_subNodes);
            skill.ImprovementDirection =
                qint16(skillRow.wholeOrZero(column("SkillImprovementDirection")));
            skill.LineColor = skillRow.wholeOrZero(column("SkillLineColor"));
            skill.TeamAvgLineColor = skillRow.wholeOrZero(column("SkillTeamAvgLineColor"));
            skill.PositionAvgLineColor = skillRow.wholeOrZero(column("SkillPositionAvgLineColor"));
            skill.setPositionList(skillRow.textOrEmpty(column("SkillPositionList")));
        }
    }
}

void ProgramLoader::loadWorkouts(SportClass &sport)
{
    for (LoadedRows &row = m_rows.workouts; row.at(column("WorkoutSportID"), sport.ID);
         row.next()) {
        WorkoutCriteria criteria;
        // The columns are numbered from 1 and the arrays from 0, so index 0 takes WorkoutSortBy1
        // and WorkoutSelected1.
        for (int i = 0; i < WorkoutCriteria::Count; ++i) {
            const QString n = QString::number(i + 1);
            criteria.SortBy[std::size_t(i)] = row.textOrEmpty(QStringLiteral("WorkoutSortBy") + n);
            criteria.Select[std::size_t(i)] =
                row.textOrEmpty(QStringLiteral("WorkoutSelected") + n);
        }
        WorkoutClass &workout =
            sport.Workouts().Add(row.text(column("WorkoutDescription")),
                                 row.whole(column("WorkoutID")), criteria, m_subNodes);
        // A page is handed the whole current row and not single values, so the row must not move
        // before AddStored() returns.
        for (LoadedRows &pageRow = m_rows.pages; pageRow.at(column("PageWorkoutID"), workout.ID);
             pageRow.next())
            workout.Pages().AddStored(pageRow.current());
    }
}

void ProgramLoader::loadRankings(SportClass &sport)
{
    for (LoadedRows &row = m_rows.rankings; row.at(column("RankingSportID"), sport.ID);
         row.next()) {
        RankingClass &ranking = sport.Rankings().Add(
            row.text(column("RankingDescription")), row.whole(column("RankingID")),
            row.flag(column("RankingExpanded")), m_subNodes);
        for (LoadedRows &componentRow = m_rows.components;
             componentRow.at(column("ComponentRankingID"), ranking.ID); componentRow.next()) {
            ComponentClass &component =
                ranking.Components().Add(componentRow.text(column("ComponentDescription")),
                                         componentRow.whole(column("ComponentID")), m_subNodes);
            // The settings are written through the reference that Add() returned, straight into
            // the component held by the ranking.
            takeSettings(component, componentRow);
        }
    }
}
