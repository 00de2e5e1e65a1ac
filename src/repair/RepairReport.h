#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Rows of one table that a repair could not read, and so could not save.
struct LostRows
{
    QString table;
    // How many: exact where an index of the table told which rows it held;
    // -1, an unknown number, where none could.
    qint64 rows = 0;
};

// Rows of one table kept as the table held them that an index of the damaged
// file listed otherwise: nothing tells which was right, so the user checks them.
struct RowsToCheck
{
    QString table;
    qint64 rows = 0;
};

// Rows read from a damaged file's pages that fit several tables alike, and
// so could not be saved in any.
struct UndecidedRows
{
    qint64 rows = 0;
    QStringList tables; // the names of the tables they fit
};

// What a repair did.
struct RepairReport
{
    bool rebuilt = false; // false: the file was sound and was left as it was
    QString keptCopy;     // after a rebuild: the damaged file, kept beside it
    QList<LostRows> lost; // the tables that lost rows, in the file's order
    QList<UndecidedRows> undecided;
    QList<RowsToCheck> toCheck; // in the file's order
    // Autonumber tables whose stored next number could not be read, or lay
    // below numbers in use: their numbering goes on after the highest number
    // known, and may give again a number that a lost or deleted row had.
    QStringList renumbered;
};
