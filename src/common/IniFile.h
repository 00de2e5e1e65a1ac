#pragma once

#include <QString>

// One key of a settings file in INI format. Neither call throws: an error
// inside gives false.

// Reads section/key into value. A missing file, section or key reads as true
// and "". On an error (an unreadable or malformed file) returns false and
// leaves value as it was. Values are read whole, however long.
bool ReadIniValue(const QString &path, const QString &section, const QString &key, QString &value);

// Writes section/key, creating the file and the section when missing; an empty
// value is written as an empty entry. True when the file was written.
bool WriteIniValue(const QString &path, const QString &section, const QString &key,
                   const QString &value);
