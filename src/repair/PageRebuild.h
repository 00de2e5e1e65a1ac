#pragma once

#include "engine/TableDef.h"
#include "repair/RepairReport.h"

#include <QList>
#include <QString>

class ProgressSink;

// What RepairWithExpectedTables did.
struct ExpectedTablesRepair
{
    RepairReport report;
    // SQLite could not read the file's table definitions whole (one is lost,
    // damaged, or cannot be reached): its tables were made afresh as the
    // program expects them, with the rows their pages held.
    bool tablesMadeAnew = false;
    // Rows found that could not be told to be any one table's: not saved.
    qint64 unidentifiedRows = 0;
};

// The repair's entry: what repairs a file calls it alone.
//
// RepairDatabase, which must end in a file that holds every expected table,
// and where that fails on a damaged file for any reason (its table
// definitions do not read or do not parse, its rows break its own keys, its
// password's page or hash is damaged, it is cut short), a rebuild of the file
// from its pages (PageSalvage): every expected table made afresh, with the
// rows its pages still hold, its autonumber going on above every key found,
// and the database password, stored again from `password` where the file's
// own hash is lost or damaged. The report lists as lost the rows that could
// not be read and, as an unknown number, every table whose pages may not all
// have been found (a table whose definition was lost among them). As with
// every repair, the new file replaces the damaged one atomically and the
// damaged one is kept beside it. Raises NotValidPassword when the file's
// stored hash reads whole and the password does not match it, and Damaged,
// leaving the file as it was, when no row can be saved; a file in use,
// missing or not a Vantrel database is refused as RepairDatabase refuses it.
// With a progress sink, the tables rebuilt are counted under the caller's
// caption.
ExpectedTablesRepair RepairWithExpectedTables(const QString &path, const QString &password,
                                              const QList<TableDef> &expected,
                                              ProgressSink *progress = nullptr);
