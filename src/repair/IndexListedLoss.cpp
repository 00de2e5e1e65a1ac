/*
 * Counts the keys that the table's indexes agree on and the copy lacks: the index names come from
 * sqlite_master, IndexEntries reads the indexes, and each key of listedByEvery() is looked up in
 * the sorted copied keys.
 */
#include "repair/IndexListedLoss.h"

#include "common/NumberedError.h"
#include "engine/SqliteStatement.h"
#include "repair/IndexEntries.h"

#include <algorithm>

namespace {

const QString Source = QStringLiteral("DBEngine.RepairDatabase");

} // namespace

std::optional<qint64> IndexListedLoss::rowsLost(sqlite3 *damaged, const QString &table,
                                                QList<qint64> copied, qint64 highestKey)
{
    if (!damaged)
        return std::nullopt;
    try {
        QStringList indexes;
        // A partial index lacks keys by design. Automatic indexes have a null sql, which NOT LIKE
        // alone would drop.
        SqliteStatement listed(damaged,
                               QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                              "'index' AND tbl_name = ?1 AND (sql IS NULL OR "
                                              "sql NOT LIKE '% WHERE %')"),
                               Source);
        listed.bind({table});
        while (listed.step())
            indexes.append(listed.value(0).toString());
        const QList<qint64> every =
            IndexEntries(damaged, table, indexes, highestKey).listedByEvery();
        // Returns nothing rather than 0, which would say that keys were compared and none was
        // lost.
        if (every.isEmpty())
            return std::nullopt;
        std::sort(copied.begin(), copied.end());
        // With 1, 2, 3 and 5 listed and 5, 1 and 2 copied, this gives 1, for key 3.
        return std::count_if(every.cbegin(), every.cend(), [&copied](qint64 key) {
            return !std::binary_search(copied.cbegin(), copied.cend(), key);
        });
    } catch (const NumberedError &) {
        return std::nullopt; // the definitions or the indexes do not read
    }
}
