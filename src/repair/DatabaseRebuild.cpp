#include "repair/DatabaseRebuild.h"

#include "common/NumberedError.h"
#include "common/ProgressSink.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/RawConnection.h"
#include "engine/SqliteStatement.h"
#include "engine/StatementWatch.h"
#include "repair/Autonumbers.h"
#include "repair/DamagedLeaf.h"
#include "repair/IndexesMadeLater.h"
#include "repair/PageRowCopy.h"
#include "repair/PageSalvage.h"
#include "repair/PagesInBackground.h"
#include "repair/RebuildWork.h"
#include "repair/RebuiltFileWrites.h"
#include "repair/TableSalvage.h"

#include <QHash>
#include <QSet>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

const QString Source = QStringLiteral("DBEngine.RepairDatabase");

struct SchemaObject
{
    QString type;
    QString name;
    QString table; // the table it belongs to; its own name for a table
    QString sql;
};

// The objects of the damaged file with their own statements; SQLite's own
// (the sequence table, automatic indexes) come back by themselves.
QList<SchemaObject> schemaObjects(sqlite3 *db)
{
    QList<SchemaObject> objects;
    SqliteStatement st(db,
                       QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE "
                                      "sql IS NOT "
                                      "NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY "
                                      "rowid"),
                       Source);
    while (st.step())
        objects.append({st.value(0).toString(), st.value(1).toString(), st.value(2).toString(),
                        st.value(3).toString()});
    return objects;
}

// The stored next numbers of the autonumber tables, as far as they read;
// `whole` tells whether they all did.
QHash<QString, qint64> storedSequences(sqlite3 *damaged, bool &whole)
{
    QHash<QString, qint64> stored;
    whole = false;
    try {
        SqliteStatement old(damaged, QStringLiteral("SELECT name, seq FROM sqlite_sequence"),
                            Source);
        while (old.step())
            stored.insert(old.value(0).toString(), old.value(1).toLongLong());
        whole = true;
    } catch (const NumberedError &e) {
        if (e.number() != DbErrors::UnrecognizedFormat && e.number() != DbErrors::StatementFailed)
            throw;
    }
    return stored;
}

// Sets each autonumber table's next number to where it stood, so that the
// keys of rows deleted or lost are never given again: the stored number, or
// the highest key the table is known to have held where that is higher (a
// damaged sequence). Returns the tables whose stored number could not be read
// or was too low.
QStringList carrySequences(sqlite3 *damaged, sqlite3 *rebuilt,
                           const QList<std::pair<QString, qint64>> &highestKeys)
{
    bool whole = false;
    const QHash<QString, qint64> stored = storedSequences(damaged, whole);
    QStringList renumbered;
    for (const auto &[table, highest] : highestKeys) {
        const std::optional<qint64> seq =
            stored.contains(table) ? std::optional(stored.value(table)) : std::nullopt;
        if (Autonumbers::numberingLost(seq, whole, highest))
            renumbered.append(table);
        Autonumbers::set(rebuilt, table, std::max(seq.value_or(0), highest), Source);
    }
    return renumbered;
}

// Attaches the damaged file, read-only, to the rebuilt file's connection as
// "damaged", where SQLite reads it: the stretches of rows with nothing to
// look at one by one are then copied inside SQLite. Its cells are checked as
// the damaged file's own connection checks them.
void AttachDamaged(sqlite3 *rebuilt, const QString &damaged)
{
    const QString uri = QStringLiteral("file:") +
                        QString::fromLatin1(QUrl::toPercentEncoding(damaged, "/")) +
                        QStringLiteral("?mode=ro");
    try {
        RawConnection::run(rebuilt, QStringLiteral("PRAGMA cell_size_check=ON"), Source);
        RawConnection::run(rebuilt, QStringLiteral("ATTACH ?1 AS damaged"), Source, {uri});
    } catch (const NumberedError &) {
        // Read through the damaged file's own connection alone.
    }
}

QList<SchemaObject> tablesOf(const QList<SchemaObject> &objects)
{
    QList<SchemaObject> tables;
    for (const SchemaObject &o : objects) {
        if (o.type == QLatin1String("table"))
            tables.append(o);
    }
    return tables;
}

} // namespace

QList<TableDef> TablesToRebuild(const Database &damaged)
{
    // The engine's own tables are known by name alone.
    QList<TableDef> tables;
    for (const SchemaObject &table : tablesOf(schemaObjects(damaged.handle())))
        tables.append(damaged.hasTable(table.name) ? damaged.tableDef(table.name)
                                                   : TableDef{table.name, {}, {}});
    return tables;
}

