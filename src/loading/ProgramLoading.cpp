#include "loading/ProgramLoading.h"

#include "common/NumberedError.h"
#include "loading/ProgramLoader.h"
#include "loading/ProgramQueries.h"

#include <optional>

void LoadEveryTrainingProgram(Database &db, ProgressScope &progress)
{
    ProgramQueries rows(db, std::nullopt);
    int value = 0;
    ProgramLoader loader(rows, &progress, value);
    std::optional<NumberedError> firstError;
    for (const LoadedRow &program : rows.programs.childrenOf(0)) {
        try {
            loader.loadProgram(program);
        } catch (const NumberedError &e) {
            if (!firstError)
                firstError = e;
        }
    }
    if (firstError)
        throw *firstError;
}

void LoadProgramFromDatabase(Database &db, int programID)
{
    ProgramQueries rows(db, programID);
    int value = 0;
    ProgramLoader loader(rows, nullptr, value);
    for (const LoadedRow &program : rows.programs.childrenOf(0))
        loader.loadProgram(program);
}
