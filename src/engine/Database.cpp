/*
 * Opens, creates and changes Vantrel databases through one SQLite connection. Opening registers
 * the file, checks that it is one of ours, takes the lock asked for and tests the password before
 * a Database is handed out. Statements come from a cache and go back to it after a successful run.
 * Transactions nest as savepoints named by depth, and the undo levels of the model move in step
 * with them, so both must be opened, released and rolled back together. Schema changes that
 * SQLite's ALTER TABLE cannot make go through a rebuild of the table.
 */
#include "engine/Database.h"

#include "common/CountedProgress.h"
#include "common/NumberedError.h"
#include "common/PasswordHash.h"
#include "engine/ColumnType.h"
#include "engine/DbErrors.h"
#include "engine/FieldType.h"
#include "engine/FileRecognition.h"
#include "engine/FileReplace.h"
#include "engine/OpenFiles.h"
#include "engine/RawConnection.h"
#include "engine/ReadLock.h"
#include "engine/RealFilePath.h"
#include "engine/SqliteStatement.h"
#include "engine/StatementCache.h"
#include "engine/TempFile.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <sqlite3.h>

#include <algorithm>
#include <optional>

namespace {

using FileRecognition::ApplicationId;
// The engine's own tables; never listed among the program's tables.
const QString EnginePrefix = QStringLiteral("_vantrel");
// Since the name begins with EnginePrefix, hasTable() denies this table; hasPassword() therefore
// asks the catalogue itself.
const QString PasswordTable = QStringLiteral("_vantrel_password");
// SQLite index names are database-wide: an index is stored as
// "<table>|<name>|<flags>", flags p (primary) and r (required).
const QChar IndexSeparator = QLatin1Char('|');

using ColumnType::quoted;

// Names the file without its folder.
QString notVantrel(const QString &path)
{
    return QStringLiteral("The file '%1' is not a Vantrel database.")
        .arg(QFileInfo(path).fileName());
}

using RawConnection::run;
using RawConnection::scalar;

// An index ByName of table Teams that is primary and required is stored as Teams|ByName|pr, and
// without flags as Teams|ByName| with the last separator kept. The order of the flags must not
// change: deleteIndex() builds the name anew to find the index.
QString sqliteIndexName(const QString &table, const IndexDef &index)
{
    QString flags;
    if (index.primary)
        flags += QLatin1Char('p');
    if (index.required)
        flags += QLatin1Char('r');
    return table + IndexSeparator + index.name + IndexSeparator + flags;
}

// Makes an index of a table whose definition, with the indexes it has, is
// known: a table being made need not be read back for each of its indexes.
void makeIndex(sqlite3 *db, const TableDef &def, const IndexDef &index)
{
    ReadLock::beforeWrite(db);
    const QString source = QStringLiteral("Indexes.Append");
    if (def.hasIndex(index.name))
        throw NumberedError(3284, source,
                            QStringLiteral("Index '%1' already exists.").arg(index.name));
    if (index.fields.isEmpty())
        throw NumberedError(DbErrors::StatementFailed, source,
                            QStringLiteral("Index '%1' has no fields.").arg(index.name));
    QStringList cols;
    for (const QString &f : index.fields) {
        // SQLite may take a quoted name that matches no column for a text constant, so a missing
        // field is refused here instead of being left to the statement.
        if (!def.hasField(f))
            throw NumberedError(
                DbErrors::NoSuchObject, source,
                QStringLiteral("Index '%1' names the missing field '%2'.").arg(index.name, f));
        cols.append(quoted(f));
    }
    run(db,
        QStringLiteral("CREATE ") + (index.unique ? QStringLiteral("UNIQUE ") : QString()) +
            QStringLiteral("INDEX ") + quoted(sqliteIndexName(def.name, index)) +
            QStringLiteral(" ON ") + quoted(def.name) + QStringLiteral(" (") +
            cols.join(QStringLiteral(", ")) + ')',
        source);
}

} // namespace

// From here on the connection belongs to this object, and the destructor closes it. The commit
// hook receives this object's address and reads its transaction state at each commit.
Database::Database(sqlite3 *db, QString path, OpenFiles::Registration registration,
                   bool exclusive, bool readOnly)
    : m_db(db), m_path(std::move(path)), m_registration(std::move(registration)),
      m_exclusive(exclusive), m_readOnly(readOnly),
      m_statements(std::make_unique<StatementCache>())
{
    sqlite3_commit_hook(m_db, &Database::refuseStrayCommit, this);
}

// SQLite calls this before a commit, and a result other than 0 turns the commit into a rollback.
// While a transaction of ours is open only the outermost commit() may write; outside one, the
// automatic commit of a single statement passes.
int Database::refuseStrayCommit(void *database)
{
    const auto &db = *static_cast<const Database *>(database);
    return db.m_depth > 0 && !db.m_committing ? 1 : 0;
}

