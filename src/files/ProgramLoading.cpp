#include "files/ProgramLoading.h"

void LoadEveryTrainingProgram(Database &, ProgressScope &) {}
