#include "schema/ConversionPhases.h"

QList<ConversionPhase> DataPhases()
{
    // The data phases plug in here, in the order they run.
    return {};
}
