#pragma once

#include "engine/OpenFiles.h"
#include "engine/Recordset.h"
#include "engine/SavepointUndo.h"
#include "engine/TableDef.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class ProgressSink;
class StatementCache;
struct sqlite3;

struct DatabaseOpenOptions
{
    bool exclusive = false; // no other connection may use the file meanwhile
    bool readOnly = false;
    QString password; // empty = open without a password
};

// One open database file: the program's only way to its data. Every value in a
// statement is a bound parameter ("?" placeholders); errors are NumberedError
// with the numbers of DbErrors, and their texts never contain statement values.
//
// A file is a SQLite database marked as Vantrel's. Text columns compare without
// regard to case; booleans are stored 1/0; dates as ISO text. The database
// password is a gate kept as an Argon2id hash inside the file; it does not
// encrypt the file.
class Database
{
public:
    using OpenOptions = DatabaseOpenOptions;

    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens an existing file. A missing file raises FileNotFound; a file that is
    // not a Vantrel database (see FileRecognition) UnrecognizedFormat, naming
    // the file and leaving it as it is; a Vantrel database SQLite cannot read
    // (cut short, say) Damaged, for a repair; a protected file opened without
    // or with a wrong password NotValidPassword. An open file's abandoned
    // temporary files (see TempFile) are removed.
    static std::unique_ptr<Database> open(const QString &path, const OpenOptions &options = {});
    // Creates a new, empty file (owner-only permissions); fails if it exists.
    static std::unique_ptr<Database> create(const QString &path);

    const QString &path() const { return m_path; }
    bool isReadOnly() const { return m_readOnly; }
    bool isExclusive() const { return m_exclusive; }

    // Runs one action statement; returns the number of records it affected.
    int execute(const QString &sql, const QVariantList &params = {});
    // Runs a query and returns its rows as a snapshot.
    Recordset openRecordset(const QString &sql, const QVariantList &params = {});
    // The key of the row the last INSERT on this connection added.
    qint64 lastInsertId() const;
    // Records affected by the last execute().
    int recordsAffected() const { return m_recordsAffected; }