Database::~Database()
{
    ReadLock::forget(m_db);
    // Takes open transactions back from the innermost outwards, the model's changes included. An
    // exception must not leave a destructor, so a failure ends the loop; SQLite rolls back what is
    // still open when the connection closes.
    while (m_depth > 0) {
        try {
            rollback();
        } catch (...) {
            break;
        }
    }
    // Kept statements would keep the connection from closing.
    m_statements->clear();
    sqlite3_close(m_db);
}

std::unique_ptr<Database> Database::open(const QString &path, const OpenOptions &options)
{
    return openFile(path, options, false);
}

// The path to an open database, shared with callers that accept a damaged file through damagedToo.
// The order matters: the file is registered before anything touches it, recognised before it is
// locked for exclusive use, and handed to a Database before the password is checked. Until that
// handover the guard holds the connection.
std::unique_ptr<Database> Database::openFile(const QString &path, const OpenOptions &options,
                                             bool damagedToo)
{
    const QString source = QStringLiteral("DBEngine.OpenDatabase");
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw NumberedError(DbErrors::FileNotFound, source,
                            QStringLiteral("Could not find file '%1'.").arg(path));

    const QString absolute = AbsoluteFilePath(path);
    // An empty result means that the file is already open in a way that conflicts with this
    // request.
    std::optional<OpenFiles::Registration> registration =
        OpenFiles::acquire(absolute, options.exclusive);
    if (!registration)
        throw NumberedError(
            DbErrors::FileInUse, source,
            QStringLiteral("Could not use '%1'; file already in use.").arg(info.fileName()));
    // Temporary files that a killed copy, compaction or repair of this file
    // left behind go now, also when the file is refused below (a damaged one
    // is repaired next, and a repair opens it here first); those still in use
    // by a running one stay.
    TempFile::removeAbandonedOf(absolute);

    HandleGuard handle;
    // Without SQLITE_OPEN_CREATE a file that vanished since the check above is an error and is not
    // made anew. NOMUTEX leaves out SQLite's own locking, so two threads must not use the
    // connection at the same time.
    const int flags =
        (options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (const int rc = RawConnection::open(absolute, flags, &handle.db); rc != SQLITE_OK)
        throw NumberedError(
            rc == SQLITE_CANTOPEN ? DbErrors::FileNotFound : DbErrors::UnrecognizedFormat, source,
            QStringLiteral("Could not open '%1': %2.")
                .arg(info.fileName(), QString::fromUtf8(sqlite3_errstr(rc))));
    // A statement that meets another connection's lock tries again for up to 250 milliseconds
    // before it fails as busy.
    sqlite3_busy_timeout(handle.db, 250);
    // Result codes carry details in their higher bits from here on; a comparison with a basic code
    // needs the low eight bits only.
    sqlite3_extended_result_codes(handle.db, 1);
    // A file cut short names more pages than it holds, and SQLite refuses it
    // whole; a repair reads the pages that are there. The repair only reads
    // this connection.
    if (damagedToo && FileRecognition::hasVantrelHeader(absolute))
        run(handle.db, QStringLiteral("PRAGMA writable_schema=ON"), source);
    // A damaged page's cell that points outside the page is read by SQLite
    // from whatever lies past the page in memory, unless it checks every
    // cell of a page as it reads the page: with the check, such a page is an
    // error, the same in every run.
    if (damagedToo)
        run(handle.db, QStringLiteral("PRAGMA cell_size_check=ON"), source);

    // A file SQLite cannot read, or another program's file, is refused.
    bool ours = false;
    // SQLite reads nothing when it opens a file, so an unreadable one shows itself only at the
    // first query. A busy file is reported as in use, one with our header as damaged, and any
    // other as not ours.
    try {
        ours = FileRecognition::isVantrelFile(handle.db, source);
    } catch (const NumberedError &e) {
        if (e.number() == DbErrors::FileInUse)
            throw NumberedError(
                DbErrors::FileInUse, source,
                QStringLiteral("Could not use '%1'; file already in use.").arg(info.fileName()));
        if (FileRecognition::hasVantrelHeader(absolute))
            throw NumberedError(DbErrors::Damaged, source,
                                QStringLiteral("The file '%1' is damaged.").arg(info.fileName()));
        throw NumberedError(DbErrors::UnrecognizedFormat, source, notVantrel(path));
    }
    // The file is a readable SQLite database here, but another program's, so it is not called
    // damaged.
    if (!ours)
        throw NumberedError(DbErrors::UnrecognizedFormat, source, notVantrel(path));

    if (options.exclusive) {
        try {
            run(handle.db, QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"), source);
            // Take the lock now and keep it until the file is closed. A
            // repair only reads, and keeps writers out with the lock of a
            // read: a write lock would have SQLite mend the header of a file
            // cut short, and the damaged file is kept as it was.
            if (damagedToo) {
                // Reading the version takes a shared lock, which the exclusive locking mode then
                // keeps.
                scalar(handle.db, QStringLiteral("PRAGMA schema_version"), source);
            } else {
                // In exclusive locking mode the COMMIT does not give the lock back, so an empty
                // transaction is enough to hold it.
                run(handle.db, QStringLiteral("BEGIN EXCLUSIVE"), source);
                run(handle.db, QStringLiteral("COMMIT"), source);
            }
        } catch (const NumberedError &) {
            throw NumberedError(
                DbErrors::FileInUse, source,
                QStringLiteral("Could not use '%1'; file already in use.").arg(info.fileName()));
        }
    }
    // SQLite then refuses statements that change data, in addition to the open flag above.
    if (options.readOnly)
        run(handle.db, QStringLiteral("PRAGMA query_only=ON"), source);
    // A command's transaction and the savepoints inside it keep the pages they
    // change in memory: a copy of a sport touches tens of megabytes, and
    // spilling them to the file and to temporary journals midway costs more
    // than the copy's own work. Only a hint: a file that refuses it opens as
    // it would without.
    sqlite3_exec(handle.db, "PRAGMA cache_size=-65536; PRAGMA temp_store=MEMORY", nullptr, nullptr,
                 nullptr);

    // The new object now owns the connection and the registration, so an exception from the
    // password check below closes the file through the destructor.
    std::unique_ptr<Database> db(new Database(handle.release(), absolute,
                                              std::move(*registration), options.exclusive,
                                              options.readOnly));

    if (db->hasPassword()) {
        const QString stored =
            scalar(db->m_db, QStringLiteral("SELECT PasswordHash FROM ") + quoted(PasswordTable),
                   source)
                .toString();
        // An empty password is refused without computing a hash, since an empty new password means
        // that none is stored.
        if (options.password.isEmpty() ||
            !PasswordHash::verifyDatabasePassword(stored, options.password))
            throw NumberedError(DbErrors::NotValidPassword, source,
                                QStringLiteral("Not a valid password."));
    }
    return db;
}

// Makes the file first and opens it without SQLite's create flag, so that an existing file is
// reported and never overwritten. The new database is then opened through open() with its default
// options, like any other.
std::unique_ptr<Database> Database::create(const QString &path)
{
    const QString source = QStringLiteral("DBEngine.CreateDatabase");
    try {
        FileReplace::createOwnerOnly(path);
    } catch (const NumberedError &e) {
        throw NumberedError(e.number(), source,
                            e.number() == DbErrors::ObjectExists
                                ? QStringLiteral("The file '%1' already exists.").arg(path)
                                : QStringLiteral("Could not create '%1'.").arg(path));
    }
    {
        // The block closes this first connection before open() makes its own.
        HandleGuard handle;
        if (const int rc = RawConnection::open(path, SQLITE_OPEN_READWRITE, &handle.db);
            rc != SQLITE_OK) {
            // The file was made a moment ago, so a failed opening does not leave it behind.
            QFile::remove(path);
            throw NumberedError(DbErrors::CannotWrite, source,
                                QStringLiteral("Could not create '%1'.").arg(path));
        }
        run(handle.db, QStringLiteral("PRAGMA application_id=%1").arg(ApplicationId), source);
    }
    return open(path);
}

// Runs a statement to its end and returns how many rows it changed. Rows it yields are dropped.
// When a step throws, the statement is destroyed and does not return to the cache.
int Database::execute(const QString &sql, const QVariantList &params)
{
    const QString source = QStringLiteral("Database.Execute");
    ReadLock::beforeWrite(m_db);
    std::unique_ptr<SqliteStatement> st = m_statements->take(m_db, sql, source);
    st->bind(params);
    // The difference of the running total is taken because sqlite3_changes keeps the count of an
    // earlier statement when this one, a CREATE for instance, changes no row. With 120 before and
    // 123 after, the result is 3; rows changed by triggers count too.
    const sqlite3_int64 before = sqlite3_total_changes64(m_db);
    while (st->step()) {
    }
    m_recordsAffected = int(sqlite3_total_changes64(m_db) - before);
    m_statements->giveBack(sql, source, std::move(st));
    return m_recordsAffected;
}

// Reads the whole result into memory, so no statement stays open and later changes to the tables
// do not show in the Recordset. A result without rows still has its column names.
Recordset Database::openRecordset(const QString &sql, const QVariantList &params)
{
    const QString source = QStringLiteral("Database.OpenRecordset");
    ReadLock::beforeRead(m_db, m_depth);
    std::unique_ptr<SqliteStatement> st = m_statements->take(m_db, sql, source);
    st->bind(params);
    // The columns are read after the first step: a kept statement is prepared
    // afresh there when the schema changed since its last run.
    bool more = st->step();
    QStringList columns;
    for (int c = 0; c < st->columnCount(); ++c)
        columns.append(st->columnName(c));
    // The cells lie row after row in one list: with three columns, the last cell of the second row
    // is at 1 * 3 + 2 = 5.
    QList<QVariant> cells;
    while (more) {
        for (int c = 0; c < columns.size(); ++c)
            cells.append(st->value(c));
        more = st->step();
    }
    m_statements->giveBack(sql, source, std::move(st));
    return Recordset(std::move(columns), std::move(cells));
}

// Holds for this connection alone and is 0 before its first insert.
qint64 Database::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

// Asks SQLite and not m_depth: after errors such as a full disk SQLite may roll back by itself,
// and m_depth would still count the lost transaction.
bool Database::inTransaction() const
{
    return sqlite3_get_autocommit(m_db) == 0;
}

// Lets a caller stop before it writes outside the transaction it believes to be in.
void Database::requireTransaction(const QString &source) const
{
    if (!inTransaction())
        throwTransactionEnded(source);
}

// The -1 reads the limit without changing it. A statement with more placeholders than this fails
// to prepare.
int Database::mostBoundValues() const
{
    return sqlite3_limit(m_db, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
}

void Database::beginTransaction()
{
    // A savepoint opened after SQLite ended the enclosing transaction would
    // begin one of its own, committed as soon as it is released.
    if (m_depth > 0)
        requireTransaction(QStringLiteral("Database.BeginTrans"));
    ReadLock::beforeWrite(m_db);
    // At depth 0 this is SAVEPOINT vt1, which begins a transaction because none is open; at depth
    // 1 it is vt2, nested inside the first.
    run(m_db, QStringLiteral("SAVEPOINT vt%1").arg(m_depth + 1),
        QStringLiteral("Database.BeginTrans"));
    // Depth and undo level rise only once the savepoint stands, so a failure above leaves nothing
    // to roll back.
    ++m_depth;
    m_undo.open();
}

// Releases the innermost savepoint. An inner release only merges its changes into the level around
// it; the one at depth 1 writes the file.
void Database::commit()
{
    if (m_depth == 0)
        throw NumberedError(DbErrors::TransactionMisuse, QStringLiteral("Database.CommitTrans"),
                            QStringLiteral("Commit without a transaction."));
    // Opens the way through refuseStrayCommit() for the outermost release alone.
    m_committing = m_depth == 1;
    // The flag falls again on an exception too, or the hook would let a later stray commit
    // through.
    const auto committed = qScopeGuard([this] { m_committing = false; });
    const QString release = QStringLiteral("RELEASE vt%1").arg(m_depth);
    const auto write = [this, &release] {
        run(m_db, release, QStringLiteral("Database.CommitTrans"));
    };
    // Under a long command's progress the outermost commit, which writes the
    // file's pages, leaves the window painting.
    if (m_committing)
        CountedProgress::runApart(write);
    else
        write();
    // A release that throws skips these lines: the level stays open, and the caller can still roll
    // it back.
    --m_depth;
    m_undo.release();
}

// Takes back the innermost level, first in the file and then in the model.
void Database::rollback()
{
    if (m_depth == 0)
        throw NumberedError(DbErrors::TransactionMisuse, QStringLiteral("Database.Rollback"),
                            QStringLiteral("Rollback without a transaction."));
    // Built before the depth drops, so that depth 2 gives vt2, the name beginTransaction() used.
    const QString name = QStringLiteral("vt%1").arg(m_depth);
    // Lowered before any statement runs: the level counts as ended even when the file refuses,
    // which keeps it in step with the undo levels.
    --m_depth;
    // The model is taken back even when the file cannot be. The outermost
    // transaction ends with ROLLBACK: releasing its savepoint would commit,
    // writing the file's header and pages anew although nothing changed.
    try {
        if (m_depth == 0) {
            run(m_db, QStringLiteral("ROLLBACK"), QStringLiteral("Database.Rollback"));
        } else {
            // ROLLBACK TO undoes the changes but leaves the savepoint itself open; the RELEASE
            // after it takes it off the stack.
            run(m_db, QStringLiteral("ROLLBACK TO ") + name, QStringLiteral("Database.Rollback"));
            run(m_db, QStringLiteral("RELEASE ") + name, QStringLiteral("Database.Rollback"));
        }
    } catch (...) {
        m_undo.rollback();
        throw;
    }
    m_undo.rollback();
}

// Lists the tables in the order of their catalogue rows, without SQLite's own and the engine's.
QStringList Database::tableNames() const
{
    SqliteStatement st(m_db,
                       QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                      "ORDER BY rowid"),
                       QStringLiteral("Database.TableDefs"));
    QStringList names;
    while (st.step()) {
        const QString name = st.value(0).toString();
        if (!name.startsWith(QLatin1String("sqlite_")) && !name.startsWith(EnginePrefix))
            names.append(name);
    }
    return names;
}

bool Database::hasTable(const QString &name) const
{
    // As tableNames() lists them, without reading every name.
    if (name.startsWith(QLatin1String("sqlite_")) || name.startsWith(EnginePrefix))
        return false;
    // The comparison heeds case, unlike SQLite's own handling of table names: a table Teams is not
    // found as teams.
    return scalar(m_db,
                  QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND "
                                 "name=?"),
                  QStringLiteral("Database.TableDefs"), {name})
               .toInt() > 0;
}

// Puts the definition together from the catalogue: the fields from table_info, the indexes from
// index_list and index_info. What SQLite cannot tell is read from the declared types and from the
// flags in the index names.
TableDef Database::tableDef(const QString &name) const
{
    const QString source = QStringLiteral("Database.TableDefs");
    if (!hasTable(name))
        throw NumberedError(
            DbErrors::NoSuchObject, source,
            QStringLiteral("Item not found in this collection: table %1.").arg(name));
    TableDef def;
    def.name = name;
    const QString createSql =
        scalar(m_db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name=?"),
               source, {name})
            .toString();
    // table_info does not report AUTOINCREMENT, so the text of the CREATE statement is searched.
    // It speaks for the table as a whole; the key column below tells which field is meant.
    const bool autoIncrement =
        createSql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    {
        SqliteStatement st(m_db, QStringLiteral("PRAGMA table_info(") + quoted(name) + ')', source);
        while (st.step()) {
            const int cid = st.value(0).toInt();
            // This value is the column's place in the primary key, counted from 1, and 0 for a
            // column outside it.
            const bool pk = st.value(5).toInt() == 1;
            // SQLite counts columns from 0 and ordinal positions start at 1, so column 0 gets
            // position 1.
            def.fields.append(ColumnType::fieldFromCatalogue(
                st.value(1).toString(), st.value(2).toString(), st.value(3).toInt() != 0,
                pk && autoIncrement, cid + 1));
        }
    }
    const QString prefix = name + IndexSeparator;
    SqliteStatement list(m_db, QStringLiteral("PRAGMA index_list(") + quoted(name) + ')', source);
    QList<IndexDef> indexes;
    while (list.step()) {
        const QString stored = list.value(1).toString();
        // Passes over indexes that makeIndex() did not name, such as those SQLite makes for its
        // own constraints.
        if (!stored.startsWith(prefix))
            continue;
        const QString rest = stored.mid(prefix.size());
        // The last separator is the one before the flags, so an index name may contain the
        // character itself: A|B|pr gives the name A|B and the flags pr.
        const qsizetype sep = rest.lastIndexOf(IndexSeparator);
        IndexDef index;
        index.name = sep < 0 ? rest : rest.left(sep);
        const QString flags = sep < 0 ? QString() : rest.mid(sep + 1);
        index.primary = flags.contains(QLatin1Char('p'));
        index.required = flags.contains(QLatin1Char('r'));
        index.unique = list.value(2).toInt() != 0;
        SqliteStatement info(m_db, QStringLiteral("PRAGMA index_info(") + quoted(stored) + ')',
                             source);
        while (info.step())
            index.fields.append(info.value(2).toString());
        indexes.append(index);
    }
    // Report indexes in the order they were made.
    std::reverse(indexes.begin(), indexes.end());
    def.indexes = indexes;
    return def;
}

// Makes the table and its indexes in one transaction, so that a failing index does not leave a
// table without it. The checks and the column clauses come first, and a bad definition throws
// before anything is written.
void Database::createTable(const TableDef &table)
{
    const QString source = QStringLiteral("Database.CreateTableDef");
    if (hasTable(table.name))
        throw NumberedError(DbErrors::ObjectExists, source,
                            QStringLiteral("Table '%1' already exists.").arg(table.name));
    if (table.fields.isEmpty())
        throw NumberedError(DbErrors::StatementFailed, source,
                            QStringLiteral("Table '%1' has no fields.").arg(table.name));
    QList<FieldDef> fields = table.fields;
    // Fields stand in list order unless every one gives its position.
    if (std::all_of(fields.cbegin(), fields.cend(),
                    [](const FieldDef &f) { return f.ordinalPosition > 0; }))
        std::stable_sort(fields.begin(), fields.end(), [](const FieldDef &a, const FieldDef &b) {
            // Positions 2, 1, 3 put the second field first; with 2, 1, 0 the list order stands, as
            // one field has no position. Equal positions keep their list order.
            return a.ordinalPosition < b.ordinalPosition;
        });
    QStringList columns;
    for (const FieldDef &f : fields)
        columns.append(ColumnType::columnDefinition(f));
    Transaction tx(*this);
    run(m_db,
        QStringLiteral("CREATE TABLE ") + quoted(table.name) + QStringLiteral(" (") +
            columns.join(QStringLiteral(", ")) + ')',
        source);
    // Starts without indexes and gains each one made, so makeIndex() also refuses a name that
    // occurs twice in the given list.
    TableDef made{table.name, fields, {}};
    for (const IndexDef &index : table.indexes) {
        makeIndex(m_db, made, index);
        made.indexes.append(index);
    }
    run(m_db, QStringLiteral("PRAGMA application_id=%1").arg(ApplicationId), source);
    tx.commit();
}

// Since hasTable() denies the engine's own tables, they cannot be dropped here. SQLite removes a
// table's indexes along with it.
void Database::dropTable(const QString &name)
{
    ReadLock::beforeWrite(m_db);
    const QString source = QStringLiteral("Database.TableDefs.Delete");
    if (!hasTable(name))
        throw NumberedError(
            DbErrors::NoSuchObject, source,
            QStringLiteral("Item not found in this collection: table %1.").arg(name));
    run(m_db, QStringLiteral("DROP TABLE ") + quoted(name), source);
}

// Adds the column in place where SQLite can and rebuilds the table otherwise.
void Database::appendField(const QString &table, const FieldDef &field)
{
    ReadLock::beforeWrite(m_db);
    const QString source = QStringLiteral("Fields.Append");
    TableDef def = tableDef(table);
    if (def.hasField(field.name))
        throw NumberedError(
            DbErrors::ObjectExists, source,
            QStringLiteral("Field '%1' already exists in table '%2'.").arg(field.name, table));
    // With four fields, position 5 or none means the end, while position 4 puts the new field
    // before the present fourth.
    const bool atEnd = field.ordinalPosition <= 0 || field.ordinalPosition > def.fields.size();
    // ADD COLUMN can only append, and it refuses a key column and a NOT NULL column without a
    // default value.
    if (atEnd && !field.required && !(field.attributes & FieldAttribute::AutoIncrement)) {
        run(m_db,
            QStringLiteral("ALTER TABLE ") + quoted(table) + QStringLiteral(" ADD COLUMN ") +
                ColumnType::columnDefinition(field),
            source);
        return;
    }
    FieldDef placed = field;
    const int pos = atEnd ? int(def.fields.size()) : field.ordinalPosition - 1;
    def.fields.insert(pos, placed);
    rebuildTable(table, def);
}

// Rebuilds the table without the field; the values of the other fields are copied over.
void Database::deleteField(const QString &table, const QString &field)
{
    ReadLock::beforeWrite(m_db);
    const QString source = QStringLiteral("Fields.Delete");
    TableDef def = tableDef(table);
    if (!def.hasField(field))
        throw NumberedError(
            DbErrors::NoSuchObject, source,
            QStringLiteral("Item not found in this collection: field %1.").arg(field));
    // The rebuild would drop such an index without a word, as it keeps only indexes whose fields
    // all survive.
    for (const IndexDef &index : def.indexes)
        if (index.fields.contains(field))
            throw NumberedError(3280, source,
                                QStringLiteral("Can't delete field '%1'; it is part of index "
                                               "'%2'.")
                                    .arg(field, index.name));
    def.fields.removeIf([&](const FieldDef &f) { return f.name == field; });
    // SQLite has no tables without columns.
    if (def.fields.isEmpty())
        throw NumberedError(
            DbErrors::StatementFailed, source,
            QStringLiteral("Can't delete the last field of table '%1'.").arg(table));
    rebuildTable(table, def);
}

// Needs no rebuild: SQLite also changes the name in the table's indexes and checks. The stored
// index names hold no field names and stay valid.
void Database::renameField(const QString &table, const QString &from, const QString &to)
{
    ReadLock::beforeWrite(m_db);
    const QString source = QStringLiteral("Field.Name");
    const TableDef def = tableDef(table);
    if (!def.hasField(from))
        throw NumberedError(
            DbErrors::NoSuchObject, source,
            QStringLiteral("Item not found in this collection: field %1.").arg(from));
    if (def.hasField(to))
        throw NumberedError(
            DbErrors::ObjectExists, source,
            QStringLiteral("Field '%1' already exists in table '%2'.").arg(to, table));
    run(m_db,
        QStringLiteral("ALTER TABLE ") + quoted(table) + QStringLiteral(" RENAME COLUMN ") +
            quoted(from) + QStringLiteral(" TO ") + quoted(to),
        source);
}

// Replaces a field's definition, its name and place included, and keeps its values by way of a
// rebuild.
void Database::alterField(const QString &table, const QString &field, const FieldDef &newDef)
{
    ReadLock::beforeWrite(m_db);
    const QString source = QStringLiteral("Field.Properties");
    TableDef def = tableDef(table);
    qsizetype at = -1;
    for (qsizetype i = 0; i < def.fields.size(); ++i)
        if (def.fields.at(i).name == field)
            at = i;
    if (at < 0)
        throw NumberedError(
            DbErrors::NoSuchObject, source,
            QStringLiteral("Item not found in this collection: field %1.").arg(field));
    def.fields.removeAt(at);
    // Counted after the old field is taken out: moving the second of five fields to position 4
    // inserts it at index 3 of the remaining four, which makes it the fourth. Without a position
    // it stays where it was, and one past the end is cut to the end.
    qsizetype pos = newDef.ordinalPosition > 0 ? newDef.ordinalPosition - 1 : at;
    pos = std::min(pos, def.fields.size());
    def.fields.insert(pos, newDef);
    QMap<QString, QString> sources;
    // Tells the rebuild which old column fills the new one; after a change of name it would
    // otherwise find no source and leave the column without its values.
    sources.insert(newDef.name, field);
    rebuildTable(table, def, sources);
}

// Reads the definition back first, because makeIndex() checks the field names and the existing
// indexes against it.
void Database::createIndex(const QString &table, const IndexDef &index)
{
    makeIndex(m_db, tableDef(table), index);
}

void Database::deleteIndex(const QString &table, const QString &index)
{
    ReadLock::beforeWrite(m_db);
    const QString source = QStringLiteral("Indexes.Delete");
    const TableDef def = tableDef(table);
    const auto found = def.index(index);
    if (!found)
        throw NumberedError(
            DbErrors::NoSuchObject, source,
            QStringLiteral("Item not found in this collection: index %1.").arg(index));
    // The flags read back by tableDef() are needed here, since they are part of the name the index
    // is stored under.
    run(m_db, QStringLiteral("DROP INDEX ") + quoted(sqliteIndexName(table, *found)), source);
}

// SQLite makes sqlite_sequence with the first AUTOINCREMENT table of a database; before that a
// query of it would fail, so its presence is checked and an invalid value returned without it.
QVariant Database::storedSequence(const QString &table, const QString &source) const
{
    const QVariant hasSeq = scalar(
        m_db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='sqlite_sequence'"),
        source);
    if (hasSeq.toInt() == 0)
        return {};
    return scalar(m_db, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=?"), source,
                  {table});
}

// Foretells the number and reserves nothing, so an insert in between makes the answer stale.
qint64 Database::nextAutonumber(const QString &table, const QString &keyColumn)
{
    const QString source = QStringLiteral("Database.NextAutonumber");
    ReadLock::beforeRead(m_db, m_depth);
    const qint64 highest = scalar(m_db,
                                  QStringLiteral("SELECT coalesce(max(%1), 0) FROM %2")
                                      .arg(quoted(keyColumn), quoted(table)),
                                  source)
                               .toLongLong();
    // With 7 as the highest key left and 12 as the last number given out, the next is 13. An empty
    // table without a sequence gives 1, as an invalid value counts as 0.
    return qMax(highest, storedSequence(table, source).toLongLong()) + 1;
}

// Makes a table of the new definition under a temporary name, copies the rows, drops the old table
// and gives the new one its name. columnSources maps a new field name to the old column that fills
// it; a field not listed takes the column of its own name. The old definition and the sequence are
// read at the start, because dropping the table removes its indexes and its sequence entry. The
// transaction holds all steps together, also inside one the caller has opened.
void Database::rebuildTable(const QString &table, const TableDef &newDef,
                            const QMap<QString, QString> &columnSources)
{
    const QString source = QStringLiteral("Database.RebuildTable");
    const TableDef old = tableDef(table);
    Transaction tx(*this);
    const QVariant seq = storedSequence(table, source);

    // The engine's prefix keeps the half-made table out of tableNames().
    const QString temp = EnginePrefix + QStringLiteral("_rebuild");
    run(m_db, QStringLiteral("DROP TABLE IF EXISTS ") + quoted(temp), source);
    QStringList columns;
    QStringList targets;
    QStringList sources;
    QMap<QString, QString> renamed; // old name -> new name, for the indexes
    for (qsizetype i = 0; i < newDef.fields.size(); ++i) {
        FieldDef f = newDef.fields.at(i);
        columns.append(ColumnType::columnDefinition(f));
        const QString from = columnSources.value(f.name, f.name);
        // A field without an old column is left out of the copy, so SQLite fills it by itself:
        // with NULL, or with new numbers for an autonumber key.
        if (old.hasField(from)) {
            targets.append(quoted(f.name));
            sources.append(quoted(from));
            renamed.insert(from, f.name);
        }
    }
    run(m_db,
        QStringLiteral("CREATE TABLE ") + quoted(temp) + QStringLiteral(" (") +
            columns.join(QStringLiteral(", ")) + ')',
        source);
    if (!targets.isEmpty())
        run(m_db,
            QStringLiteral("INSERT INTO ") + quoted(temp) + QStringLiteral(" (") +
                targets.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
                sources.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + quoted(table),
            source);
    // Comes after the copy, which reads this table, and before the renaming, which needs its name
    // free. The index names become free with it, so createIndex() can use them again below.
    run(m_db, QStringLiteral("DROP TABLE ") + quoted(table), source);
    run(m_db,
        QStringLiteral("ALTER TABLE ") + quoted(temp) + QStringLiteral(" RENAME TO ") +
            quoted(table),
        source);

    // Indexes whose fields all survive come back, following renamed fields.
    for (IndexDef index : old.indexes) {
        // The loop works on a copy of each index, so names already replaced do no harm when a
        // later field turns out to be missing.
        bool keep = true;
        for (QString &f : index.fields) {
            if (!renamed.contains(f)) {
                keep = false;
                break;
            }
            f = renamed.value(f);
        }
        if (keep)
            createIndex(table, index);
    }
    // The autonumber continues where it was, even past deleted rows.
    if (!seq.isNull() && seq.isValid()) {
        // The copy left an entry with the highest key it wrote, say 7, where the old sequence
        // stood at 12. It is deleted first because sqlite_sequence has no unique key, and a plain
        // insert would leave two entries for the table.
        run(m_db, QStringLiteral("DELETE FROM sqlite_sequence WHERE name=?"), source, {table});
        const QVariant hasSeq = scalar(
            m_db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='sqlite_sequence'"),
            source);
        if (hasSeq.toInt() > 0)
            run(m_db, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
                source, {table, seq});
    }
    tx.commit();
}

// The table may exist without a row once a password has been taken away, so only a stored row
// counts as a password.
bool Database::hasPassword() const
{
    const QVariant exists =
        scalar(m_db,
               QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND "
                              "name=?"),
               QStringLiteral("Database.Password"), {PasswordTable});
    if (exists.toInt() == 0)
        return false;
    return scalar(m_db, QStringLiteral("SELECT count(*) FROM ") + quoted(PasswordTable),
                  QStringLiteral("Database.Password"))
               .toInt() > 0;
}

