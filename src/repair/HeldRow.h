#pragma once

#include <QString>

#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

// A row of a table held apart from the statement that read it: a copy of
// each of its values, as SQLite stored it.
struct HeldValueFree
{
    void operator()(sqlite3_value *value) const;
};
using HeldRow = std::vector<std::unique_ptr<sqlite3_value, HeldValueFree>>;

// The row `read` stands on, every column of it.
HeldRow HeldRowOf(sqlite3_stmt *read);
// Writes a held row with `write`, a parameter for each of its values in
// order; any failure ends the copy with an error.
void WriteHeldRow(sqlite3 *to, sqlite3_stmt *write, const HeldRow &row, const QString &source);
