#pragma once

#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

// Counts the writes SQLite makes to files in this process (writes, syncs,
// truncations, deletions; reads too when asked) and kills the process with SIGKILL at a chosen
// one: a crash at a reproducible moment inside a file operation. Or it fails
// a chosen one with an I/O error, as a full or failing disk would. Works as
// SQLite's default file layer in front of the system's own.
namespace KillAfterWrites {

// Installs the layer before any file is opened; `killAt` 0 only counts.
void install(long killAt);
// Counts afresh from now, killing at the `killAt`th write (0: never); with
// `reads`, reads of files count as writes do, for operations that read the
// database while they write another file.
void restart(long killAt, bool reads = false);
// Counts afresh from now, failing the `failAt`th write with an I/O error
// (0: none); the writes after it go through.
void failOnce(long failAt);
long count();
// From now on, every read of the file at `path` (as SQLite names it) that
// touches the `length` bytes from `from` fails with an I/O error, as a
// failing sector's do; its other bytes read. A length of 0 ends it. Files
// open already keep reading.
void failReadsOf(const QString &path, qint64 from, qint64 length);

// Runs the operation with its `failAt`th write failing with an I/O error, the
// writes after it going through; returns the writes it made, which reach
// `failAt` when the failure did happen.
long failingAt(long failAt, const std::function<void()> &operation);
// For a `_data()` table over the write that fails: the column "failing" and a
// row "write N" for each write number, then each named row.
void addFailingWrites(std::initializer_list<long> writes,
                      std::initializer_list<std::pair<const char *, long>> named = {});

} // namespace KillAfterWrites
