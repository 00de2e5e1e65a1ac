/*
 * Feeds the loader from one set of query rows, program after program for the whole file or once
 * for a single program. In the whole-file load a NumberedError ends only the program it arose in,
 * and the first one is thrown after the others have been tried.
 */
#include "files/ProgramLoading.h"

#include "common/NumberedError.h"
#include "files/ProgramLoader.h"
#include "files/ProgramQueries.h"

#include <optional>

void LoadEveryTrainingProgram(Database &db, ProgressScope &progress)
{
    ProgramQueries rows(db, std::nullopt);
    int value = 0;
    ProgramLoader loader(rows, &progress, value);
    std::optional<NumberedError> firstError;
    while (!rows.programs.current().eof()) {
        // Taken before the load, because the skip below needs the ID even when the load has moved
        // off this row.
        const int programID = rows.programs.wholeOrZero(QStringLiteral("ProgramID"));
        try {
            loader.loadProgram();
        } catch (const NumberedError &e) {
            if (!firstError)
                firstError = e;
        }
        rows.skipProgram(programID);
    }
    if (firstError)
        throw *firstError;
}

void LoadProgramFromDatabase(Database &db, int programID)
{
    ProgramQueries rows(db, programID);
    if (rows.programs.current().eof())
        return;
    int value = 0;
    ProgramLoader(rows, nullptr, value).loadProgram();
}
