#pragma once

#include "schema/ConversionState.h"

// The conversion phase that replaces the Tokens table's rows by the program's
// special tags and gives a file that had no database password the program's
// one. A password that cannot be set is recorded as a failure; the later
// phases still run.
void ConvertSpecialTags(ConversionState &state);
