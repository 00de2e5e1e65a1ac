#pragma once

#include "model/rankings/ComponentDefinition.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

class Database;
class SportClass;

// A preconfigured ranking template made ready for a sport: its stored
// settings with each row's log template looked up by name among the sport's
// log templates.
struct PreconfiguredRanking
{
    // Name, scoring settings, rows (flags, codes, dates, counts) and active
    // positions as stored, except that a sum or average of raw results ranks
    // the way its log templates are better (RawValueResultSort); the rows' log
    // template IDs are in SkillIDs.
    ComponentDefinition Values;
    // Per row: the sport's log template to choose; 0 for an inactive row,
    // which is cleared whatever it names; none where the row names none or its
    // log template could not be found or made, so that the row keeps the log
    // template the dialog shows.
    std::array<std::optional<int>, ComponentClass::RowLimit> SkillIDs;
    // Rows 1 to RowsLoaded were read; fewer than ten when the user declined to
    // have a missing log template made, and then the rows from there on, and
    // the positions, stay as the dialog shows them. The scoring settings come
    // with row 1.
    int RowsLoaded = 0;

    bool complete() const { return RowsLoaded == ComponentClass::RowLimit; }
    bool scoringLoaded() const { return RowsLoaded > 0; }
};

// Reads the preconfigured template with the ID; none when there is no such
// sample. A log template the sport lacks is made from the preconfigured log
// template of that name when createMissing answers true (it is asked once per
// load, at the first missing one): in the log group its sample names, which is
// made too when the sport has none of that name. What is made stays.
std::optional<PreconfiguredRanking>
LoadPreconfiguredRanking(Database &db, SportClass &sport, int componentID,
                         const std::function<bool()> &createMissing);
