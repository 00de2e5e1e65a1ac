#pragma once

#include <QString>

class Database;

// Compares an open file with what a current file holds: the expected schema,
// the four Config options and the preconfigured log and ranking templates.
// Appends one line per difference to `details`, each ended by CR LF, and
// returns true when any difference calls for a conversion. Changes nothing.
bool CheckDatabase(Database &db, QString &details);
