#include "repair/PageRebuild.h"

#include "common/NumberedError.h"
#include "common/PasswordHash.h"
#include "common/ProgressSink.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/FileRecognition.h"
#include "engine/OpenFiles.h"
#include "engine/RawConnection.h"
#include "engine/RealFilePath.h"
#include "engine/StatementWatch.h"
#include "engine/TempFile.h"
#include "repair/Autonumbers.h"
#include "repair/DamagedCopy.h"
#include "repair/DamagedFileConnection.h"
#include "repair/DatabaseRebuild.h"
#include "repair/DefinitionsRead.h"
#include "repair/EmptyTablesFile.h"
#include "repair/IndexListedLoss.h"
#include "repair/IndexesMadeLater.h"
#include "repair/PageIndexCheck.h"
#include "repair/PageRowCopy.h"
#include "repair/PageSalvage.h"
#include "repair/RebuildWork.h"
#include "repair/RebuiltFileWrites.h"
#include "repair/RepairDatabase.h"
#include "engine/RepairHold.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

const QString Source = QStringLiteral("DBEngine.RepairDatabase");
// The header's number that the program leaves to the file's own use.
constexpr int UserVersionOffset = 60;

// Rebuilds the damaged file into a new file at `newFile`, which must not exist yet.
ExpectedTablesRepair rebuildFromPages(const QString &damaged, const QString &newFile,
                                      const QList<TableDef> &expected, const QString &password,
                                      ProgressSink *progress)
{
    const QString nothingSaved = QStringLiteral("Nothing in the file '%1' could be read.")
                                     .arg(QFileInfo(damaged).fileName());
    PageReader reader;
    if (!reader.open(damaged))
        throw NumberedError(DbErrors::Damaged, Source, nothingSaved);
    // The map of the pages cannot tell how far it is: it gives its step
    // again as it reads, so that the window keeps painting. Then each table
    // and each index made later is counted by its work (RebuildWork), a
    // table's leaf by leaf as they are copied.
    std::optional<ProgressScope> done;
    if (progress)
        done.emplace(*progress, QString(), 0);
    int counted = 0;
    int within = 0; // of the table being copied
    const auto look = [&] {
        if (done)
            done->setValueAtIntervals(counted + within);
    };
    reader.setLook(look);
    const PageSalvage salvage(reader, expected);
    QHash<QString, int> leaves;
    // Only the tables some leaf was found for get rows (CopyPageRows): the
    // others keep their indexes from the start.
    QSet<QString> filled;
    for (qsizetype t = 0; t < expected.size(); ++t) {
        const int found = int(salvage.tables().at(t).leaves.size() +
                              salvage.tables().at(t).strays.size());
        leaves.insert(expected.at(t).name, found);
        if (found > 0)
            filled.insert(expected.at(t).name);
    }
    // A hash that reads whole is the file's; one damaged, or lost, is stored
    // again from the password below, so that the file keeps one.
    if (salvage.passwordHash() &&
        !PasswordHash::verifyDatabasePassword(*salvage.passwordHash(), password))
        throw NumberedError(DbErrors::NotValidPassword, Source,
                            QStringLiteral("Not a valid password."));

    // No leaf of any table was found: no row can be saved, and no new file
    // is made to hold none.
    if (filled.isEmpty())
        throw NumberedError(DbErrors::Damaged, Source, nothingSaved);

    ExpectedTablesRepair repair;
    repair.unidentifiedRows = salvage.unidentifiedRows();
    RepairReport &report = repair.report;
    report.undecided = salvage.undecided();
    EmptyTablesFile empty = CreateWithEmptyTables(newFile, expected, filled);
    const std::unique_ptr<Database> rebuilt = std::move(empty.db);
    const QList<IndexesMadeLater::Index> &indexes = empty.madeLater;
    // The indexes made once the rows are in are made from the rows sorted in
    // temporary files, not in memory: those of ten million rows would take
    // hundreds of megabytes.
    RawConnection::run(rebuilt->handle(), QStringLiteral("PRAGMA temp_store=FILE"), Source);
    WriteAsRebuiltFile(rebuilt->handle(), Source);
    Transaction transaction(*rebuilt);
    const StatementWatch looks(*rebuilt, look);
    int total = 0;
    for (const TableDef &table : expected)
        total += RebuildWork::table(leaves.value(table.name));
    for (const IndexesMadeLater::Index &index : indexes)
        total += RebuildWork::index(leaves.value(index.table));
    if (progress) {
        done.reset();
        done.emplace(*progress, QString(), total);
    }
    // The damaged file's indexes, where SQLite reads them (below).
    HandleGuard indexesRead;
    const bool indexesOpen =
        DamagedFileConnection::open(damaged, SQLITE_OPEN_READONLY, &indexesRead.db) == SQLITE_OK;
    qint64 saved = 0;
    for (qsizetype t = 0; t < expected.size(); ++t) {
        const TableDef &table = expected.at(t);
        const FoundTable &found = salvage.tables().at(t);
        const PageRowsCopied copied =
            CopyPageRows(reader, rebuilt->handle(), table, found, {}, [&](qsizetype leaf) {
                within = int(leaf);
                look();
            });
        saved += copied.keys.size();
        // A tree that reads whole is held against the table's indexes, where
        // SQLite reads them and as their own pages read: rows they list that
        // it lacks are lost too, and rows they list with other values are
        // kept to check.
        const bool held = found.whole() && !copied.keys.isEmpty();
        const PageIndexCheck::Outcome byPages =
            held ? PageIndexCheck::heldAgainst(reader, rebuilt->handle(), table, found)
                 : PageIndexCheck::Outcome{};
        const qint64 unlisted =
            std::max(held ? IndexListedLoss::rowsLost(indexesOpen ? indexesRead.db : nullptr,
                                                      table.name, copied.keys, copied.highestKey)
                                .value_or(0)
                          : 0,
                     byPages.lost);
        // Rows whose chains hold a page the same as another row's read whole
        // either way: kept as they read, to check.
        QSet<qint64> toCheck = byPages.toCheck;
        for (const qint64 key : salvage.keysWithACopiedPage(t)) {
            if (copied.keys.contains(key))
                toCheck.insert(key);
        }
        if (!toCheck.isEmpty())
            report.toCheck.append({table.name, qint64(toCheck.size())});
        if (!found.whole())
            report.lost.append({table.name, -1});
        else if (copied.refused > 0 || unlisted > 0)
            report.lost.append({table.name, std::max(copied.refused, unlisted)});
        if (table.autonumberColumn() >= 0) {
            if (Autonumbers::numberingLost(found.sequence, found.whole(), copied.highestKey))
                report.renumbered.append(table.name);
            Autonumbers::set(rebuilt->handle(), table.name,
                             std::max(found.sequence.value_or(0), copied.highestKey), Source);
        }
        // Its leaves copied stay counted while its indexes are read (above).
        within = 0;
        counted += RebuildWork::table(leaves.value(table.name));
        if (done)
            done->setValue(counted);
    }
    if (saved == 0)
        throw NumberedError(DbErrors::Damaged, Source, nothingSaved);
    for (const IndexesMadeLater::Index &index : indexes) {
        RawConnection::run(rebuilt->handle(), index.sql, Source);
        counted += RebuildWork::index(leaves.value(index.table));
        if (done)
            done->setValue(counted);
    }
    // The file's own hash, checked above, is kept as it stands.
    if (!password.isEmpty() && salvage.passwordHash())
        rebuilt->keepPasswordHash(*salvage.passwordHash());
    else if (!password.isEmpty())
        rebuilt->changePassword({}, password);
    RawConnection::run(
        rebuilt->handle(),
        QStringLiteral("PRAGMA user_version=%1").arg(qint32(reader.headerField(UserVersionOffset))),
        Source);
    transaction.commit();
    // SQLite reads no definition where the header's reserved space was put
    // back; the pages read them.
    repair.tablesMadeAnew =
        !reader.headerPutBack() && !DefinitionsRead(damaged, expected, Source);
    return repair;
}

} // namespace

