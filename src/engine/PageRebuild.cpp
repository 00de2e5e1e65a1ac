/*
 * Repairs a database file, falling back on its raw pages when the ordinary repair reports it as
 * Damaged. The fallback takes the file exclusively, lets PageSalvage sort the pages by table, and
 * creates a new database in a temporary file, each expected table filled from the leaves found for
 * it. One PageReader serves both the sorting and the copying. The writes form one transaction,
 * committed once at least one row was saved, and the temporary file takes the damaged one's place
 * last, after a copy of that is kept.
 */
#include "engine/PageRebuild.h"

#include "common/NumberedError.h"
#include "common/PasswordHash.h"
#include "engine/Autonumbers.h"
#include "engine/ColumnType.h"
#include "engine/DamagedCopy.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/FieldType.h"
#include "engine/OpenFiles.h"
#include "engine/PageSalvage.h"
#include "engine/RawConnection.h"
#include "engine/SqliteStatement.h"
#include "engine/TempFile.h"

#include <QFileInfo>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace {

const QString Source = QStringLiteral("DBEngine.RepairDatabase");
// The header's number that the program leaves to the file's own use.
constexpr int UserVersionOffset = 60;

struct Copied
{
    qint64 rows = 0;
    qint64 refused = 0; // could not be read, or not written as they stand
    // Taken over written rows and started at 0, so a table with no rows, or with negative keys
    // alone, reports 0.
    qint64 highestKey = 0;
};

void bindValue(sqlite3_stmt *st, int column, const PageReader::Value &v)
{
    using Kind = PageReader::Value::Kind;
    switch (v.kind) {
    case Kind::Null:
        sqlite3_bind_null(st, column);
        break;
    case Kind::Integer:
        sqlite3_bind_int64(st, column, v.integer);
        break;
    case Kind::Real:
        sqlite3_bind_double(st, column, v.real);
        break;
    case Kind::Text:
        // SQLITE_TRANSIENT has SQLite copy the bytes at once, so the row need not outlive the
        // call.
        sqlite3_bind_text(st, column, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT);
        break;
    case Kind::Blob:
        sqlite3_bind_blob(st, column, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT);
        break;
    }
}

// The column of the table's autonumber key; -1 when it has none.
qsizetype keyColumn(const TableDef &table)
{
    for (qsizetype c = 0; c < table.fields.size(); ++c) {
        if (table.fields.at(c).attributes & FieldAttribute::AutoIncrement)
            return c;
    }
    return -1;
}

// Copies the rows of a table's leaf pages, each under its own key. A row its
// table's checks refuse is not written; one found twice is written once.
Copied copyRows(PageReader &reader, sqlite3 *db, const TableDef &table,
                const QList<quint32> &leaves)
{
    const qsizetype key = keyColumn(table);
    QStringList columns;
    for (const FieldDef &f : table.fields)
        columns.append(ColumnType::quoted(f.name));
    if (key < 0) // the row's own key, kept all the same
        columns.append(QStringLiteral("rowid"));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> insert(
        RawConnection::prepare(db,
                               QStringLiteral("INSERT OR IGNORE INTO ") +
                                   ColumnType::quoted(table.name) + QStringLiteral(" (") +
                                   columns.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                                   QStringList(columns.size(), QStringLiteral("?")).join(',') +
                                   QLatin1Char(')'),
                               Source),
        sqlite3_finalize);
    sqlite3_stmt *st = insert.get();
    Copied copied;
    // Keys written so far. A key enters after its row went in, so when one copy of a row is
    // refused, a later copy with the same key still gets its try.
    QSet<qint64> keys;
    for (const quint32 leaf : leaves) {
        for (const auto &row : reader.leafRows(leaf)) {
            if (!row) {
                ++copied.refused;
                continue;
            }
            const auto &[rowKey, values] = *row;
            if (keys.contains(rowKey))
                continue;
            sqlite3_reset(st);
            for (int c = 0; c < columns.size(); ++c) {
                // Parameters count from 1, columns from 0. The second test meets the extra rowid
                // column, there when key is -1; an autonumber column gets the row's key whatever
                // the row stored in it.
                if (c == key || c == table.fields.size())
                    sqlite3_bind_int64(st, c + 1, rowKey);
                else if (c < values.size())
                    bindValue(st, c + 1, values.at(c));
                else
                    sqlite3_bind_null(st, c + 1); // a column added after the row was written
            }
            if (const int rc = sqlite3_step(st); rc != SQLITE_DONE)
                throwSqliteError(db, rc, Source);
            // OR IGNORE lets a broken constraint pass as SQLITE_DONE with nothing inserted, so the
            // change count is what tells a refused row from a written one.
            if (sqlite3_changes(db) == 0) {
                ++copied.refused;
                continue;
            }
            keys.insert(rowKey);
            ++copied.rows;
            copied.highestKey = std::max(copied.highestKey, rowKey);
        }
    }
    return copied;
}

