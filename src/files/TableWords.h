#pragma once

#include <QString>

// A table of a file as a repair's message names it: by what its rows are, in
// the program's own words, with the table's name after it, as "Log Entries
// (History)"; a table the program does not know by its name alone.
QString TableInWords(const QString &table);
