/*
 * Wraps one prepared SQLite statement: it is prepared in the constructor, given its values by
 * bind(), stepped row by row and finalized in the destructor. Writing and reading mirror each
 * other: dates go in as text and booleans as 0 or 1, and typed() turns them back by the column's
 * declared type. SQLite's result codes become numbered errors in throwSqliteError(). A statement
 * that has been stepped must be reset before it takes new values.
 */
#include "engine/SqliteStatement.h"

#include "common/NumberedError.h"
#include "common/ToldError.h"
#include "common/Variant.h"
#include "engine/DbErrors.h"
#include "engine/FieldSize.h"
#include "engine/FileInUseText.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

// Binds a date as stored: "yyyy-MM-dd" (ISO 8601), written without Qt's
// general formatting for the common years; other dates as Qt writes them.
int bindDate(sqlite3_stmt *st, int pos, QDate date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    // The buffer below has room for exactly four digits of year, so other years leave here.
    if (!date.isValid() || year < 1000 || year > 9999) {
        const QByteArray text = date.toString(Qt::ISODate).toUtf8();
        return sqlite3_bind_text(st, pos, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    char text[10];
    // Filled from the last digit back: 2024 gives 4, 2, 0, 2 at places 3 down to 0.
    for (int i = 3; i >= 0; --i, year /= 10)
        text[i] = char('0' + year % 10);
    text[4] = text[7] = '-';
    text[5] = char('0' + month / 10);
    text[6] = char('0' + month % 10);
    text[8] = char('0' + day / 10);
    text[9] = char('0' + day % 10);
    // The buffer has no closing zero, so its length is passed. SQLITE_TRANSIENT makes SQLite take
    // a copy before the buffer goes out of scope.
    return sqlite3_bind_text(st, pos, text, int(sizeof text), SQLITE_TRANSIENT);
}

// The value of a variant of that exact type, read in place.
template <typename T> T held(const QVariant &v)
{
    // Nothing is checked or converted here: the caller must have matched typeId() to T, or the
    // memory is read as the wrong type.
    return *static_cast<const T *>(v.constData());
}

} // namespace

void throwTransactionEnded(const QString &source)
{
    throw NumberedError(DbErrors::TransactionMisuse, source,
                        QStringLiteral("The changes were taken back after an error."));
}

void throwSqliteError(sqlite3 *db, int rc, const QString &source)
{
    // Compared in full, before the extended part is cut off: this code's low byte is
    // SQLITE_CONSTRAINT, which the switch below would report as Refused.
    if (rc == SQLITE_CONSTRAINT_COMMITHOOK)
        throwTransactionEnded(source);
    // Extended codes keep the primary one in the low byte: SQLITE_READONLY_DBMOVED is 1032, and
    // 1032 & 0xFF is 8, SQLITE_READONLY.
    const int primary = rc & 0xFF;
    // The connection's message belongs to its latest failed call, so it is read before anything
    // else uses the connection. Without a connection only the general text for the code is left.
    QString text =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // Asked before the switch, so that a size refusal keeps its own number and text whatever its
    // primary code.
    if (FieldSize::refused(rc, text))
        throw NumberedError(DbErrors::FieldTooSmall, source, FieldSize::refusalText());
    int number = DbErrors::StatementFailed;
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        // Another program holds the file: the same words on every path.
        number = DbErrors::FileInUse;
        text = DbErrors::fileInUseText();
        break;
    case SQLITE_READONLY:
        number = DbErrors::ReadOnly;
        // The file this program opened was replaced under its name (another
        // program repaired, compacted or restored it): what is written here
        // would reach no file.
        if (rc == SQLITE_READONLY_DBMOVED && db) {
            text =
                QStringLiteral("Could not save to '%1': another program has repaired, "
                               "replaced or moved the file since it was opened here. Open "
                               "it again.")
                    .arg(QFileInfo(QString::fromUtf8(sqlite3_db_filename(db, "main"))).fileName());
            throw ToldError(number, source, text, text);
        }
        break;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        number = DbErrors::UnrecognizedFormat;
        break;
    case SQLITE_CONSTRAINT:
        number = DbErrors::Refused;
        break;
    default:
        break;
    }
    throw NumberedError(number, source, text);
}

