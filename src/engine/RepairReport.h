#pragma once

#include <QList>
#include <QString>

// Rows of one table that a repair could not read, and so could not save.
struct LostRows
{
    QString table;
    // How many: exact when an index of the table told which rows it held; an
    // upper bound (every key in the unreadable stretches) when atMost is set;
    // -1 when not even that is known.
    qint64 rows = 0;
    bool atMost = false;
};

// What a repair did.
struct RepairReport
{
    bool rebuilt = false; // false: the file was sound and was left as it was
    QString keptCopy;     // after a rebuild: the damaged file, kept beside it
    QList<LostRows> lost; // the tables that lost rows, in the file's order
};
