/*
 * Lists the functions that work on one shared state after the structural upgrade; the list's order
 * is their running order.
 */
#include "schema/ConversionPhases.h"

#include "schema/ConversionConfigOptions.h"
#include "schema/ConversionPreconfiguredRefresh.h"
#include "schema/ConversionReportSections.h"
#include "schema/ConversionTokens.h"

QList<ConversionPhase> DataPhases()
{
    return {ConvertConfigOptions, ConvertReportSections, ConvertSpecialTags,
            RefreshPreconfiguredTemplates};
}
