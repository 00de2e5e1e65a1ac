#pragma once

class Database;
class ProgressScope;

// Loads every training program of the open file, with everything below it,
// into Global().AllPrograms() and the tree, in order of description; the
// progress counts each athlete twice (read, then its results read: give it a
// maximum of twice the athletes). A program whose load fails keeps what was
// loaded of it and the next program follows; the first such error is raised
// once every program has had its turn. Nothing is written to the file.
void LoadEveryTrainingProgram(Database &db, ProgressScope &progress);

// Loads one training program by its ID (a program just imported), the
// progress, if any, advancing per athlete. An ID without a row loads nothing.
// Raises the error that stopped it, leaving what was loaded before.
void LoadProgramFromDatabase(Database &db, int programID, ProgressScope *progress = nullptr);
