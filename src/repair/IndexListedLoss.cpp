#include "repair/IndexListedLoss.h"

#include "common/NumberedError.h"
#include "engine/RawConnection.h"
#include "engine/SqliteStatement.h"
#include "repair/IndexEntries.h"

#include <sqlite3.h>

#include <algorithm>

namespace {

const QString Source = QStringLiteral("DBEngine.RepairDatabase");

} // namespace

std::optional<qint64> IndexListedLoss::rowsLost(const QString &damaged, const QString &table,
                                                QList<qint64> copied, qint64 highestKey)
{
    HandleGuard file;
    if (RawConnection::open(damaged, SQLITE_OPEN_READONLY, &file.db) != SQLITE_OK)
        return std::nullopt;
    try {
        QStringList indexes;
        SqliteStatement listed(file.db,
                               QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                              "'index' AND tbl_name = ?1 AND (sql IS NULL OR "
                                              "sql NOT LIKE '% WHERE %')"),
                               Source);
        listed.bind({table});
        while (listed.step())
            indexes.append(listed.value(0).toString());
        const QList<qint64> every =
            IndexEntries(file.db, table, indexes, highestKey).listedByEvery();
        if (every.isEmpty())
            return std::nullopt;
        std::sort(copied.begin(), copied.end());
        return std::count_if(every.cbegin(), every.cend(), [&copied](qint64 key) {
            return !std::binary_search(copied.cbegin(), copied.cend(), key);
        });
    } catch (const NumberedError &) {
        return std::nullopt; // the definitions or the indexes do not read
    }
}
