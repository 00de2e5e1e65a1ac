#pragma once

#include "loading/LoadedTable.h"

#include <optional>

class Database;

// Every row a load builds objects from, one plain query per table, for every
// training program of the file or for one. Each table's rows are grouped by
// their parent and ordered within it as the tree shows them (programs, sports,
// groups, templates and teams by description, athletes by last and first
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
    LoadedTable athletes;
    LoadedTable cards;
    LoadedTable books;
    LoadedTable sheets;
    LoadedTable measures;
    LoadedTable readings;
};
