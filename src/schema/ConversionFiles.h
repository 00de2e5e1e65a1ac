#pragma once

#include <QString>

// File handling of a conversion. Failures raise NumberedError with the
// engine's file numbers (CannotWrite, FileInUse).
namespace ConversionFiles {

// The safety copy's path beside the source: "_save" before the first "." of the
// file name ("team.2004.mdb" gives "team_save.2004.mdb"), then "_save1",
// "_save2" and so on while that name is taken. A name without "." gets "_save"
// at its end.
QString safetyCopyPath(const QString &source);
// Copies a closed file to a new path; the copy keeps the source's permissions.
void copyFile(const QString &source, const QString &destination);
// Puts the contents of `from` in place of `target` through a temporary file in
// the target's folder and an atomic rename, keeping the target's permissions.
// A target that is read-only or open in this program is left alone.
void replaceFile(const QString &from, const QString &target);

} // namespace ConversionFiles
