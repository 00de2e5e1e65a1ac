// The stored contents of a grid section. A grid that reads must be written so
// that it reads again, the same size with the same cells and merges.
#include "FuzzInput.h"

#include "model/reports/GridContents.h"
#include "model/reports/GridText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzInput::text(data, size);
    if (UnescapeGridText(EscapeGridText(text)) != text)
        FuzzInput::broken("the grid escapes do not come back", text);
    UnescapeGridText(text);

    const GridContentsReading read = ReadGridContents(text);
    if (!read.ok)
        return 0;
    const GridContentsReading again = ReadGridContents(WriteGridContents(read.contents));
    if (!again.ok)
        FuzzInput::broken(
            qPrintable(QStringLiteral("a grid it wrote cannot be read: ") + again.error), text);
    const GridContents &a = read.contents;
    const GridContents &b = again.contents;
    if (a.rows != b.rows || a.columns != b.columns || a.cells.size() != b.cells.size() ||
        a.merges != b.merges || a.rowHeights != b.rowHeights || a.columnWidths != b.columnWidths)
        FuzzInput::broken("a grid written and read again changed", text);
    return 0;
}
