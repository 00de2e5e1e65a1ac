#pragma once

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

} // namespace KillAfterWrites
