#pragma once

#include "loading/LoadedTable.h"
#include "loading/StreamedTable.h"

#include <optional>

class Database;

// Every row a load builds objects from, one plain query per table, for every
// training program of the file or for one. The rows of the small tables are
// grouped by their parent and ordered within it as the tree shows them
// (programs, sports, groups, templates and teams by description). The large
// ones, athletes and what they hold, are streamed in the order of their
// parent's ID and ordered within each parent (athletes by last and first
// name, assignments by the name of what they assign). History is not read: it
// stays in the file.
struct ProgramQueries
{
    ProgramQueries(Database &db, std::optional<int> programID);

    LoadedTable programs;
    LoadedTable sports;
    LoadedTable positions;
    LoadedTable logs;
    LoadedTable skills;
    LoadedTable workouts;
    LoadedTable pages;
    LoadedTable rankings;
    LoadedTable components;
    LoadedTable teams;
    StreamedTable athletes;
    StreamedTable cards;
    StreamedTable books;
    StreamedTable sheets;
    StreamedTable measures;
    StreamedTable readings;
};
