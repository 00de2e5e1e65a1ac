#pragma once

#include <QString>

#include <optional>

struct sqlite3;

// The next numbers of autonumber tables, as a repair carries them into the
// rebuilt file.
namespace Autonumbers {

// Sets a table's next number to `next` unless it stands higher already.
void set(sqlite3 *db, const QString &table, qint64 next, const QString &source);
// Whether a table's numbering may give again a number a lost or deleted row
// had: its stored number could not be read (`stored` empty; a table that never
// had a row has none in a sound file, `allRead` tells whether the stored
// numbers were all read), or lies below `highest`, the highest key known.
bool numberingLost(std::optional<qint64> stored, bool allRead, qint64 highest);

} // namespace Autonumbers