ExpectedTablesRepair RepairWithExpectedTables(const QString &path, const QString &password,
                                              const QList<TableDef> &expected,
                                              ProgressSink *progress)
{
    try {
        return {RepairDatabase(path, password, expected, progress)};
    } catch (const NumberedError &e) {
        // Whatever a damaged file makes SQLite fail with (a definition that
        // no longer parses or has a column name damaged, two rows under one
        // key, a page that does not read, a damaged password hash, a table
        // whose definition it could not read) is left to the rebuild from
        // pages.
        // A file in use, gone or not to be written stays as it is, and so
        // does a file that is not a Vantrel database.
        if (e.number() == DbErrors::FileInUse || e.number() == DbErrors::FileNotFound ||
            e.number() == DbErrors::CannotWrite || !FileRecognition::hasVantrelHeader(path))
            throw;
    }
    // Held as an exclusive open of this program while it is read, as
    // RepairDatabase holds the files it repairs.
    const QString absolute = AbsoluteFilePath(path);
    const std::optional<OpenFiles::Registration> held = OpenFiles::acquire(absolute, true);
    if (!held)
        throw NumberedError(DbErrors::FileInUse, Source,
                            QStringLiteral("Could not use '%1'; file already in use.")
                                .arg(QFileInfo(path).fileName()));
    RepairHold hold(absolute, Source);
    TempFile rebuilt(absolute, TempFile::Purpose::Repair, TempFile::Creation::ByWriter);
    ExpectedTablesRepair repair =
        rebuildFromPages(absolute, rebuilt.path(), expected, password, progress);
    repair.report.keptCopy = ReplaceKeepingDamagedCopy(rebuilt, hold, progress);
    repair.report.rebuilt = true;
    return repair;
}
