#pragma once

// Counts the writes SQLite makes to files in this process (writes, syncs,
// truncations, deletions) and kills the process with SIGKILL at a chosen
// one: a crash at a reproducible moment inside a file operation. Works as
// SQLite's default file layer in front of the system's own.
namespace KillAfterWrites {

// Installs the layer before any file is opened; `killAt` 0 only counts.
void install(long killAt);
long count();

} // namespace KillAfterWrites
