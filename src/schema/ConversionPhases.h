#pragma once

#include "schema/ConversionState.h"

#include <QList>

// The phases that follow the structural upgrade on the work copy, in order:
// Config options, administrator account and bars; report sections from the old
// report layout; special-tag rows and the database password; refresh of the
// preconfigured templates. They run only when the structural upgrade recorded no
// failure, and each runs even when an earlier one recorded one.
QList<ConversionPhase> DataPhases();
