#include "engine/RawConnection.h"

#include "engine/SqliteStatement.h"

#include <QFile>

#include <sqlite3.h>

int RawConnection::open(const QString &path, int flags, sqlite3 **db)
{
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), db, flags, nullptr);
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

QVariant RawConnection::scalar(sqlite3 *db, const QString &sql, const QString &source,
                               const QVariantList &params)
{
    SqliteStatement st(db, sql, source);
    st.bind(params);
    return st.step() ? st.value(0) : QVariant();
}

HandleGuard::~HandleGuard()
{
    sqlite3_close(db);
}