// The old password must match the stored one, or be empty when none is set. An empty new password
// removes the protection.
void Database::changePassword(const QString &oldPassword, const QString &newPassword)
{
    const QString source = QStringLiteral("Database.NewPassword");
    if (hasPassword()) {
        const QString stored =
            scalar(m_db, QStringLiteral("SELECT PasswordHash FROM ") + quoted(PasswordTable),
                   source)
                .toString();
        if (!PasswordHash::verify(stored, oldPassword))
            throw NumberedError(DbErrors::NotValidPassword, source,
                                QStringLiteral("Not a valid password."));
    } else if (!oldPassword.isEmpty()) {
        throw NumberedError(DbErrors::NotValidPassword, source,
                            QStringLiteral("Not a valid password."));
    }
    storePasswordHash(newPassword.isEmpty() ? QString() : PasswordHash::hash(newPassword), source);
}

// Stores a hash that is already encoded, so the password itself need not be known; an empty one
// removes the password.
void Database::keepPasswordHash(const QString &encodedHash)
{
    storePasswordHash(encodedHash, QStringLiteral("Database.NewPassword"));
}

// Deletes before it inserts, so at most one row is left for the readers above, which take a single
// value. Both happen in one transaction, and a failed insert does not leave the database without
// its old password.
void Database::storePasswordHash(const QString &encodedHash, const QString &source)
{
    Transaction tx(*this);
    run(m_db,
        QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoted(PasswordTable) +
            QStringLiteral(" (PasswordHash TEXT NOT NULL)"),
        source);
    run(m_db, QStringLiteral("DELETE FROM ") + quoted(PasswordTable), source);
    if (!encodedHash.isEmpty())
        run(m_db,
            QStringLiteral("INSERT INTO ") + quoted(PasswordTable) +
                QStringLiteral(" (PasswordHash) VALUES (?)"),
            source, {encodedHash});
    tx.commit();
}
