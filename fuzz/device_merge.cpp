// A data file uploaded from the handheld, merged into a team's History. Each
// run's changes are taken back with an enclosing transaction, so every input
// meets the same file.
#include "FuzzApplication.h"
#include "FuzzInput.h"

#include "handheld/DeviceMerge.h"
#include "handheld/ExchangeFixture.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    StartWithFixture<ExchangeFixture>(argc, argv);
    // The file is thrown away after the run: no need to wait for the disk.
    SharedFixture<ExchangeFixture>().db.execute(QStringLiteral("PRAGMA synchronous = OFF"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ExchangeFixture &fixture = SharedFixture<ExchangeFixture>();
    fixture.device.put(ExchangeFixture::BenchFile, FuzzInput::bytes(data, size));
    {
        Transaction undo(fixture.db);
        DeviceMerge::MergeFile(fixture.device, fixture.teamScope(), ExchangeFixture::BenchEntry,
                               fixture.prompter);
    }
    fixture.prompter.clear();
    return 0;
}
