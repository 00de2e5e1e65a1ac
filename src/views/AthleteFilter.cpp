#include "views/AthleteFilter.h"

#include "engine/Database.h"
#include "engine/Recordset.h"

namespace AthleteFilter {

QList<AthleteFilterItem> fixedItems()
{
    return {{QStringLiteral("All Athletes"), AllAthletes},
            {QStringLiteral("Unassigned Athletes"), UnassignedAthletes},
            {QStringLiteral("Athletes With Flagged Data"), FlaggedData}};
}

QList<AthleteFilterItem> items(Database &db, int sportID)
{
    QList<AthleteFilterItem> list = fixedItems();
    Recordset rs =
        db.openRecordset(QStringLiteral("SELECT PositionID, PositionDescription FROM Positions "
                                        "WHERE PositionSportID = ? ORDER BY PositionDescription"),
                         {sportID});
    for (; !rs.eof(); rs.moveNext())
        list.append({rs.value(1).toString(), rs.value(0).toInt()});
    return list;
}

} // namespace AthleteFilter
