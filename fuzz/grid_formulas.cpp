// The formulas of a grid section's stored contents, evaluated for an athlete
// with a bar to load: cell references, the evaluator and its own functions.
#include "FuzzApplication.h"
#include "FuzzInput.h"

#include "model/reports/CellReferences.h"
#include "model/reports/GridContents.h"
#include "model/reports/GridFormulas.h"
#include "model/reports/TagsFixture.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    return StartWithFixture<TagsFixture>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzInput::text(data, size);
    for (const CellReference &reference : ParseCellReferences(text))
        if (reference.Start < 0 || reference.Start + reference.Length > text.size())
            FuzzInput::broken("a reference outside the formula", text);
    GridContentsReading read = ReadGridContents(text);
    if (read.ok)
        EvaluateGridFormulas(read.contents, SharedFixture<TagsFixture>().ann());
    return 0;
}
