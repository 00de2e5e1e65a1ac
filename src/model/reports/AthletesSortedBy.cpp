#include "model/reports/AthletesSortedBy.h"

#include "common/ArraySorts.h"
#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/VariantArray.h"
#include "engine/Database.h"
#include "model/logs/HistorySeries.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/PositionClass.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/ReadingClass.h"
#include "model/reports/AthleteFields.h"
#include "model/reports/AthleteSelection.h"
#include "model/reports/AthleteSortKey.h"
#include "model/reports/SelectionCriterion.h"
#include "model/reports/WorkoutClass.h"

#include <QVariant>

#include <cmath>
#include <optional>

namespace {

struct Statement
{
    QString sql;
    QVariantList params;
};

// The link words that may join two criteria.
std::optional<QString> linkWord(const QString &stored)
{
    if (stored == QLatin1String("And"))
        return QStringLiteral(" AND ");
    if (stored == QLatin1String("Or"))
        return QStringLiteral(" OR ");
    return std::nullopt;
}

// The team's rows that pass the criteria, from the first criterion on up to
// the first empty one or the first without a link word to the next; "And"
// binds before "Or". Nothing when a criterion cannot be read (the user was
// told why).
std::optional<Statement> selectionStatement(const TeamClass &team, const WorkoutCriteria &criteria)
{
    Statement statement{QStringLiteral("SELECT * FROM Athletes WHERE AthleteTeamID = ?"),
                        {team.ID}};
    QString conditions;
    QString link;
    for (const QString &stored : criteria.Select) {
        if (stored.isEmpty())
            break;
        const SelectionDisplay display = SelectionToDisplay(stored);
        const SelectionCondition condition =
            BuildSelectionCriterion(display.field, display.comparison, display.value);
        if (!condition.refusal.isEmpty()) {
            Global().prompter().information(QStringLiteral("Athlete Selection"), condition.refusal);
            return std::nullopt;
        }
        conditions += link + condition.sql;
        statement.params += condition.params;
        const auto next = linkWord(display.link);
        if (!next)
            break;
        link = *next;
    }
    if (!conditions.isEmpty())
        statement.sql += QStringLiteral(" AND (") + conditions + QLatin1Char(')');
    statement.sql += QStringLiteral(" ORDER BY AthleteID");
    return statement;
}

// The value of the newest History row of the athlete for the log template, 0
// when there is none.
QVariant newestLogValue(const SkillClass &skill, int athleteID)
{
    const SkillHistory rows = skill.PullLogData({.PassedAthleteID = athleteID});
    return rows.isEmpty() ? QVariant(0) : QVariant(rows.last().HistoryValue);
}

// The athlete's value for one sort key.
QVariant sortValue(const AthleteSortKey &key, const Recordset &row, const AthleteClass &athlete,
                   const SportClass &sport)
{
    if (const auto name = AthleteFields::logTemplateName(key.field)) {
        const SkillClass *skill = sport.FindSkill(*name);
        return skill ? newestLogValue(*skill, athlete.ID) : QVariant();
    }
    if (const auto name = AthleteFields::rankingTemplateName(key.field)) {
        const ComponentClass *component = sport.FindComponent(*name);
        if (!component)
            return 0;
        const ReadingClass *reading = athlete.GetReading(component->ID);
        if (!reading)
            return {};
        if (std::abs(reading->TeamRank) == MissingDataMarker)
            return QStringLiteral("?");
        return reading->TeamRank;
    }
    // An athlete without a position sorts under the empty name.
    if (key.field == QLatin1String("AthletePositionID"))
        return athlete.Position ? athlete.Position->Description : QString();
    return row.hasColumn(key.field) ? row.value(key.field) : QVariant();
}

} // namespace

QList<AthleteClass *> AthletesSortedBy(const TeamClass &team, const WorkoutCriteria &criteria)
{
    if (team.Athletes().Count() == 0)
        return {};
    const std::optional<Statement> statement = selectionStatement(team, criteria);
    if (!statement)
        return {};
    Recordset rows = Global().CurrentDatabase->openRecordset(statement->sql, statement->params);

    std::array<AthleteSortKey, WorkoutCriteria::Count> keys;
    std::array<int, 5> keyColumns{};
    std::array<int, 5> orders{};
    for (int k = 0; k < WorkoutCriteria::Count; ++k) {
        if (criteria.SortBy[std::size_t(k)].isEmpty())
            continue;
        keys[std::size_t(k)] = AthleteSortKey::parse(criteria.SortBy[std::size_t(k)]);
        keyColumns[std::size_t(k)] = k + 2;
        orders[std::size_t(k)] =
            keys[std::size_t(k)].descending() ? SortOrder::Descending : SortOrder::Ascending;
    }

    // The rows stand in ascending ID, one per athlete; an athlete the team
    // does not hold is passed over.
    struct Selected
    {
        AthleteClass *athlete;
        qsizetype row;
    };
    QList<Selected> selected;
    for (qsizetype row = 0; row < rows.recordCount(); ++row) {
        const int id = rows.rowAt(row).value(QStringLiteral("AthleteID")).toInt();
        if (AthleteClass *athlete = team.Athletes().Item(QStringLiteral("AT%1").arg(id)))
            selected.append({athlete, row});
    }
    if (selected.isEmpty())
        return {};

    // Column 1 the athlete's ID, columns 2 to 6 the values of keys 1 to 5.
    VariantArray table(int(selected.size()), 1 + WorkoutCriteria::Count);
    for (int i = 0; i < selected.size(); ++i) {
        const AthleteClass &athlete = *selected.at(i).athlete;
        const Recordset row = rows.rowAt(selected.at(i).row);
        table.at(i + 1, 1) = athlete.ID;
        for (int k = 0; k < WorkoutCriteria::Count && keyColumns[std::size_t(k)] != 0; ++k)
            table.at(i + 1, k + 2) = sortValue(keys[std::size_t(k)], row, athlete, *team.Sport);
    }
    if (keyColumns[0] != 0)
        SortArrayByKeys(table, keyColumns, orders);

    QList<AthleteClass *> sorted;
    sorted.reserve(selected.size());
    for (int i = 1; i <= table.rowUpper(); ++i)
        sorted.append(team.Athletes().Item(QStringLiteral("AT%1").arg(table.at(i, 1).toInt())));
    return sorted;
}
