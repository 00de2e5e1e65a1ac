#pragma once

#include "schema/ConversionState.h"

// The last conversion phase: brings the file's preconfigured log templates and
// ranking templates in line with the program's lists. A preconfigured log
// template that is current keeps its row; one that differs is replaced and a
// missing one added. Every preconfigured ranking template of a listed
// description is written afresh. Preconfigured rows of other descriptions (a
// user's own samples) stay. The old column ComponentGroup is removed.
void RefreshPreconfiguredTemplates(ConversionState &state);
