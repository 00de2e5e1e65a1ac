// The comma-separated files of "Import Athletes...": any bytes, UTF-8 or
// code page 1252.
#include "FuzzInput.h"

#include "exchange/CsvReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const CsvReader::Contents contents = CsvReader::read(FuzzInput::bytes(data, size));
    if (!contents.error.isEmpty() && contents.errorLine < 1)
        FuzzInput::broken("an error without its line", contents.error);
    return 0;
}
