// A report template's stored sort keys and selection criteria, applied to a
// team: lines 1 to 5 of the input are the sort keys, lines 6 to 10 the
// criteria. A criterion either selects through the statement it builds or is
// refused; the statement never fails in the database.
#include "FuzzApplication.h"
#include "FuzzInput.h"

#include "model/reports/AthletesSortedBy.h"
#include "model/reports/TagsFixture.h"
#include "model/reports/WorkoutClass.h"
#include "support/FakePrompter.h"

namespace {
struct SelectionFixture : TagsFixture
{
    FakePrompter prompter;
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    return StartWithFixture<SelectionFixture>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzInput::text(data, size);
    const QStringList lines = text.split(u'\n');
    WorkoutCriteria criteria;
    for (int k = 0; k < WorkoutCriteria::Count; ++k) {
        criteria.SortBy[std::size_t(k)] = lines.value(k);
        criteria.Select[std::size_t(k)] = lines.value(k + WorkoutCriteria::Count);
    }
    SelectionFixture &fixture = SharedFixture<SelectionFixture>();
    try {
        AthletesSortedBy(*fixture.varsity, criteria);
    } catch (const std::exception &error) {
        FuzzInput::broken(error.what(), text);
    }
    fixture.prompter.clear();
    return 0;
}
