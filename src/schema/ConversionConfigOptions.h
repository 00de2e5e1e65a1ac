#pragma once

#include "schema/ConversionState.h"

// The conversion phase after the structural upgrade: adds the four Config
// options that are missing (with their defaults), the built-in administrator
// account when no user has its ID, and copies the bars that belong to no
// program to every program before removing them.
void ConvertConfigOptions(ConversionState &state);

// Its first two steps, which a repaired file may need alone. Adds the Config
// options missing, with their first values; how many it added.
int AddMissingConfigOptions(ConversionState &state);
// Adds the built-in administrator account when no user has its ID; whether it did.
bool AddBuiltInAdministrator(ConversionState &state);
