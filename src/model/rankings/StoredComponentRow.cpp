/*
 * Builds a template row from the numbered columns of a Components record, joining prefix, field
 * name and row number: for row 3, RowActive is read from ComponentRowActive3.
 */
#include "model/rankings/StoredComponentRow.h"

#include "model/organisation/RowValues.h"

ComponentRow ReadComponentRow(const Recordset &rs, int n)
{
    using namespace RowValues;
    const QString i = QString::number(n);
    const auto c = [&i](const char *name) -> QString {
        return QStringLiteral("Component") + QLatin1StringView(name) + i;
    };
    // SourceParentID and SourceChildID are not set here and keep their defaults. TheDate comes
    // from ComponentDate followed by the row number.
    return {.RowActive = flag(rs, c("RowActive")),
            .Source = whole(rs, c("Source")),
            .SourceType = whole(rs, c("SourceType")),
            .TimeFrame = whole(rs, c("TimeFrame")),
            .TheDate = date(rs, c("Date")),
            .BeginDate = date(rs, c("BeginDate")),
            .EndDate = date(rs, c("EndDate")),
            .PreviousType = whole(rs, c("PreviousType")),
            .PreviousValue = number(rs, c("PreviousValue")),
            .RankIt = flag(rs, c("RankIt")),
            .Reverse = flag(rs, c("Reverse"))};
}
