#pragma once

#include <QString>

// The workstation's settings file "VL.ini": the recent files, the last file
// used and the backup folders confirmed on this workstation, all in the
// section "Vantrel". Values are read whole, however long.
namespace SettingsFile {

QString path();
// One key of the section; false when the file could not be read or written.
bool read(const QString &key, QString &value);
bool write(const QString &key, const QString &value);

} // namespace SettingsFile
