#pragma once

#include "schema/ConversionState.h"

// The conversion phase that moves report templates of the old layout, which
// kept one page's layout and contents in columns of their Workouts row, to
// the current one: each template gets the section "Section 1" built from those
// columns, and the old columns are removed. It runs only on a file whose
// Workouts table still has old layout columns and whose Pages table is empty.
void ConvertReportSections(ConversionState &state);
