/*
 * Counts the open guards of each connection and runs BEGIN and COMMIT for them as reads and writes
 * come in. enter only counts; the first beforeRead after it runs BEGIN. beforeWrite commits but
 * keeps the count, so a later read can begin again. One mutex guards the table for all
 * connections, and is held while those statements run.
 */
#include "engine/ReadLock.h"

#include "engine/RawConnection.h"

#include <QHash>
#include <QMutex>

#include <sqlite3.h>

namespace {

struct State
{
    int guards = 0;
    bool open = false; // BEGIN run, COMMIT not yet
};

struct States
{
    QMutex mutex;
    QHash<sqlite3 *, State> byConnection;
};

// Never destroyed: a connection may close in the destructor of the
// program-wide state, after other static objects are gone.
States &states()
{
    static auto *s = new States;
    return *s;
}

void end(sqlite3 *db, State &state)
{
    if (!state.open)
        return;
    state.open = false;
    RawConnection::run(db, QStringLiteral("COMMIT"), QStringLiteral("Database.CommitTrans"));
}

} // namespace

namespace ReadLock {

void enter(sqlite3 *db)
{
    States &s = states();
    const QMutexLocker lock(&s.mutex);
    ++s.byConnection[db].guards;
}

void leave(sqlite3 *db) noexcept
{
    States &s = states();
    const QMutexLocker lock(&s.mutex);
    const auto found = s.byConnection.find(db);
    // With two nested guards the first leave takes the count from 2 to 1 and returns; the second
    // reaches 0 and goes on.
    if (found == s.byConnection.end() || --found->guards > 0)
        return;
    // Copied first, because erase invalidates the iterator.
    State state = *found;
    s.byConnection.erase(found);
    try {
        end(db, state);
    } catch (...) {
        // A read transaction keeps nothing: whatever failed, it ends.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void beforeRead(sqlite3 *db, int writeDepth)
{
    States &s = states();
    const QMutexLocker lock(&s.mutex);
    if (s.byConnection.isEmpty() || writeDepth > 0)
        return;
    const auto found = s.byConnection.find(db);
    // With autocommit off a transaction is already open, and SQLite refuses a BEGIN inside
    // another.
    if (found == s.byConnection.end() || found->open || !sqlite3_get_autocommit(db))
        return;
    RawConnection::run(db, QStringLiteral("BEGIN"), QStringLiteral("Database.BeginTrans"));
    // Set only after BEGIN succeeded, so that a throw leaves nothing to commit.
    found->open = true;
}

void beforeWrite(sqlite3 *db)
{
    States &s = states();
    const QMutexLocker lock(&s.mutex);
    if (s.byConnection.isEmpty())
        return;
    const auto found = s.byConnection.find(db);
    if (found != s.byConnection.end())
        end(db, *found);
}

void forget(sqlite3 *db) noexcept
{
    States &s = states();
    const QMutexLocker lock(&s.mutex);
    // For an unknown connection take gives a default State, whose open is false, so end does
    // nothing.
    State state = s.byConnection.take(db);
    try {
        end(db, state);
    } catch (...) {
    }
}

} // namespace ReadLock