SqliteStatement::SqliteStatement(sqlite3 *db, const QString &sql, const QString &source)
    : m_db(db), m_source(source)
{
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = nullptr;
    // On failure SQLite leaves m_stmt null, so throwing needs no clean-up. The tail points into
    // utf8, which must therefore outlive the check below.
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, &tail);
    if (rc != SQLITE_OK)
        throwSqliteError(db, rc, source);
    // Blank text or a lone comment prepares without an error but yields no statement.
    if (!m_stmt)
        throw NumberedError(DbErrors::StatementFailed, source,
                            QStringLiteral("The statement is empty."));
    // SQLite takes the first semicolon with the statement: "SELECT 1;" leaves nothing, "SELECT
    // 1;;" leaves a ";" that is let through, and "SELECT 1; SELECT 2" leaves a second statement
    // and is refused.
    if (tail && !QByteArray(tail).trimmed().isEmpty() && QByteArray(tail).trimmed() != ";") {
        // No destructor runs for a statement refused here: a prepared one
        // left behind would keep the connection from closing.
        sqlite3_finalize(m_stmt);
        throw NumberedError(DbErrors::StatementFailed, source,
                            QStringLiteral("Only one statement can be run at a time."));
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::bind(const QVariantList &params)
{
    // SQLite gives the highest parameter number, not the number of places: ?1 used twice expects
    // one value. The check matters because an unbound parameter reads as NULL, or keeps its value
    // from the run before.
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    if (expected != params.size())
        throw NumberedError(DbErrors::StatementFailed, m_source,
                            QStringLiteral("The statement expects %1 values but was given %2.")
                                .arg(expected)
                                .arg(params.size()));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params.at(i);
        // SQLite numbers parameters from 1, the list from 0.
        const int pos = i + 1;
        int rc = SQLITE_OK;
        // The types a row of values mostly holds, read without a conversion.
        switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(m_stmt, pos, held<qlonglong>(v));
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(m_stmt, pos, held<double>(v));
            break;
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, pos, double(held<float>(v)));
            break;
        case QMetaType::Bool:
            rc = sqlite3_bind_int(m_stmt, pos, held<bool>(v) ? 1 : 0);
            break;
        case QMetaType::QDate:
            rc = bindDate(m_stmt, pos, held<QDate>(v));
            break;
        // A null of any type lands here too, as the switch treats it as UnknownType.
        default:
            rc = bindOther(pos, v);
            break;
        }
        if (rc != SQLITE_OK)
            throwSqliteError(m_db, rc, m_source);
    }
}

