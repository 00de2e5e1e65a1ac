#pragma once

#include <QString>
#include <QStringList>

class ProgressSink;

// File steps the engine shares: making owner-only files, copying a file's
// bytes, replacing a file in one atomic rename, and naming kept copies.
// Failures raise NumberedError (CannotWrite, ObjectExists).
namespace FileReplace {

// Makes a new, empty file, owner-only from the moment it exists; a file that
// exists already is refused (ObjectExists).
void createOwnerOnly(const QString &path);
// Gives a file owner-only permissions.
void makeOwnerOnly(const QString &path);
// Copies the bytes of a file that nobody writes meanwhile into an existing file.
// With a progress sink, the megabytes copied are counted under the caption of
// the caller's step.
void copyContents(const QString &from, const QString &to, ProgressSink *progress = nullptr);
// Renames `from` over `to` atomically once `from` is safely on the disk, giving
// it `to`'s permissions when `to` exists (owner-only otherwise). With a
// progress sink, a step that counts nothing is given again while `from` goes
// to the disk.
void replace(const QString &from, const QString &to, ProgressSink *progress = nullptr);
// A free name beside `path` for a copy of it: `suffix` before the first "." of
// the file name ("team.2004.mdb" and "_save" give "team_save.2004.mdb"), or at
// its end when it has none; while that name is taken, the suffix followed by 1,
// 2, and so on.
QString numberedCopyName(const QString &path, const QString &suffix);
// The names of that series that are taken, in order, up to the first free one.
QStringList numberedCopies(const QString &path, const QString &suffix);

} // namespace FileReplace
