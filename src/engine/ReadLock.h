#pragma once

struct sqlite3;

// The read transactions of each connection that ReadTransaction guards ask
// for: how many guards are open, and whether their BEGIN is. The connection
// calls in before each read and each write.
namespace ReadLock {

// A guard begins or ends; when the last one ends, so does the transaction.
void enter(sqlite3 *db);
void leave(sqlite3 *db) noexcept;

// Before a read: begins the read transaction when a guard is open, no write
// transaction is (writeDepth 0) and none has begun yet.
void beforeRead(sqlite3 *db, int writeDepth);
// Before a write: ends an open read transaction, so that the write commits as
// it would without one; the next read begins it again.
void beforeWrite(sqlite3 *db);
// The connection closes: ends its read transaction and forgets it.
void forget(sqlite3 *db) noexcept;

} // namespace ReadLock
