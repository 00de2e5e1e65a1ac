/*
 * Splits a list of sheet IDs into groups of at most 500 and passes each group's SQL and values to
 * run: 1200 IDs give calls with 500, 500 and 200, and an empty list gives none. Results are not
 * merged, so an ORDER BY or an aggregate in the statement covers one group only.
 */
#include "model/logs/SheetGroups.h"

#include <QStringList>

#include <algorithm>

void ForEachSheetGroup(
    const QList<int> &sheetIDs, const std::function<QString(const QString &sheets)> &statement,
    const QVariantList &params,
    const std::function<void(const QString &sql, const QVariantList &bound)> &run)
{
    constexpr qsizetype Group = 500;
    for (qsizetype first = 0; first < sheetIDs.size(); first += Group) {
        const qsizetype count = std::min(Group, sheetIDs.size() - first);
        QVariantList bound;
        bound.reserve(count + params.size());
        for (qsizetype i = first; i < first + count; ++i)
            bound.append(sheetIDs.at(i));
        // Values are bound by position, so the statement must place the sheet condition before its
        // other placeholders.
        bound += params;
        const QString sheets = QStringLiteral("HistorySheetID IN (") +
                               QStringList(count, QStringLiteral("?")).join(u',') +
                               QLatin1Char(')');
        run(statement(sheets), bound);
    }
}
