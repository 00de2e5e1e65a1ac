#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVarLengthArray>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement of the engine, finalized when it goes out of scope.
// Values are always bound, never spliced into the text.
class SqliteStatement
{
public:
    // Prepares exactly one statement; text after it (a second statement) is refused.
    SqliteStatement(sqlite3 *db, const QString &sql, const QString &source);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    void bind(const QVariantList &params);
    // Binds one integer at a 1-based position, for a statement run many times
    // under one key after another.
    void bindInteger(int position, qint64 value);
    // Makes the statement ready to be bound and run again.
    void reset();
    // Steps once; true while a row is available.
    bool step();
    int columnCount() const;
    QString columnName(int column) const;
    // The column's value, typed by its declared column type where that is known
    // (booleans as bool, dates as QDate or QDateTime); Null as Variant::null().
    QVariant value(int column) const;
    bool isReadOnly() const;

    // How SQLite stores the current row's value of a column, and the value as
    // that kind, for reads of many rows that need no QVariant per value.
    enum class Stored : char
    {
        Null,
        Integer,
        Real,
        Text,
        Blob
    };
    Stored stored(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    // The text as UTF-8, or a Blob's bytes, valid until the next step.
    QByteArrayView utf8(int column) const;
    QByteArrayView blob(int column) const;

    // How a column's declared type shapes its values.
    enum class Declared : char
    {
        Unknown,
        Plain,
        Boolean,
        DateTime
    };
    Declared declared(int column) const;
    // The QVariant value() gives for a value kept as it was stored: integer
    // for Integer, real for Real, bytes for Text and Blob.
    static QVariant typed(Stored kind, qint64 integer, double real, QByteArrayView bytes,
                          Declared declared);

private:
    // Binds a value of a type bind() does not read in place; returns SQLite's code.
    int bindOther(int position, const QVariant &value);

    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_source;
    // Declared types by column, read once per run of the statement.
    mutable QVarLengthArray<Declared, 32> m_declared;
};

// Raises the engine's error for a failed SQLite call, with its own text only.
[[noreturn]] void throwSqliteError(sqlite3 *db, int rc, const QString &source);
// Raises the error of a write refused because SQLite had ended the
// transaction it was meant for (see Database::requireTransaction()).
[[noreturn]] void throwTransactionEnded(const QString &source);