// Rebuilds the damaged file into a new file at `newFile`, which must not exist yet.
ExpectedTablesRepair rebuildFromPages(const QString &damaged, const QString &newFile,
                                      const QList<TableDef> &expected, const QString &password)
{
    const QString nothingSaved = QStringLiteral("Nothing in the file '%1' could be read.")
                                     .arg(QFileInfo(damaged).fileName());
    PageReader reader;
    if (!reader.open(damaged))
        throw NumberedError(DbErrors::Damaged, Source, nothingSaved);
    // Sorts the whole file before the new one is created, so a wrong password ends the repair with
    // nothing written.
    const PageSalvage salvage(reader, expected);
    if (salvage.passwordHash() &&
        !PasswordHash::verifyDatabasePassword(*salvage.passwordHash(), password))
        throw NumberedError(DbErrors::NotValidPassword, Source,
                            QStringLiteral("Not a valid password."));

    ExpectedTablesRepair repair;
    repair.tablesMadeAnew = true;
    repair.unidentifiedRows = salvage.unidentifiedRows();
    RepairReport &report = repair.report;
    std::unique_ptr<Database> rebuilt = Database::create(newFile);
    Transaction transaction(*rebuilt);
    qint64 saved = 0;
    for (qsizetype t = 0; t < expected.size(); ++t) {
        // The salvage keeps its tables in the order of expected, so t names the same table in
        // both. A table with no leaves is still created, empty.
        const TableDef &table = expected.at(t);
        const PageSalvage::Table &found = salvage.tables().at(t);
        rebuilt->createTable(table);
        const Copied copied = copyRows(reader, rebuilt->handle(), table, found.leaves);
        saved += copied.rows;
        // The -1 stands for an unknown number and takes the place of the refused count; a whole
        // table with 3 refused rows is listed with 3.
        if (!found.whole)
            report.lost.append({table.name, -1});
        else if (copied.refused > 0)
            report.lost.append({table.name, copied.refused});
        if (keyColumn(table) >= 0) {
            if (Autonumbers::numberingLost(found.sequence, found.whole, copied.highestKey))
                report.renumbered.append(table.name);
            // With a stored number of 40 and a highest key of 57 this sets 57; with no stored
            // number, the highest key alone decides.
            Autonumbers::set(rebuilt->handle(), table.name,
                             std::max(found.sequence.value_or(0), copied.highestKey), Source);
        }
    }
    if (saved == 0)
        throw NumberedError(DbErrors::Damaged, Source, nothingSaved);
    if (!password.isEmpty())
        rebuilt->changePassword({}, password);
    RawConnection::run(
        rebuilt->handle(),
        QStringLiteral("PRAGMA user_version=%1").arg(qint32(reader.headerField(UserVersionOffset))),
        Source);
    transaction.commit();
    return repair;
}

} // namespace

ExpectedTablesRepair RepairWithExpectedTables(const QString &path, const QString &password,
                                              const QList<TableDef> &expected)
{
    try {
        return {Database::repair(path, password)};
    } catch (const NumberedError &e) {
        if (e.number() != DbErrors::Damaged)
            throw;
    }
    // Held as an exclusive open of this program while it is read, as
    // Database::repair holds the files it repairs.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!OpenFiles::acquire(absolute, true))
        throw NumberedError(DbErrors::FileInUse, Source,
                            QStringLiteral("Could not use '%1'; file already in use.")
                                .arg(QFileInfo(path).fileName()));
    // Owns the hold, not the string: the deleter releases the file on return and on a thrown error
    // alike. Declared before the temporary file, it lets go after that one is destroyed.
    const std::unique_ptr<const QString, void (*)(const QString *)> held(
        &absolute, [](const QString *p) { OpenFiles::release(*p, true); });
    TempFile rebuilt(absolute, TempFile::Purpose::Repair, TempFile::Creation::ByWriter);
    // The reader and the new database are local to this call, so both objects are gone before the
    // files are exchanged.
    ExpectedTablesRepair repair = rebuildFromPages(absolute, rebuilt.path(), expected, password);
    repair.report.keptCopy = KeepDamagedCopy(rebuilt);
    repair.report.rebuilt = true;
    rebuilt.replaceTarget();
    return repair;
}
