#pragma once

#include "files/LoadedRows.h"

#include <optional>

class Database;

// Every row a load builds objects from, one query per table, for every
// training program of the file or for one. Each table's rows stand in the
// order the loader visits their parents (programs, sports, groups, templates
// and teams by description, athletes by last and first name, assignments by
// the name of what they assign), so the loader takes them front to back.
// History is not read: it stays in the file.
struct ProgramQueries
{
    ProgramQueries(Database &db, std::optional<int> programID);

    LoadedRows programs;
    LoadedRows sports;
    LoadedRows positions;
    LoadedRows logs;
    LoadedRows skills;
    LoadedRows workouts;
    LoadedRows pages;
    LoadedRows rankings;
    LoadedRows components;
    LoadedRows teams;
    LoadedRows athletes;
    LoadedRows cards;
    LoadedRows books;
    LoadedRows sheets;
    LoadedRows measures;
    LoadedRows readings;

    // Passes over what is left of a program whose load ended early.
    void skipProgram(int programID);
};
