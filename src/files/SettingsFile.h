#pragma once

#include <QString>

// The workstation's settings file "VL.ini": the recent files, the last file
// used, the backup folders confirmed on this workstation and the master
// password's hash, all in the section "Vantrel". Values are read whole,
// however long; the file is readable by its owner only.
namespace SettingsFile {

QString path();
// One key of the section; false when the file could not be read or written.
bool read(const QString &key, QString &value);
bool write(const QString &key, const QString &value);

} // namespace SettingsFile
