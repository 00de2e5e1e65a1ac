/*
 * Knows the engine's files by the application id in the SQLite header, read either through an open
 * connection or straight from the file's bytes. Only the way through a connection can also accept
 * an unmarked file, by its tables.
 */
#include "engine/FileRecognition.h"

#include "engine/RawConnection.h"

#include <QFile>
#include <QtEndian>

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
    // An id other than 0 belongs to another program, so such a file is refused even when it holds
    // all five tables.
    return id == 0 && olderFileTables == 5;
}

bool FileRecognition::hasVantrelHeader(const QString &path)
{
    // The SQLite header's magic text, and its application id at byte 68.
    static const QByteArray Magic("SQLite format 3\0", 16);
    constexpr qsizetype IdOffset = 68;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(IdOffset + 4);
    // The size is tested first, so a file under 72 bytes never has its id read from beyond its
    // end. SQLite stores header numbers big-endian.
    return header.size() == IdOffset + 4 && header.startsWith(Magic) &&
           qFromBigEndian<qint32>(header.constData() + IdOffset) == ApplicationId;
}