int SqliteStatement::bindOther(int pos, const QVariant &v)
{
    // Comes first, so that a typed null is stored as NULL and not as its type's converted value.
    if (v.isNull())
        return sqlite3_bind_null(m_stmt, pos);
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(m_stmt, pos, v.toLongLong());
    case QMetaType::QDateTime: {
        // Written to the second in the same pattern typed() parses, such as "2024-03-05 14:07:09";
        // a change to one needs the other.
        const QByteArray text =
            v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        return sqlite3_bind_text(m_stmt, pos, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        // constData() is not null even for an empty array, so that is stored as an empty blob, not
        // as NULL.
        return sqlite3_bind_blob(m_stmt, pos, bytes.constData(), int(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    default:
        break;
    }
    // Strings take this way, as does every type without a case above.
    const QByteArray text = v.toString().toUtf8();
    return sqlite3_bind_text(m_stmt, pos, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::bindInteger(int position, qint64 value)
{
    // The position counts from 1, as in SQLite, while the column arguments of the reading methods
    // count from 0.
    if (const int rc = sqlite3_bind_int64(m_stmt, position, value); rc != SQLITE_OK)
        throwSqliteError(m_db, rc, m_source);
}

void SqliteStatement::reset()
{
    // Bound values survive a reset. The result is ignored because it only repeats the error of the
    // last step, which step() has already raised.
    sqlite3_reset(m_stmt);
    // SQLite may prepare the statement anew at the next step when the schema has changed, so the
    // declared types are looked up again.
    m_declared.clear();
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throwSqliteError(m_db, rc, m_source);
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString SqliteStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

bool SqliteStatement::isReadOnly() const
{
    return sqlite3_stmt_readonly(m_stmt) != 0;
}

SqliteStatement::Declared SqliteStatement::declared(int column) const
{
    // Looked up once per column and kept until reset(), so that reading many rows does not compare
    // the type's text for every value.
    if (m_declared.size() <= column)
        m_declared.resize(column + 1, Declared::Unknown);
    Declared &kind = m_declared[column];
    if (kind == Declared::Unknown) {
        const char *text = sqlite3_column_decltype(m_stmt, column);
        const QByteArray decl = text ? QByteArray(text).toUpper() : QByteArray();
        // Matched by prefix in upper case. A column declared "DATE" is Plain and its values stay
        // text; so is an expression such as COUNT(*), which has no declared type.
        kind = decl.startsWith("BOOLEAN")    ? Declared::Boolean
               : decl.startsWith("DATETIME") ? Declared::DateTime
                                             : Declared::Plain;
    }
    return kind;
}

SqliteStatement::Stored SqliteStatement::stored(int column) const
{
    // Ask for the type before reading the value: once SQLite has converted a column for a read,
    // the type it reports is undefined.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL:
        return Stored::Null;
    case SQLITE_INTEGER:
        return Stored::Integer;
    case SQLITE_FLOAT:
        return Stored::Real;
    case SQLITE_BLOB:
        return Stored::Blob;
    default:
        return Stored::Text;
    }
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QByteArrayView SqliteStatement::utf8(int column) const
{
    // The text is fetched before its length, because fetching may convert it to UTF-8 and change
    // the byte count. The view points into SQLite's memory and ends with the next step or reset.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QByteArrayView(text, sqlite3_column_bytes(m_stmt, column));
}

QByteArrayView SqliteStatement::blob(int column) const
{
    // An empty blob comes back as a null pointer with length 0, which makes an empty view.
    const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
    return QByteArrayView(data, sqlite3_column_bytes(m_stmt, column));
}

QVariant SqliteStatement::value(int column) const
{
    const Stored kind = stored(column);
    switch (kind) {
    case Stored::Null:
        return Variant::null();
    case Stored::Integer:
        return typed(kind, integer(column), 0, {}, declared(column));
    case Stored::Real:
        // The declared type shapes integers and text alone, so it is not looked up for reals and
        // blobs.
        return typed(kind, 0, real(column), {}, Declared::Plain);
    case Stored::Blob:
        return typed(kind, 0, 0, blob(column), Declared::Plain);
    case Stored::Text:
        break;
    }
    return typed(kind, 0, 0, utf8(column), declared(column));
}

QVariant SqliteStatement::typed(Stored kind, qint64 integer, double real, QByteArrayView bytes,
                                Declared declared)
{
    // Only the argument that matches the kind is read; value() fills the others with zeros or an
    // empty view.
    switch (kind) {
    case Stored::Null:
        return Variant::null();
    case Stored::Integer:
        // Any number but 0 is true, so -1 counts as well as 1.
        if (declared == Declared::Boolean)
            return QVariant(integer != 0);
        return QVariant(qlonglong(integer));
    case Stored::Real:
        return QVariant(real);
    case Stored::Blob:
        return QVariant(bytes.toByteArray());
    case Stored::Text:
        break;
    }
    const QString text = QString::fromUtf8(bytes);
    if (declared == Declared::DateTime) {
        // The length tells the two forms apart: "2024-03-05" has 10 characters and becomes a
        // QDate, anything else is tried as date and time.
        if (text.size() == 10) {
            const QDate d = QDate::fromString(text, Qt::ISODate);
            if (d.isValid())
                return QVariant(d);
        } else {
            const QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (dt.isValid())
                return QVariant(dt);
        }
    }
    // Text in a DATETIME column that does not parse, such as "2024-03-05T14:07:09" with its T, is
    // returned unchanged, so callers must be ready for a string there.
    return QVariant(text);
}
