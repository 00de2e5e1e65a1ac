#pragma once

class Database;

// The report templates every new file carries: report templates of no sport
// (WorkoutSportID 0) with their sections, from which the setup assistant
// copies. They are kept as the program's own data (a Qt resource: a list of
// templates with their column values and one contents file per section), and
// written once, when a file is made; the conversion of an existing file
// writes none.
namespace PreconfiguredReports {

// Writes the templates into the file in one transaction, every value bound.
// Throws NumberedError, with nothing written, when the kept data cannot be
// read or a row cannot be written.
void AddTo(Database &db);

} // namespace PreconfiguredReports