RepairReport RebuildDatabase(const Database &damagedFile, const WholeFileCheck &check,
                             PagesInBackground &pagesRead, const QString &emptyFile,
                             ProgressSink *progress)
{
    sqlite3 *damaged = damagedFile.handle();
    const QList<SchemaObject> objects = schemaObjects(damaged);
    // Counted by the work each object takes (below), once the map of the
    // pages tells the tables' sizes: a table as its rows are copied, an index
    // once it is made.
    std::optional<ProgressScope> done;
    QHash<QString, int> weights; // by object
    int counted = 0;
    const TableSalvage *copying = nullptr; // the table whose rows go in
    int copyingWeight = 0;
    const auto count = [&](const QString &object) {
        counted += weights.value(object, 1);
        if (done)
            done->setValue(counted);
    };
    const QVariant applicationId =
        RawConnection::scalar(damaged, QStringLiteral("PRAGMA application_id"), Source);
    const QVariant userVersion =
        RawConnection::scalar(damaged, QStringLiteral("PRAGMA user_version"), Source);

    HandleGuard rebuilt;
    if (RawConnection::open(emptyFile, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, &rebuilt.db) !=
        SQLITE_OK)
        throw NumberedError(DbErrors::CannotWrite, Source,
                            QStringLiteral("Could not write '%1'.").arg(emptyFile));
    sqlite3_extended_result_codes(rebuilt.db, 1);
    WriteAsRebuiltFile(rebuilt.db, Source);
    AttachDamaged(rebuilt.db, damagedFile.path());
    RawConnection::run(rebuilt.db, QStringLiteral("BEGIN"), Source);
    // Between the counts, a large table's copy (with its share copied so far)
    // and an index made give the count again, so that the window keeps
    // painting.
    const auto look = [&] {
        if (done)
            done->setValueAtIntervals(counted +
                                      (copying ? int(copyingWeight * copying->copiedShare()) : 0));
    };
    const StatementWatch damagedLooks(damaged, look);
    const StatementWatch rebuiltLooks(rebuilt.db, look);

    // Each statement runs as it stands: no name is cut out of it or pasted in.
    for (const SchemaObject &o : objects) {
        if (o.type == QLatin1String("table") || o.type == QLatin1String("index"))
            RawConnection::run(rebuilt.db, o.sql, Source);
    }
    QSet<QString> madeLater;
    for (const IndexesMadeLater::Index &index :
         IndexesMadeLater::takeOut(rebuilt.db, IndexesMadeLater::Refusing::TakenOut))
        madeLater.insert(index.name);
    const QList<SchemaObject> tableObjects = tablesOf(objects);
    // The map of the file's pages, read past SQLite by the tables' definitions:
    // which tables' trees lead to pages not their own, which pages are
    // suspect, which rows' chains lead to pages not theirs, and which rows of
    // damaged leaves are not to be trusted.
    PageSalvage *const pages = pagesRead.wait(look);
    PageReader &reader = pagesRead.reader();
    const QList<TableDef> &tables = pagesRead.tables();
    // Each table and index weighs its work (RebuildWork); any other object one.
    QHash<QString, int> leaves;
    for (qsizetype t = 0; pages && t < tableObjects.size(); ++t)
        leaves.insert(tableObjects.at(t).name, int(pages->tables().at(t).leaves.size()));
    int total = 0;
    for (const SchemaObject &o : objects) {
        const int weight =
            o.type == QLatin1String("table")   ? RebuildWork::table(leaves.value(o.name))
            : o.type == QLatin1String("index") ? RebuildWork::index(leaves.value(o.table))
                                               : 1;
        weights.insert(o.name, weight);
        total += weight;
    }
    if (progress)
        done.emplace(*progress, QString(), total);
    RepairReport report;
    // Each table's copy, kept past its first round where it lacks rows or
    // left out another table's leaves.
    std::vector<std::unique_ptr<TableSalvage>> salvages(size_t(tableObjects.size()));
    QList<LostRows> lost(tableObjects.size());
    QList<std::pair<QString, qint64>> autonumbered; // with the highest key known
    // What each table's copy tells, once it is done.
    struct Copied
    {
        qint64 toCheck = 0;
        qint64 highestKey = 0;
    };
    QList<Copied> copied(tableObjects.size());
    const auto finish = [&](qsizetype t, const TableSalvage &salvage) {
        copied[t] = {salvage.rowsToCheck(), salvage.highestKnownKey()};
    };
    const auto fromPagesOf = [&](qsizetype t, const QList<quint32> *leaves) {
        return [&, t, leaves](KeySet skip, const QSet<qint64> &missing) -> QList<qint64> {
            const FoundTable found = leaves ? pages->leavesOfOthers(t, missing, *leaves)
                                            : pages->withLeavesOf(t, missing);
            return CopyPageRows(reader, rebuilt.db, tables.at(t), found, std::move(skip)).keys;
        };
    };
    for (qsizetype t = 0; t < tableObjects.size(); ++t) {
        const SchemaObject &o = tableObjects.at(t);
        const bool defined = damagedFile.hasTable(o.name);
        auto salvage = std::make_unique<TableSalvage>(
            damaged, rebuilt.db, o.name,
            TableSalvage::Sources{check,
                                  {pages ? &reader : nullptr, pages ? &pages->map() : nullptr},
                                  defined ? &tables.at(t) : nullptr,
                                  look});
        // The engine's own tables are read by SQLite alone.
        const bool byPages = pages && defined;
        if (byPages) {
            const FoundTable &found = pages->tables().at(t);
            if (found.foreign)
                salvage->readFromPagesAlone();
            salvage->leaveOut(DamagedLeaf::unsoundKeys(reader, found));
        }
        copying = salvage.get();
        copyingWeight = weights.value(o.name, 1);
        lost[t] = salvage->copy(byPages ? TableSalvage::FromPages(fromPagesOf(t, nullptr))
                                        : TableSalvage::FromPages());
        copying = nullptr;
        if (byPages && (lost.at(t).rows != 0 || !salvage->leavesOfOthers().isEmpty() ||
                        salvage->rowsToCheck() > 0))
            salvages[size_t(t)] = std::move(salvage);
        else
            finish(t, *salvage);
        count(o.name);
    }
    // Leaves one table's tree reached that hold another's rows (pages of
    // two trees moved) go to the tables that lack those rows, or hold rows to
    // check under their keys. A table whose rows to check give way leaves
    // more leaves out: they go round again, each table offered only leaves
    // it was not offered before.
    QList<QSet<quint32>> offered(tableObjects.size());
    for (bool more = true; more;) {
        more = false;
        QList<quint32> leftOut;
        for (const auto &salvage : salvages) {
            if (salvage)
                leftOut.append(salvage->leavesOfOthers());
        }
        for (qsizetype t = 0; t < tableObjects.size(); ++t) {
            TableSalvage *salvage = salvages.at(size_t(t)).get();
            if (!salvage || (lost.at(t).rows == 0 && salvage->rowsToCheck() == 0))
                continue;
            QList<quint32> others;
            for (const quint32 leaf : std::as_const(leftOut)) {
                if (!salvage->leavesOfOthers().contains(leaf) && !offered.at(t).contains(leaf) &&
                    !others.contains(leaf))
                    others.append(leaf);
            }
            if (others.isEmpty())
                continue;
            offered[t].unite(QSet<quint32>(others.cbegin(), others.cend()));
            const qsizetype leftBefore = salvage->leavesOfOthers().size();
            lost[t] = salvage->takeBack(fromPagesOf(t, &others));
            more = more || salvage->leavesOfOthers().size() > leftBefore;
        }
    }
    for (qsizetype t = 0; t < tableObjects.size(); ++t) {
        if (const TableSalvage *salvage = salvages.at(size_t(t)).get())
            finish(t, *salvage);
    }
    // Their keys (ten million of a large file's log table) are not held
    // while the indexes are made.
    salvages.clear();
    for (qsizetype t = 0; t < tableObjects.size(); ++t) {
        const SchemaObject &o = tableObjects.at(t);
        if (lost.at(t).rows != 0)
            report.lost.append(lost.at(t));
        if (copied.at(t).toCheck > 0)
            report.toCheck.append({o.name, copied.at(t).toCheck});
        // As the engine tells an autonumber table everywhere: by its statement.
        if (o.sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive))
            autonumbered.append({o.name, copied.at(t).highestKey});
    }
    if (pages)
        report.undecided = pages->undecided();
    report.renumbered = carrySequences(damaged, rebuilt.db, autonumbered);
    // Indexes, made afresh from the saved rows (those led by the key grew
    // with them), and any other objects.
    for (const SchemaObject &o : objects) {
        if (o.type == QLatin1String("table"))
            continue;
        if (o.type != QLatin1String("index") || madeLater.contains(o.name))
            RawConnection::run(rebuilt.db, o.sql, Source);
        count(o.name);
    }
    RawConnection::run(rebuilt.db,
                       QStringLiteral("PRAGMA application_id=%1").arg(applicationId.toLongLong()),
                       Source);
    RawConnection::run(
        rebuilt.db, QStringLiteral("PRAGMA user_version=%1").arg(userVersion.toLongLong()), Source);
    RawConnection::run(rebuilt.db, QStringLiteral("COMMIT"), Source);
    return report;
}
