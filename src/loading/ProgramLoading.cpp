#include "loading/ProgramLoading.h"

#include "common/NumberedError.h"
#include "common/Today.h"
#include "loading/ProgramLoader.h"
#include "loading/ProgramQueries.h"

#include <optional>

namespace {

// Loads the programs of the queries, then their athletes; raises the load's
// first error once everything that could be loaded is.
void load(Database &db, std::optional<int> programID, ProgressScope *progress)
{
    // Dates left empty stand for the day the load began; the clock is read
    // once, not for every athlete.
    const FixedToday sameDay(Today());
    ProgramQueries rows(db, programID);
    int value = 0;
    ProgramLoader loader(db, rows, progress, value);
    for (const LoadedRow &program : rows.programs.childrenOf(0))
        loader.loadProgram(program);
    if (const std::optional<NumberedError> error = loader.loadAthletes())
        throw *error;
}

} // namespace

void LoadEveryTrainingProgram(Database &db, ProgressScope &progress)
{
    load(db, std::nullopt, &progress);
}

void LoadProgramFromDatabase(Database &db, int programID, ProgressScope *progress)
{
    load(db, programID, progress);
}
