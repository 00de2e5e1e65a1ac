/*
 * Keeps the table hierarchy as one constant list, built on first use, and answers lookups from it.
 * Name lookups return pointers into that list, and a table's place is worked out from its address
 * there, so both rely on the list never changing or moving.
 */
#include "exchange/ExportTables.h"

#include <QHash>

namespace ExportTables {

const QList<Table> &all()
{
    static const QList<Table> tables = [] {
        const auto t = [](const char *name, const char *id, const char *parentColumn,
                          const char *parentTable) {
            return Table{QLatin1String(name), QLatin1String(id), QLatin1String(parentColumn),
                         QLatin1String(parentTable)};
        };
        // Each parent stands before its children, and the order fixes both the index of a table
        // and the order of its siblings.
        return QList<Table>{
            t("Programs", "ProgramID", "", ""),
            t("Bars", "BarID", "BarProgramID", "Programs"),
            t("Sports", "SportID", "SportProgramID", "Programs"),
            t("Positions", "PositionID", "PositionSportID", "Sports"),
            t("Workouts", "WorkoutID", "WorkoutSportID", "Sports"),
            t("Pages", "PageID", "PageWorkoutID", "Workouts"),
            t("Logs", "LogID", "LogSportID", "Sports"),
            t("Skills", "SkillID", "SkillLogID", "Logs"),
            t("Rankings", "RankingID", "RankingSportID", "Sports"),
            t("Components", "ComponentID", "ComponentRankingID", "Rankings"),
            t("Teams", "TeamID", "TeamSportID", "Sports"),
            t("Athletes", "AthleteID", "AthleteTeamID", "Teams"),
            t("Cards", "CardID", "CardAthleteID", "Athletes"),
            t("Books", "BookID", "BookAthleteID", "Athletes"),
            t("Sheets", "SheetID", "SheetBookID", "Books"),
            t("History", "HistoryID", "HistorySheetID", "Sheets"),
            t("Measures", "MeasureID", "MeasureAthleteID", "Athletes"),
            t("Readings", "ReadingID", "ReadingMeasureID", "Measures"),
        };
    }();
    return tables;
}

const Table *find(const QString &name)
{
    static const QHash<QString, const Table *> byName = [] {
        QHash<QString, const Table *> tables;
        // Iterating by reference matters: the address stored must be that of the list's own
        // element, not of a loop copy.
        for (const Table &table : all())
            tables.insert(table.name, &table);
        return tables;
    }();
    // An unknown name, or one in different case, gives a null pointer.
    return byName.value(name);
}

int indexOf(const Table &table)
{
    // Pointer subtraction, so the argument must be an element of all() itself, never a copy;
    // Sports gives 2.
    return int(&table - all().constData());
}

QStringList childrenOf(const QString &table)
{
    QStringList children;
    // "Athletes" yields Cards, Books, Measures; an empty name yields Programs, whose parent is
    // empty.
    for (const Table &child : all())
        if (child.parentTable == table)
            children.append(child.name);
    return children;
}

} // namespace ExportTables
