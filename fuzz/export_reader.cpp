// A program export file (".vlx") read record by record, as the import does.
#include "FuzzInput.h"

#include "exchange/ExportReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ExportReader reader(FuzzInput::bytes(data, size));
    ExportRecord record;
    while (reader.next(record))
        for (const ExportField &field : record.fields)
            field.value.logText();
    if (!reader.error().isEmpty() && reader.errorLine() < 1)
        FuzzInput::broken("an error without its line", reader.error());
    return 0;
}
