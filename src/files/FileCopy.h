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

} // namespace FileCopy
