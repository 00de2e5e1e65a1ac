#pragma once

#include "schema/ConversionState.h"

class Database;

// The last conversion phase: brings the file's preconfigured log templates and
// ranking templates in line with the program's lists. A preconfigured log
// template that is current keeps its row; one that differs is replaced and a
// missing one added. Every preconfigured ranking template of a listed
// description is written afresh. Preconfigured rows of other descriptions (a
// user's own samples) stay. The old column ComponentGroup is removed.
void RefreshPreconfiguredTemplates(ConversionState &state);

// How many templates of each list WritePreconfiguredTemplates wrote.
struct PreconfiguredWritten
{
    int logTemplates = 0;
    int rankingTemplates = 0;
};

// Its writing alone, which a repaired file may need: adds each listed template
// the file lacks and replaces each one it holds in a form that is not current,
// leaving every current one as it is.
PreconfiguredWritten WritePreconfiguredTemplates(Database &db);
