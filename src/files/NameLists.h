#pragma once

#include <QStringList>

class QIODevice;
class QString;

// The sample names from which the athlete dialog's test fill draws a name:
// "lastnames.txt" and "firstnames.txt", plain text read as delimited fields.
namespace NameLists {

inline constexpr int MaxNames = 200;

// The names of a list, in file order. A comma ends a name as a line end
// does; a name written between double quotes is taken without them (and may
// hold commas). Blanks around a name are dropped, empty names skipped, and
// names after the 200th read and dropped.
QStringList read(QIODevice &device);

// Fills the program-wide LastNames and FirstNames from the two files. A file
// that cannot be opened leaves its list as it was, without a message.
void load(const QString &lastNamesPath, const QString &firstNamesPath);

} // namespace NameLists
