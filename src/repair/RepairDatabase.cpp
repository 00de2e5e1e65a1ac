// The repair of a file through SQLite: a rebuild into a temporary file beside
// it (TempFile: owner-only, locked while in use, removed when the repair
// fails) that replaces it in one rename once it is complete, so the file is
// always either as it was or wholly new.

#include "repair/RepairDatabase.h"

#include "common/NumberedError.h"
#include "common/ProgressSink.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/RawConnection.h"
#include "engine/TempFile.h"
#include "engine/WorkApart.h"
#include "repair/DamagedCopy.h"
#include "repair/DamagedDefinition.h"
#include "repair/DatabaseRebuild.h"
#include "repair/DefinitionsRead.h"
#include "repair/PagesInBackground.h"
#include "engine/RepairHold.h"
#include "repair/WholeFileCheck.h"

#include <QFileInfo>

#include <future>
#include <optional>

namespace {

bool isSound(const WholeFileCheck &check, const QString &path, const QString &source)
{
    // A file too damaged even to be checked is rebuilt all the same.
    return check.passes() && DefinitionsRead(path, {}, source);
}

// SQLite's check of the whole file, and where it finds damage, the map of the
// file's pages read beside it. How far they are cannot be told; with a sink
// the progress is given again meanwhile, so that the window keeps painting.
WholeFileCheck checkWholeFile(sqlite3 *db, PagesInBackground &pages, ProgressSink *progress)
{
    std::optional<ProgressScope> checking;
    if (progress)
        checking.emplace(*progress, QString(), 0);
    const auto look = [&checking] {
        if (checking)
            checking->setValueAtIntervals(0);
    };
    // SQLite walks the file's trees in one step of its check, which gives no
    // progress for seconds on a large file: the check runs on a thread of its
    // own, on this connection, which this thread leaves alone meanwhile.
    std::optional<WholeFileCheck> check;
    std::future<void> checked = StartWorkApart([&] { check.emplace(db); });
    look(); // the step shows at once, however soon the check ends
    WaitForWorkApart(checked, look);
    if (!check->passes()) {
        pages.wait(look);
        pages.reader().setLook({}); // gone with this step
    }
    return std::move(*check);
}

} // namespace

RepairReport RepairDatabase(const QString &path, const QString &password,
                            const QList<TableDef> &requiredTables, ProgressSink *progress)
{
    const QString source = QStringLiteral("DBEngine.RepairDatabase");
    Database::refuseIfOpen(path, source);
    RepairHold hold(path, source);
    std::unique_ptr<Database> db = Database::openForRepair(path, {true, false, password});
    const auto damagedDefinitions = [&](const QString &what) {
        return NumberedError(DbErrors::Damaged, source,
                             QStringLiteral("The definitions of the tables of '%1' %2.")
                                 .arg(QFileInfo(path).fileName(), what));
    };
    // A definition whose type is damaged is read by SQLite from its
    // statement, yet is listed as no table: its rows would not be copied.
    if (RawConnection::scalar(db->handle(),
                              QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type <> "
                                             "'table' AND sql LIKE 'CREATE TABLE %'"),
                              source)
            .toInt() > 0)
        throw damagedDefinitions(QStringLiteral("are damaged"));
    for (const TableDef &table : requiredTables) {
        if (!db->hasTable(table.name))
            continue;
        const TableDef held = db->tableDef(table.name);
        if (ColumnNameDamaged(held, table) || ColumnTypeDamaged(held, table))
            throw damagedDefinitions(QStringLiteral("are damaged"));
    }
    RepairReport report;
    // The map of the file's pages is read meanwhile, on a thread of its own.
    std::optional<PagesInBackground> pages(std::in_place, db->path(), TablesToRebuild(*db));
    const WholeFileCheck check = checkWholeFile(db->handle(), *pages, progress);
    if (isSound(check, db->path(), source))
        return report;
    // SQLite reads the file by its header, each page where the file's
    // references name it. Where the pages contradict a field of the header,
    // or lie shifted, they are read as written by the rebuild from the pages.
    if (pages->wait({}) && (pages->reader().headerPutBack() || pages->reader().pagesShifted()))
        throw NumberedError(DbErrors::Damaged, source,
                            QStringLiteral("The pages of '%1' do not lie as it tells.")
                                .arg(QFileInfo(path).fileName()));

    TempFile rebuilt(db->path(), TempFile::Purpose::Repair);
    report = RebuildDatabase(*db, check, *pages, rebuilt.path(), progress);
    pages.reset();
    {
        // The rebuilt file replaces the damaged one only if it opens as
        // every file is opened, with the tables it must hold.
        std::unique_ptr<Database> made = Database::open(rebuilt.path(), {true, false, password});
        for (const TableDef &table : requiredTables) {
            if (!made->hasTable(table.name))
                throw damagedDefinitions(QStringLiteral("could not all be read"));
        }
        // A file whose password row was lost is protected again.
        if (!password.isEmpty() && !made->hasPassword())
            made->changePassword({}, password);
    }
    db.reset();
    report.keptCopy = ReplaceKeepingDamagedCopy(rebuilt, hold, progress);
    report.rebuilt = true;
    return report;
}
