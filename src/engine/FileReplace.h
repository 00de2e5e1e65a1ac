#pragma once

#include <QString>

// File steps the engine shares: temporary names beside a file and replacing a
// file in one atomic rename.
namespace FileReplace {

// A path in the same folder as `path` that does not exist yet.
QString siblingTempPath(const QString &path, const QString &tag);
// Renames `from` over `to` atomically, giving it `to`'s permissions when `to`
// exists (owner-only otherwise). Raises CannotWrite on failure.
void replace(const QString &from, const QString &to);
// Gives a newly written file owner-only permissions.
void makeOwnerOnly(const QString &path);

} // namespace FileReplace
