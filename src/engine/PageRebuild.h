#pragma once

#include "engine/RepairReport.h"
#include "engine/TableDef.h"

#include <QList>
#include <QString>

// What RepairWithExpectedTables did.
struct ExpectedTablesRepair
{
    RepairReport report;
    // The file's table definitions could not be read: its tables were made
    // afresh as the program expects them, with the rows their pages held.
    bool tablesMadeAnew = false;
    // Rows found that could not be told to be any one table's: not saved.
    qint64 unidentifiedRows = 0;
};

// Database::repair, which refuses as Damaged a file whose table definitions
// SQLite cannot read; such a file is rebuilt here from its pages instead
// (PageSalvage): every expected table made afresh, with the rows its pages
// still hold, its autonumber going on above every key found, and the database
// password. The report lists as lost the rows that could not be read and, as
// an unknown number, every table whose pages may not all have been found. As
// with every repair, the new file replaces the damaged one atomically and the
// damaged one is kept beside it. Raises NotValidPassword when the stored
// password is found and the password does not match it, and Damaged, leaving
// the file as it was, when no row can be saved.
ExpectedTablesRepair RepairWithExpectedTables(const QString &path, const QString &password,
                                              const QList<TableDef> &expected);
