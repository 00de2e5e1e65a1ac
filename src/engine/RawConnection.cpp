/*
 * Wraps the basic steps on a plain SQLite handle: opening, running, preparing and closing. run and
 * scalar let a local SqliteStatement own the statement, while prepare hands over a bare one.
 */
#include "engine/RawConnection.h"

#include "engine/SqliteStatement.h"

#include <QFile>

#include <sqlite3.h>

int RawConnection::open(const QString &path, int flags, sqlite3 **db)
{
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), db, flags, nullptr);
    // What is deleted is overwritten, so that no repair can bring it back.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(*db, "PRAGMA secure_delete=ON", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(*db);
        *db = nullptr;
    }
    return rc;
}

void RawConnection::run(sqlite3 *db, const QString &sql, const QString &source,
                        const QVariantList &params)
{
    SqliteStatement st(db, sql, source);
    st.bind(params);
    while (st.step()) {
    }
}

sqlite3_stmt *RawConnection::prepare(sqlite3 *db, const QString &sql, const QString &source)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *st = nullptr;
    // With no tail pointer asked for, any text after the first statement is ignored.
    if (const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &st, nullptr);
        rc != SQLITE_OK) {
        sqlite3_finalize(st);
        throwSqliteError(db, rc, source);
    }
    return st;
}

QVariant RawConnection::scalar(sqlite3 *db, const QString &sql, const QString &source,
                               const QVariantList &params)
{
    SqliteStatement st(db, sql, source);
    st.bind(params);
    return st.step() ? st.value(0) : QVariant();
}

HandleGuard::~HandleGuard()
{
    // After release() db is null, which sqlite3_close accepts as a no-op.
    sqlite3_close(db);
}
