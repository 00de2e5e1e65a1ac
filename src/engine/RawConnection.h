#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <utility>

struct sqlite3;
struct sqlite3_stmt;

// Steps on a plain SQLite connection that the engine's own code shares: the
// connection behind a Database, and the extra ones that copies and rebuilds
// write through. Errors are raised as by SqliteStatement.
namespace RawConnection {

// Opens a connection, which overwrites what it deletes (secure delete); on
// failure returns SQLite's code and leaves *db null.
int open(const QString &path, int flags, sqlite3 **db);
// Runs one statement to its end.
void run(sqlite3 *db, const QString &sql, const QString &source, const QVariantList &params = {});
// Prepares one statement; the caller finalizes it.
sqlite3_stmt *prepare(sqlite3 *db, const QString &sql, const QString &source);
// The first column of the first row, or an invalid QVariant when there is none.
QVariant scalar(sqlite3 *db, const QString &sql, const QString &source,
                const QVariantList &params = {});

} // namespace RawConnection

// Closes a raw connection unless it was released into other hands.
struct HandleGuard
{
    sqlite3 *db = nullptr;
    HandleGuard() = default;
    HandleGuard(const HandleGuard &) = delete;
    HandleGuard &operator=(const HandleGuard &) = delete;
    ~HandleGuard();
    sqlite3 *release() { return std::exchange(db, nullptr); }
};
