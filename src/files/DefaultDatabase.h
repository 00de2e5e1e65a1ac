#pragma once

#include <QString>

// The default database file "vantrl.mdb" in the data folder, which start-up
// opens when the settings file names no last file.
QString DefaultDatabasePath();

// Makes a new, current database file at the path (an empty file brought to the
// current layout by the conversion: every table, the Config options, the
// preconfigured log and ranking templates, the built-in administrator and the
// database password), which then gets the preconfigured report templates.
// Returns 0, or the error status of the conversion or of writing the report
// templates; a file that could not be completed is removed. An existing file
// is left alone (returns 0).
int CreateDefaultDatabase(const QString &path = DefaultDatabasePath());
