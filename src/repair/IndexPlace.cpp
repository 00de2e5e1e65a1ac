/*
 * Turns index entries, read by a statement or from a page, into places that can be ordered value
 * by value and then by the row's key. compare() holds a row not yet turned into a place against
 * this one, and standsBefore() holds two places against each other, both by the same order of
 * values. Neither checks that the index sorts that way, so sortsAsStored() has to be asked first.
 * readsInOrder() uses all this to walk an index, holding each entry against the one before.
 */
#include "repair/IndexPlace.h"

#include "common/NumberedError.h"
#include "engine/ColumnType.h"
#include "repair/IndexComparison.h"

#include <compare>
#include <optional>

namespace {

const QString Source = QStringLiteral("DBEngine.RepairDatabase");

// Integers and reals share a rank, so that 2 and 2.5 are ordered by their size and not by their
// kind.
int rankOf(SqliteStatement::Stored kind)
{
    switch (kind) {
    case SqliteStatement::Stored::Null:
        return 0;
    case SqliteStatement::Stored::Integer:
    case SqliteStatement::Stored::Real:
        return 1;
    case SqliteStatement::Stored::Text:
        return 2;
    case SqliteStatement::Stored::Blob:
        return 3;
    }
    return 3;
}

int signOf(std::partial_ordering order)
{
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace

IndexPlace::IndexPlace(const SqliteStatement &entry, int count) : m_key(entry.integer(0))
{
    m_values.reserve(count);
    for (int c = 1; c <= count; ++c)
        m_values.append(valueOf(entry, c));
}

IndexPlace::IndexPlace(const PageReader::Row &entry)
    : m_key(entry.isEmpty() ? 0 : entry.last().integer)
{
    m_values.reserve(entry.size());
    // The last value is the row's key and stays out of m_values: a row of 'a', 5 and 12 gives the
    // values 'a' and 5 and the key 12.
    for (qsizetype c = 0; c + 1 < entry.size(); ++c) {
        const PageReader::Value &v = entry.at(c);
        m_values.append({storedAs(v.kind), v.integer, v.real, v.bytes});
    }
}

SqliteStatement::Stored IndexPlace::storedAs(PageReader::Value::Kind kind)
{
    using Kind = PageReader::Value::Kind;
    switch (kind) {
    case Kind::Integer:
        return SqliteStatement::Stored::Integer;
    case Kind::Real:
        return SqliteStatement::Stored::Real;
    case Kind::Text:
        return SqliteStatement::Stored::Text;
    case Kind::Blob:
        return SqliteStatement::Stored::Blob;
    case Kind::Null:
        break;
    }
    return SqliteStatement::Stored::Null;
}

bool IndexPlace::sortsAsStored(sqlite3 *from, const QString &index)
{
    try {
        SqliteStatement info(from,
                             QStringLiteral("PRAGMA index_xinfo(") + ColumnType::quoted(index) +
                                 QLatin1Char(')'),
                             Source);
        while (info.step()) {
            if (info.value(5).toInt() == 0)
                continue; // the row's key, after the index's own columns
            if (info.value(3).toInt() != 0 ||
                info.value(4).toString().compare(QLatin1String("BINARY"), Qt::CaseInsensitive) != 0)
                return false;
        }
    } catch (const NumberedError &) {
        return false;
    }
    return true;
}

bool IndexPlace::readsInOrder(sqlite3 *from, const QString &table, const QString &index,
                              qint64 highestKey)
{
    try {
        const std::optional<QStringList> columns = IndexComparison::columnsOf(from, index);
        // Without columns to compare nothing is read, so true does not by itself mean that the
        // index was walked.
        if (!columns || columns->isEmpty())
            return true;
        const int count = int(columns->size());
        const bool placed = sortsAsStored(from, index);
        SqliteStatement listed(from, IndexComparison::listing(table, index, columns), Source);
        std::optional<IndexPlace> previous;
        while (listed.step()) {
            const qint64 key = listed.integer(0);
            if (key > highestKey)
                return false;
            // The walk goes on without comparing, as a read error or a key too high can still turn
            // up.
            if (!placed)
                continue;
            // An entry equal to the one before fails too: after 'a' with key 7, 'a' with key 9
            // gives 1 and passes, while key 7 gives 0 and key 3 gives -1.
            if (previous && previous->compare(listed, 1, count, key) <= 0)
                return false;
            previous.emplace(listed, count);
        }
    } catch (const NumberedError &) {
        return false;
    }
    return true;
}

int IndexPlace::compare(const SqliteStatement &row, int first, int count, qint64 key) const
{
    for (int c = 0; c < count && c < m_values.size(); ++c) {
        // The first column that differs decides, and later ones are not read from the row.
        if (const int order = compare(valueOf(row, first + c), m_values.at(c)); order != 0)
            return order;
    }
    return signOf(key <=> m_key);
}

bool IndexPlace::standsBefore(const IndexPlace &other) const
{
    for (qsizetype c = 0; c < m_values.size() && c < other.m_values.size(); ++c) {
        if (const int order = compare(m_values.at(c), other.m_values.at(c)); order != 0)
            return order < 0;
    }
    return m_key < other.m_key;
}

IndexPlace::Value IndexPlace::valueOf(const SqliteStatement &row, int column)
{
    Value value{row.stored(column)};
    switch (value.kind) {
    case SqliteStatement::Stored::Integer:
        value.integer = row.integer(column);
        break;
    case SqliteStatement::Stored::Real:
        value.real = row.real(column);
        break;
    // Text and blob bytes are copied because SQLite's own are valid only until the statement steps
    // on, while a place is kept beyond that.
    case SqliteStatement::Stored::Text:
        value.bytes = row.utf8(column).toByteArray();
        break;
    case SqliteStatement::Stored::Blob:
        value.bytes = row.blob(column).toByteArray();
        break;
    case SqliteStatement::Stored::Null:
        break;
    }
    return value;
}

int IndexPlace::compare(const Value &a, const Value &b)
{
    // Kinds of different rank are settled without looking at the values: the number 900 stands
    // before the text '1'.
    if (const int ranks = signOf(rankOf(a.kind) <=> rankOf(b.kind)); ranks != 0)
        return ranks;
    using Stored = SqliteStatement::Stored;
    switch (a.kind) {
    case Stored::Null:
        return 0;
    case Stored::Integer:
    case Stored::Real:
        // Two integers are not compared as doubles, which cannot tell 9007199254740993 from
        // 9007199254740992.
        if (a.kind == Stored::Integer && b.kind == Stored::Integer)
            return signOf(a.integer <=> b.integer);
        return signOf((a.kind == Stored::Integer ? double(a.integer) : a.real) <=>
                      (b.kind == Stored::Integer ? double(b.integer) : b.real));
    case Stored::Text:
    case Stored::Blob:
        // Bytes compare as unsigned, and a value that is the start of another comes first: 'ab'
        // before 'abc'.
        return signOf(QByteArrayView(a.bytes).compare(b.bytes) <=> 0);
    }
    return 0;
}
