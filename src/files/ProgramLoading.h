#pragma once

class Database;
class ProgressScope;

// Loads every training program of the open file, with everything below it,
// into Global().AllPrograms() and the tree, in order of description; the
// progress advances per athlete. Raises the error that stopped it.
//
// For now it loads nothing: the file opens with the root node only.
void LoadEveryTrainingProgram(Database &db, ProgressScope &progress);
