#pragma once

#include <QString>

#include <functional>

class Database;

// Writing whole database files without ever losing the file they replace: the
// new file is written beside the target and renamed over it in one step once
// it is complete.
namespace FileCopy {

// Runs `write` on a temporary path in the target's folder, then renames the
// result over the target. When `write` raises, or the rename fails, the
// temporary file is removed, the target stays as it was, and the error is
// raised again (NumberedError).
void writeThenReplace(const QString &target, const std::function<void(const QString &)> &write);

// A compacted copy of an open database. A target that is open in this
// program (the open file itself, say) is refused with FileInUse.
void writeCompacted(Database &db, const QString &target);
// A page-for-page copy of an open database; the same refusal.
void writeCopy(const Database &db, const QString &target);

} // namespace FileCopy
