#include "engine/FileRecognition.h"

#include "engine/RawConnection.h"

bool FileRecognition::isVantrelFile(sqlite3 *db, const QString &source)
{
    const int id =
        RawConnection::scalar(db, QStringLiteral("PRAGMA application_id"), source).toInt();
    const int olderFileTables =
        RawConnection::scalar(
            db,
            QStringLiteral(
                "SELECT count(DISTINCT lower(name)) FROM sqlite_master WHERE type='table' "
                "AND lower(name) IN ('config', 'programs', 'sports', 'teams', "
                "'athletes')"),
            source)
            .toInt();
    if (id == ApplicationId)
        return true;
    return id == 0 && olderFileTables == 5;
}
