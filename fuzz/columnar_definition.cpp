// The stored definition of a columnar-report section: its sections, fonts and
// field settings.
#include "FuzzInput.h"

#include "model/reports/QuickReportContents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzInput::text(data, size);
    if (const auto sections = SplitQuickReportContents(text); sections && sections->fields)
        for (const QString &item : *sections->fields)
            BuildReportFieldSettings(ParseReportFieldSettings(item));

    const std::optional<QuickReportContents> contents = ReadQuickReportContents(text);
    if (!contents || !CheckQuickReportContents(*contents).isEmpty())
        return 0;
    // A definition that may be stored reads back with the same texts and fields.
    const std::optional<QuickReportContents> again =
        ReadQuickReportContents(BuildQuickReportContents(*contents));
    if (!again || again->fields.size() != contents->fields.size() ||
        again->leftTitle != contents->leftTitle || again->centreTitle != contents->centreTitle ||
        again->rightTitle != contents->rightTitle)
        FuzzInput::broken("a definition it may store reads back otherwise", text);
    return 0;
}
