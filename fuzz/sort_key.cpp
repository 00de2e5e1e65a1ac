// The stored sort keys of a report template and the sort dialog's texts.
#include "FuzzInput.h"

#include "model/reports/AthleteSortKey.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzInput::text(data, size);
    const AthleteSortKey key = AthleteSortKey::parse(text);
    key.descending();
    SortKeyToDisplay(text, true);
    SortKeyToDisplay(text, false);
    SortDisplayToKey(text);
    return 0;
}
