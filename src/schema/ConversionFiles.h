#pragma once

#include <QString>

#include <memory>

class Database;
class ProgressSink;

// File handling of a conversion. Every file it writes is owner-only from the
// moment it exists; given a progress sink, a copy counts the megabytes it has
// copied. Failures raise NumberedError with the engine's file
// numbers (CannotWrite, FileInUse, ReadOnly).
namespace ConversionFiles {

// The safety copy's path beside the source: "_save" before the first "." of the
// file name ("team.2004.mdb" gives "team_save.2004.mdb"), then "_save1",
// "_save2" and so on while that name is taken. A name without "." gets "_save"
// at its end.
QString safetyCopyPath(const QString &source);
// Writes the safety copy of a closed file under safetyCopyPath() and returns
// its path. A safety copy that holds the file as it is (one a conversion cut
// short left) serves instead, so that retries do not pile up copies.
QString makeSafetyCopy(const QString &source, ProgressSink *progress = nullptr);
// Copies a closed file to a new path.
void copyFile(const QString &source, const QString &destination, ProgressSink *progress = nullptr);
// Refuses (ReadOnly) a file that could not be replaced by its converted
// version: a read-only file, or one in a folder that cannot be written. A
// symbolic link stands for the file it points to.
void requireWritable(const QString &source);
// Puts the contents of `from` in place of `target` through a temporary file in
// the target's folder and an atomic rename, keeping the target's permissions.
// A target that is read-only or open in this program is left alone.
void replaceFile(const QString &from, const QString &target, ProgressSink *progress = nullptr);
// Opens a file, retrying once with the database password when it asks for
// one; `protectedFile` tells whether the retry was needed.
std::unique_ptr<Database> openWithPasswordRetry(const QString &path, bool exclusive,
                                                bool &protectedFile);

} // namespace ConversionFiles