    // Nested transactions (savepoints). Prefer the Transaction guard.
    void beginTransaction();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }
    // True while the connection is inside a transaction. After some errors
    // (an I/O error, a full disk) SQLite rolls back the whole transaction by
    // itself: the savepoints counted by transactionDepth() are gone then, and
    // whatever is written next is committed at once.
    bool inTransaction() const;
    // Raises TransactionMisuse when SQLite has ended the transaction by itself
    // (see inTransaction()). Opening a nested transaction checks it first. A
    // write of any kind inside a transaction that SQLite has ended (through
    // execute(), a change of the tables' definitions, the password or the raw
    // handle) fails with the same error and is taken back: while a
    // transaction is open, the connection commits nothing but the outermost
    // commit(). So nothing a caller means to keep inside its transaction is
    // committed at once after an error it passed over.
    void requireTransaction(const QString &source) const;
    // The most values one statement may bind.
    int mostBoundValues() const;
    // Registers an in-memory step that takes back a change just made inside
    // the open transaction. It runs when that transaction, or one enclosing
    // it, rolls back, and is dropped when the outermost one commits. With no
    // transaction open the change is final and the step is dropped at once.
    void onRollback(SavepointUndo::Step step) { m_undo.add(std::move(step)); }

    // Catalogue: tables of the program (the engine's own tables are left out).
    QStringList tableNames() const;
    bool hasTable(const QString &name) const;
    // Fields in ordinal order and indexes by their program names; raises
    // NoSuchObject for an unknown table.
    TableDef tableDef(const QString &name) const;

    // The key the table's autonumber gives its next row: above the highest it
    // gave and the highest the key column holds.
    qint64 nextAutonumber(const QString &table, const QString &keyColumn);
    // Creates a table with its fields and indexes. Fields stand in list order,
    // or by ordinalPosition when every field gives one. A Long field with the
    // AutoIncrement attribute becomes the table's autonumber key.
    void createTable(const TableDef &table);
    void dropTable(const QString &name);
    // Adds a field; when ordinalPosition names a place before the end the table is
    // rebuilt so the field stands there.
    void appendField(const QString &table, const FieldDef &field);
    // Refuses (3280) a field that an index still uses.
    void deleteField(const QString &table, const QString &field);
    void renameField(const QString &table, const QString &from, const QString &to);
    // Changes a field's definition in place (type, size, attributes, position,
    // allow-zero-length, required), keeping its values.
    void alterField(const QString &table, const QString &field, const FieldDef &newDef);
    void createIndex(const QString &table, const IndexDef &index);
    void deleteIndex(const QString &table, const QString &index);
    // Rebuilds a table to the fields of a new definition (its indexes are not
    // read), keeping its rows, the indexes whose fields all remain (following
    // renames) and its autonumber sequence. columnSources maps a new field to the
    // old field whose values it takes; other new fields take a same-named old
    // field, or stay Null.
    void rebuildTable(const QString &table, const TableDef &newDef,
                      const QMap<QString, QString> &columnSources = {});

    // The database password (held as a hash). An empty new password removes it.
    bool hasPassword() const;
    void changePassword(const QString &oldPassword, const QString &newPassword);
    // Stores the encoded hash of the database password as it stands, one that
    // was checked against the password already (a repair keeps the damaged
    // file's own), without paying for Argon2id again.
    void keepPasswordHash(const QString &encodedHash);

    // Writes a consistent copy of the open file to a path, page for page, or
    // compacted (without free space). The copy is written beside the path,
    // owner-only, and replaces a file there in one step once it is complete.
    // With a progress sink, the pages written are counted under the caption
    // of the caller's step.
    void copyTo(const QString &destination, ProgressSink *progress = nullptr) const;
    void compactTo(const QString &destination, ProgressSink *progress = nullptr);

    // File operations on a file that is not open anywhere in this program.
    // Compact rewrites the file without free space and replaces it atomically.
    static void compact(const QString &path, const QString &password = {},
                        ProgressSink *progress = nullptr);
    // True while any connection of this program has the file open.
    static bool isOpen(const QString &path);
    // Raises FileInUse, naming the file, while any connection of this program
    // has it open: the file operations (a copy's target, compact, repair)
    // leave such a file as it is.
    static void refuseIfOpen(const QString &path, const QString &source);
    // open(), for a repair: a file SQLite refuses as damaged is opened too,
    // when its header is a Vantrel database's.
    static std::unique_ptr<Database> openForRepair(const QString &path, const OpenOptions &options)
    {
        return openFile(path, options, true);
    }

    // The raw handle, for the engine's own files only.
    sqlite3 *handle() const { return m_db; }

private:
    Database(sqlite3 *db, QString path, OpenFiles::Registration registration, bool exclusive,
             bool readOnly);
    // The table's stored autonumber sequence; null where it has none.
    QVariant storedSequence(const QString &table, const QString &source) const;
    // open(); for a repair (`damagedToo`) a file SQLite refuses as damaged is
    // opened too, when its header is a Vantrel database's.
    static std::unique_ptr<Database> openFile(const QString &path, const OpenOptions &options,
                                              bool damagedToo);
    // SQLite asks it before each commit of the connection: a commit while a
    // transaction is open, other than the outermost commit()'s, is of a
    // write that SQLite runs on its own after it ended the transaction, and
    // is turned into a rollback.
    static int refuseStrayCommit(void *database);
    // Replaces the stored hash of the database password; none where empty.
    void storePasswordHash(const QString &encodedHash, const QString &source);

    sqlite3 *m_db = nullptr;
    QString m_path;
    // Ends the open once the connection is closed.
    OpenFiles::Registration m_registration;
    bool m_exclusive = false;
    bool m_readOnly = false;
    int m_depth = 0;
    bool m_committing = false; // the outermost commit() is releasing its savepoint
    int m_recordsAffected = 0;
    SavepointUndo m_undo;
    // Statements of execute() and openRecordset(), kept for their next run.
    std::unique_ptr<StatementCache> m_statements;
};

// Runs a block in one transaction: commit() makes it stick (for good once the
// outermost transaction commits); leaving the scope without commit() rolls
// back everything since the guard began, the rows and the in-memory steps
// registered with onRollback() meanwhile.
class Transaction
{
public:
    explicit Transaction(Database &db) : m_db(db) { m_db.beginTransaction(); }
    ~Transaction()
    {
        if (!m_done) {
            try {
                m_db.rollback();
            } catch (...) {
            }
        }
    }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit()
    {
        m_db.commit();
        m_done = true;
    }

private:
    Database &m_db;
    bool m_done = false;
};
