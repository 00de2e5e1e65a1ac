#pragma once

#include <QStringList>

class Database;

// The Workouts columns in which older files kept a report template's one page
// of layout and contents.
namespace OldReportLayout {

QStringList columns();
// Adds the columns to a file's Workouts table.
void addColumns(Database &db);
// True when the file's Workouts table has any of them.
bool hasAnyColumn(Database &db);

} // namespace OldReportLayout
