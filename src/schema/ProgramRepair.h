#pragma once

#include "repair/PageRebuild.h"

#include <QString>
#include <QStringList>

class ProgressSink;

// A repair of a chosen file as File Maintenance makes it.
struct ProgramRepair
{
    ExpectedTablesRepair repair;
    // What the repaired file lacked of what every file is given and was put
    // back, one line each as a coach knows it; empty when nothing was.
    QStringList putBack;
    // The tables whose indexes the repaired file lacked and that were made.
    QStringList indexesMade;
};

// RepairWithExpectedTables with the program's tables and database password.
// A repaired file is then given back what the conversion gives every file and
// the repair could not save, through the conversion's own steps, so that it
// opens without asking to be converted: the missing Config options with their
// first values, the preconfigured log and ranking templates it lacks, and,
// where the repair lost rows of Users, the built-in administrator when no user
// has its ID. Raises what RepairWithExpectedTables raises. With a progress
// sink, the tables rebuilt are counted.
ProgramRepair RepairForTheProgram(const QString &path, ProgressSink *progress = nullptr);
