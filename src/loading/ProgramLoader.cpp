/*
 * Turns the rows of tables already loaded into the tree of programs, sports and what belongs to
 * them. Control runs downwards from loadProgram: a row is added to its parent's collection, and
 * the ID of the new object then picks its child rows with childrenOf. The loaders below
 * loadProgram catch nothing, so a NumberedError from any of them ends that one program, and fail
 * records it. Names and IDs are read with readers that raise on a Null, most settings with readers
 * that put a default in its place.
 */
#include "loading/ProgramLoader.h"

#include "common/GlobalState.h"
#include "common/Today.h"
#include "loading/ProgramQueries.h"
#include "model/logs/Logs.h"
#include "model/logs/Skills.h"
#include "model/organisation/Positions.h"
#include "model/organisation/Programs.h"
#include "model/organisation/Sports.h"
#include "model/rankings/Components.h"
#include "model/rankings/Rankings.h"
#include "model/reports/Pages.h"
#include "model/reports/Workouts.h"

using namespace Qt::StringLiterals;

namespace {

// One season's eight dates; a Null date stands for the day 0.
SeasonDates seasonOf(const LoadedRow &row, const QString &prefix)
{
    // Joins the prefix to the name, so "SportThis" and "SeasonBeginDate" read the column
    // SportThisSeasonBeginDate.
    const auto date = [&](const char *name) {
        return row.dateOr(prefix + QLatin1StringView(name), SportClass::ZeroDate);
    };
    // The values go in by position and all are dates, so a swapped pair would still compile; the
    // order has to follow SeasonDates.
    return {date("SeasonBeginDate"),    date("SeasonEndDate"),       date("PreSeasonBeginDate"),
            date("PreSeasonEndDate"),   date("GameSeasonBeginDate"), date("GameSeasonEndDate"),
            date("OffSeasonBeginDate"), date("OffSeasonEndDate")};
}

// The source fields a template keeps once for its single source and once
// for each of its rows; suffix is "" or the row's number.
ComponentRow sourceOf(const LoadedRow &row, const QString &suffix)
{
    // Read once, so that the dates missing from one source get the same day even when midnight
    // passes in between.
    const QDate today = Today();
    // Base "Source" gives ComponentSource for an empty suffix and ComponentSource3 for the suffix
    // "3". The stated return type forces a real QString, even where + yields a string builder that
    // refers to temporaries.
    const auto name = [&suffix](const char *base) -> QString {
        return QStringLiteral("Component") + QLatin1StringView(base) + suffix;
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
    // These three are asked for just with a row number. For the single source they keep the
    // defaults of ComponentRow, and takeSettings does not copy them.
    if (!suffix.isEmpty()) {
        source.RowActive = row.flag(name("RowActive"));
        source.RankIt = row.flag(name("RankIt"));
        source.Reverse = row.flag(name("Reverse"));
    }
    return source;
}

// Fills a component that Add has already given its description and ID. The readers used here and
// in sourceOf replace a Null with 0, false, an empty text or today, so a setting left empty does
// not end the program's load.
void takeSettings(ComponentClass &component, const LoadedRow &row)
{
    const auto name = [](const char *base) -> QString {
        return QStringLiteral("Component") + QLatin1StringView(base);
    };
    component.RecalcNeeded = row.flag(name("RecalcNeeded"));
    component.Mode = qint16(row.wholeOrZero(name("Mode")));
    // The single source goes through the same reader as the numbered rows, then is copied field by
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
    // Rows count from 1 up to and including RowLimit, in the column names as in Row(i). A larger
    // limit also needs the columns with the new numbers in the query.
    for (int i = 1; i <= ComponentClass::RowLimit; ++i)
        component.Row(i) = sourceOf(row, QString::number(i));
}

} // namespace

// m_subNodes is worked out once from the access level and handed to the Add calls of sports, logs,
// skills, workouts, rankings and components, so one load treats them alike.
ProgramLoader::ProgramLoader(const Database &db, ProgramQueries &rows, ProgressScope *progress,
                             int &value)
    : m_rows(rows), m_progress(progress), m_value(value),
      m_subNodes(Global().AccessLevel < AccessLevels::ViewMe)
{
    // Set up just when there is progress to show. The callback holds this, so the loader must stay
    // where it is for as long as m_statements may call it.
    if (m_progress)
        m_statements.emplace(db, [this] { keepShowing(false); });
}

void ProgramLoader::loadProgram(const LoadedRow &row)
{
    // Stays null until Add returns. When a Null description or ID raises before that, fail keeps
    // the error but has no program to mark.
    ProgramClass *program = nullptr;
    try {
        program = &Global().AllPrograms().Add(
            row.text(u"ProgramDescription"_s), qint16(row.wholeOrZero(u"ProgramType"_s)),
            row.whole(u"ProgramID"_s), row.flag(u"ProgramExpanded"_s));
        for (const LoadedRow &sport : m_rows.sports.childrenOf(program->ID))
            loadSport(*program, sport);
    } catch (const NumberedError &e) {
        // What was added before the error is not taken out here; the program is marked in m_failed
        // instead. Exceptions of other types pass on to the caller.
        fail(program, e);
    }
}

// Collects the programs that failed but keeps one error, the first: if two added programs fail,
// m_failed holds both and m_firstError stays with the earlier one.
void ProgramLoader::fail(const ProgramClass *program, const NumberedError &error)
{
    if (program)
        m_failed.insert(program);
    if (!m_firstError)
        m_firstError = error;
}

void ProgramLoader::loadSport(ProgramClass &program, const LoadedRow &row)
{
    // Six flags filled by position, so their order here must match the members of SportFlags.
    const SportFlags flags{row.flag(u"SportExpanded"_s),      row.flag(u"SportTemplatesExpanded"_s),
                           row.flag(u"SportLogsExpanded"_s),  row.flag(u"SportRankingsExpanded"_s),
                           row.flag(u"SportCardsExpanded"_s), row.flag(u"SportTeamsExpanded"_s)};
    // The sport is added before its children because they are found by its ID and go into its
    // collections. The reference has to stay good through all the calls below.
    SportClass &sport = program.Sports().Add(row.text(u"SportDescription"_s),
                                             row.whole(u"SportID"_s), flags, m_subNodes);
    sport.ThisSeason = seasonOf(row, QStringLiteral("SportThis"));
    sport.LastSeason = seasonOf(row, QStringLiteral("SportLast"));
    loadPositions(sport);
    loadLogs(sport);
    loadWorkouts(sport);
    loadRankings(sport);
    loadTeams(sport);
}

// Positions have no child rows here, so nothing is kept from Add. A Null description or ID still
// ends the whole program, not just this position.
void ProgramLoader::loadPositions(SportClass &sport)
{
    for (const LoadedRow &row : m_rows.positions.childrenOf(sport.ID))
        sport.Positions().Add(row.text(u"PositionDescription"_s), row.whole(u"PositionID"_s));
}

void ProgramLoader::loadLogs(SportClass &sport)
{
    for (const LoadedRow &row : m_rows.logs.childrenOf(sport.ID)) {
        LogClass &log = sport.Logs().Add(row.text(u"LogDescription"_s), row.whole(u"LogID"_s),
                                         row.flag(u"LogExpanded"_s), m_subNodes);
        // Skills are looked up by the log's ID, not the sport's, so a log without skills gets an
        // empty list and the loop does nothing.
        for (const LoadedRow &skillRow : m_rows.skills.childrenOf(log.ID)) {
            SkillClass &skill = log.Skills().Add(skillRow.text(u"SkillDescription"_s),
                                                 skillRow.whole(u"SkillID"_s), m_subNodes);
            // From here on a Null is accepted and becomes 0 or an empty list, unlike the skill's
            // description and ID above.
            skill.ImprovementDirection =
                qint16(skillRow.wholeOrZero(u"SkillImprovementDirection"_s));
            skill.LineColor = skillRow.wholeOrZero(u"SkillLineColor"_s);
            skill.TeamAvgLineColor = skillRow.wholeOrZero(u"SkillTeamAvgLineColor"_s);
            skill.PositionAvgLineColor = skillRow.wholeOrZero(u"SkillPositionAvgLineColor"_s);
            skill.setPositionList(skillRow.textOrEmpty(u"SkillPositionList"_s));
        }
    }
}

void ProgramLoader::loadWorkouts(SportClass &sport)
{
    for (const LoadedRow &row : m_rows.workouts.childrenOf(sport.ID)) {
        WorkoutCriteria criteria;
        // The columns count from 1 and the arrays from 0: i = 0 reads WorkoutSortBy1 and
        // WorkoutSelected1 into the first places.
        for (int i = 0; i < WorkoutCriteria::Count; ++i) {
            const QString n = QString::number(i + 1);
            criteria.SortBy[std::size_t(i)] = row.textOrEmpty(QStringLiteral("WorkoutSortBy") + n);
            criteria.Select[std::size_t(i)] =
                row.textOrEmpty(QStringLiteral("WorkoutSelected") + n);
        }
        // The criteria go in with Add, so they must be complete before the workout is made.
        WorkoutClass &workout = sport.Workouts().Add(
            row.text(u"WorkoutDescription"_s), row.whole(u"WorkoutID"_s), criteria, m_subNodes);
        // A page is handed on as a whole recordset with all its columns, so which of them are
        // needed is settled in AddStored and not here.
        for (const LoadedRow &pageRow : m_rows.pages.childrenOf(workout.ID))
            workout.Pages().AddStored(pageRow.recordset());
    }
}

// Goes two levels down, from the sport's rankings to the components of each ranking, which are
// found by the ranking's ID.
void ProgramLoader::loadRankings(SportClass &sport)
{
    for (const LoadedRow &row : m_rows.rankings.childrenOf(sport.ID)) {
        RankingClass &ranking =
            sport.Rankings().Add(row.text(u"RankingDescription"_s), row.whole(u"RankingID"_s),
                                 row.flag(u"RankingExpanded"_s), m_subNodes);
        for (const LoadedRow &componentRow : m_rows.components.childrenOf(ranking.ID)) {
            ComponentClass &component =
                ranking.Components().Add(componentRow.text(u"ComponentDescription"_s),
                                         componentRow.whole(u"ComponentID"_s), m_subNodes);
            // Works on the component already in the ranking, so an error raised here leaves it
            // there with part of its settings.
            takeSettings(component, componentRow);
        }
    }
}
