#pragma once

#include "schema/ConversionState.h"

// The first phase of a conversion: brings every table and column of the work
// copy to the expected schema, recording each table or column it could not.
void StructuralUpgrade(ConversionState &state);
