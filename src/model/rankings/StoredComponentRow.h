#pragma once

#include "model/rankings/ComponentClass.h"

class Recordset;

// Row n (1 to 10) of a Components record as stored, but for the IDs of its
// log template: those name a template of the record's own sport, and whoever
// reads the row for another sport looks that sport's one up by name.
ComponentRow ReadComponentRow(const Recordset &rs, int n);
