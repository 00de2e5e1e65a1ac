// A damaged Vantrel database repaired as File Maintenance repairs it: through
// SQLite where it can, else rebuilt from its pages with the expected tables.
// Either the file is repaired (it opens, passes SQLite's integrity check, and
// the damaged file is kept beside it as it was), or it is left as it was.
#include "FuzzApplication.h"
#include "FuzzInput.h"

#include "common/NumberedError.h"
#include "engine/Database.h"
#include "repair/PageRebuild.h"
#include "schema/DatabaseSchema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    StartFuzzApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QTemporaryDir dir;
    static const QList<TableDef> expected = ExpectedTableDefs();
    QDir folder(dir.path());
    for (const QString &left : folder.entryList(QDir::Files | QDir::Hidden))
        folder.remove(left);
    const QString path = dir.filePath(QStringLiteral("damaged.mdb"));
    const QByteArray input = FuzzInput::bytes(data, size);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size())
            FuzzInput::broken("the input file could not be written", path);
    }
    // Without a password: the fuzzer's time goes to the pages, not to Argon2id.
    std::optional<ExpectedTablesRepair> repair;
    try {
        repair = RepairWithExpectedTables(path, {}, expected);
    } catch (const NumberedError &) {
    }
    if (!repair || !repair->report.rebuilt) {
        if (contents(path) != input)
            FuzzInput::broken("a file not repaired was changed", path);
        return 0;
    }
    if (contents(repair->report.keptCopy) != input)
        FuzzInput::broken("the damaged file was not kept as it was", repair->report.keptCopy);
    try {
        auto db = Database::open(path);
        if (db->openRecordset(QStringLiteral("PRAGMA integrity_check")).value(0).toString() !=
            QLatin1String("ok"))
            FuzzInput::broken("a repaired file fails the integrity check", path);
    } catch (const NumberedError &e) {
        FuzzInput::broken("a repaired file does not open", e.description());
    }
    return 0;
}
