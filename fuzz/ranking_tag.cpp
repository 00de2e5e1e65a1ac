// The body of a ranking tag, as typed into a report template.
#include "FuzzInput.h"

#include "model/reports/RankingTag.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const RankingTagReading reading = ParseRankingTag(FuzzInput::text(data, size));
    if (reading.ok)
        ParseRankingTag(WriteRankingTag(reading.tag));
    return 0;
}
