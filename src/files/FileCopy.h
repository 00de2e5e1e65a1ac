#pragma once

#include <QString>

#include <functional>

// Writing whole database files without ever losing the file they replace: the
// new file is written beside the target and renamed over it in one step once
// it is complete.
namespace FileCopy {

// Runs `write` on a temporary path in the target's folder, then renames the
// result over the target. `write` makes the file there, owner-only. When
// `write` raises, or the rename fails, the temporary file is removed, the
// target stays as it was, and the error is raised again (NumberedError).
void writeThenReplace(const QString &target, const std::function<void(const QString &)> &write);

// Runs `write`, which writes a whole file at `target`, a place the user chose
// (through a temporary file beside it, or beside the file it leads to when it
// is a link, see TempFile). What a killed write to that target left there is
// cleared away first. While `write` runs, a note in the data folder names the
// file, so that the next start clears away what this write leaves should it
// be killed (removeAbandoned()). A link that leads nowhere (RealFilePath)
// raises CannotWrite before anything is written.
void writeChosenFile(const QString &target, const std::function<void()> &write);

// Clears away what killed writes of chosen files left beside their targets,
// by the notes in the data folder that no running write holds.
void removeAbandoned();

} // namespace FileCopy
