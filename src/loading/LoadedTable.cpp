/*
 * Copies the rows of a query into compact cells, then serves them by parent and column name. Data
 * goes from the cursor through take into m_cells and m_bytes; the LoadedTable constructor groups
 * row handles by parent ID and sorts each group, and childrenOf hands a group out. A LoadedRow is
 * a pointer to its rows and an index, and decodes a cell when a reader asks. Handles are therefore
 * good as long as the table lives and its cells are kept.
 */
#include "loading/LoadedTable.h"

#include "common/NumberedError.h"
#include "common/Variant.h"
#include "engine/RowCursor.h"

#include <QDateTime>

#include <algorithm>
#include <bit>

namespace {

// SQLite's order: Null first, then numbers, then texts.
int compareValues(const QVariant &a, const QVariant &b)
{
    // Record IDs, the most usual key, compared without conversions.
    if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong) {
        // The type check above makes this cast valid: constData points at the stored qlonglong
        // itself.
        const qlonglong x = *static_cast<const qlonglong *>(a.constData());
        const qlonglong y = *static_cast<const qlonglong *>(b.constData());
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    const bool aNull = Variant::isNull(a) || !a.isValid();
    const bool bNull = Variant::isNull(b) || !b.isValid();
    // With a Null and b not, this gives 0 - 1 = -1, so the Null comes first; two Nulls give 0.
    if (aNull || bNull)
        return int(bNull) - int(aNull);
    const bool aText = a.typeId() == QMetaType::QString;
    const bool bText = b.typeId() == QMetaType::QString;
    if (aText && bText)
        return QString::compare(*static_cast<const QString *>(a.constData()),
                                *static_cast<const QString *>(b.constData()), Qt::CaseSensitive);
    if (aText != bText)
        return aText ? 1 : -1;
    const double x = a.toDouble();
    const double y = b.toDouble();
    return x < y ? -1 : (y < x ? 1 : 0);
}

// Texts in QString's case-sensitive order (by UTF-16 code unit), compared
// as bytes when both are plain ASCII, as names almost always are.
int compareTexts(QByteArrayView a, QByteArrayView b)
{
    const auto ascii = [](QByteArrayView text) {
        // Where char is signed, a byte from 0x80 up is negative and would pass as ASCII without
        // the cast.
        return std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x80; });
    };
    if (ascii(a) && ascii(b))
        return a.compare(b);
    // UTF-8 bytes rank by code point, QString by UTF-16 unit. U+FF01 stands before U+1F600 as
    // bytes (EF against F0) but after it as QString (FF01 against D83D), so such texts must be
    // converted.
    return QString::compare(QString::fromUtf8(a), QString::fromUtf8(b), Qt::CaseSensitive);
}

} // namespace

// The result is narrowed to int, so IDs have to fit in 32 bits. A value of another type goes
// through toInt, which gives 0 when it cannot convert.
int LoadedRows::wholeOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::LongLong)
        return int(*static_cast<const qlonglong *>(value.constData()));
    return value.toInt();
}

// Takes the columns and no rows. The names of the order columns become positions once, so that
// sorting does no lookups by name.
LoadedRows::LoadedRows(const RowCursor &cursor, const QStringList &order)
    : m_names(cursor.columns(), {}), m_width(cursor.columns().size())
{
    for (int c = 0; c < m_width; ++c)
        m_declared.append(cursor.declared(c));
    for (const QString &column : order)
        m_order.append(m_names.columnIndex(column));
}

// Adds exactly m_width cells per row, Nulls included; cell() relies on this to find a value at row
// * m_width + column.
qsizetype LoadedRows::take(const RowCursor &cursor)
{
    for (int c = 0; c < m_width; ++c) {
        Cell cell;
        cell.kind = cursor.stored(c);
        switch (cell.kind) {
        case Stored::Null:
            break;
        case Stored::Integer:
            cell.bits = cursor.integer(c);
            break;
        case Stored::Real:
            // The bits of the double are kept unchanged, so a reader must turn them back with the
            // same cast and not with a numeric conversion.
            cell.bits = std::bit_cast<qint64>(cursor.real(c));
            break;
        case Stored::Text:
        case Stored::Blob: {
            const QByteArrayView bytes =
                cell.kind == Stored::Text ? cursor.utf8(c) : cursor.blob(c);
            // An offset is kept and not a pointer, because m_bytes may move as it grows. It must
            // be read before the append, while the size is still the start of the new bytes.
            cell.bits = m_bytes.size();
            cell.size = qint32(bytes.size());
            m_bytes.append(bytes);
            break;
        }
        }
        m_cells.push_back(cell);
    }
    // Three columns and two rows make 6 cells, and 6 / 3 - 1 = 1 is the place of the second row. A
    // width of 0 would divide by zero.
    return m_width == 0 ? 0 : qsizetype(m_cells.size()) / m_width - 1;
}

QVariant LoadedRows::variant(qsizetype row, int column) const
{
    const Cell &c = cell(row, column);
    // For the other kinds bits is a value and not an offset, so bytesOf must not be called on
    // them.
    const bool hasBytes = c.kind == Stored::Text || c.kind == Stored::Blob;
    return SqliteStatement::typed(c.kind, c.bits, std::bit_cast<double>(c.bits),
                                  hasBytes ? bytesOf(c) : QByteArrayView(), m_declared[column]);
}

int LoadedRows::wholeAt(qsizetype row, int column) const
{
    const Cell &c = cell(row, column);
    if (c.kind == Stored::Integer && m_declared[column] != Declared::Boolean)
        return int(c.bits);
    return wholeOf(variant(row, column));
}

int LoadedRows::compare(qsizetype a, qsizetype b, int column) const
{
    const Cell &x = cell(a, column);
    const Cell &y = cell(b, column);
    // Booleans, dates and blobs rank as their QVariants do.
    if (m_declared[column] == Declared::Boolean || m_declared[column] == Declared::DateTime ||
        x.kind == Stored::Blob || y.kind == Stored::Blob)
        return compareValues(variant(a, column), variant(b, column));
    // Compared as 64-bit integers, since as doubles 9007199254740993 and 9007199254740992 would
    // rank equal.
    if (x.kind == Stored::Integer && y.kind == Stored::Integer)
        return x.bits < y.bits ? -1 : (y.bits < x.bits ? 1 : 0);
    const bool xNull = x.kind == Stored::Null;
    const bool yNull = y.kind == Stored::Null;
    if (xNull || yNull)
        return int(yNull) - int(xNull);
    const bool xText = x.kind == Stored::Text;
    const bool yText = y.kind == Stored::Text;
    if (xText && yText)
        return compareTexts(bytesOf(x), bytesOf(y));
    if (xText != yText)
        return xText ? 1 : -1;
    // The same field holds an integer or a double's bits, so each side is decoded by its own kind:
    // integer 2 against real 2.5 compares 2.0 with 2.5 and gives -1.
    const auto number = [](const Cell &c) {
        return c.kind == Stored::Integer ? double(c.bits) : std::bit_cast<double>(c.bits);
    };
    const double p = number(x);
    const double q = number(y);
    return p < q ? -1 : (q < p ? 1 : 0);
}

void LoadedRows::order(QList<LoadedRow> &rows) const
{
    if (m_order.isEmpty())
        return;
    // The first key that differs decides. Rows equal in all keys give false both ways, as the sort
    // requires of its comparison.
    const auto before = [this](const LoadedRow &a, const LoadedRow &b) {
        for (const int key : m_order)
            if (const int c = compare(a.m_index, b.m_index, key); c != 0)
                return c < 0;
        return false;
    };
    // Rows read in the order wanted (by ID, as the table keeps them) need no
    // sorting.
    if (!std::is_sorted(rows.cbegin(), rows.cend(), before))
        std::stable_sort(rows.begin(), rows.end(), before);
}

// The text's address picks one of 64 slots, and a name that falls on a taken slot replaces the one
// there. This const method writes m_known, so one object must not be read from two threads at
// once.
int LoadedRows::column(const QString &name) const
{
    KnownColumn &known = m_known[(quintptr(name.constData()) >> 4) % KnownColumns];
    // Compares address and length, never the characters. A null name is kept out because it would
    // match an unused slot and get that slot's index 0.
    if (known.name.constData() == name.constData() && known.name.size() == name.size() &&
        !name.isNull())
        return known.index;
    const int index = m_names.columnIndex(name);
    known = {name, index};
    return index;
}

LoadedTable::LoadedTable(Database &db, const QString &sql, const QVariantList &params,
                         const QString &parentColumn, const QStringList &order)
    : LoadedTable(std::make_unique<RowCursor>(db, sql, params), parentColumn, order)
{}

// The cursor arrives ready made because the base class needs its columns before this body runs. It
// is destroyed at the end; take has copied the bytes by then.
LoadedTable::LoadedTable(std::unique_ptr<RowCursor> cursor, const QString &parentColumn,
                         const QStringList &order)
    : LoadedRows(*cursor, order)
{
    const int parent = parentColumn.isEmpty() ? -1 : columnIndex(parentColumn);
    while (cursor->next()) {
        const qsizetype row = take(*cursor);
        // A row without a parent belongs to none that the loader visits.
        if (parent < 0)
            m_children[0].append(LoadedRow(*this, row));
        else if (!isNullAt(row, parent))
            m_children[wholeAt(row, parent)].append(LoadedRow(*this, row));
    }
    // Sorting waits until the reading is done and the groups are complete. The parameter named
    // order hides the method, hence this->.
    for (QList<LoadedRow> &rows : m_children)
        this->order(rows);
}

const QList<LoadedRow> &LoadedTable::childrenOf(int parentID) const
{
    // Gives a missing parent something to refer to, since the method returns a reference and
    // constFind adds no entry.
    static const QList<LoadedRow> none;
    const auto it = m_children.constFind(parentID);
    return it == m_children.constEnd() ? none : *it;
}

// Returns the position it checked, so that text, whole and number need no second lookup.
int LoadedRow::notNull(const QString &column) const
{
    const int c = m_rows->column(column);
    if (m_rows->isNullAt(m_index, c))
        throw RuntimeErrors::make(RuntimeErrors::InvalidUseOfNull,
                                  QStringLiteral("LoadProgramFromDatabase"));
    return c;
}

QString LoadedRow::text(const QString &column) const
{
    return textAt(notNull(column));
}

QString LoadedRow::textOrEmpty(const QString &column) const
{
    return textAt(m_rows->column(column));
}

QString LoadedRow::textAt(int column) const
{
    const LoadedRows::Cell &cell = m_rows->cell(m_index, column);
    if (cell.kind == LoadedRows::Stored::Null)
        return QString();
    // The short way skips the QVariant; numbers, blobs and columns declared as dates take the
    // longer one below.
    if (m_rows->isPlainText(cell, column))
        return QString::fromUtf8(m_rows->bytesOf(cell));
    return m_rows->variant(m_index, column).toString();
}

int LoadedRow::whole(const QString &column) const
{
    return m_rows->wholeAt(m_index, notNull(column));
}

int LoadedRow::wholeOrZero(const QString &column) const
{
    const int c = m_rows->column(column);
    return m_rows->isNullAt(m_index, c) ? 0 : m_rows->wholeAt(m_index, c);
}

float LoadedRow::number(const QString &column) const
{
    return numberAt(notNull(column));
}

float LoadedRow::numberOrZero(const QString &column) const
{
    return numberAt(m_rows->column(column));
}

float LoadedRow::numberAt(int column) const
{
    const LoadedRows::Cell &cell = m_rows->cell(m_index, column);
    if (cell.kind == LoadedRows::Stored::Null)
        return 0.0f;
    if (cell.kind == LoadedRows::Stored::Real)
        return float(std::bit_cast<double>(cell.bits));
    return m_rows->variant(m_index, column).toFloat();
}

// Any number but 0 counts as true, so 1 and -1 read alike.
bool LoadedRow::flag(const QString &column) const
{
    return m_rows->variant(m_index, m_rows->column(column)).toInt() != 0;
}

QDate LoadedRow::dateOr(const QString &column, const QDate &instead) const
{
    const int c = m_rows->column(column);
    if (m_rows->isNullAt(m_index, c))
        return instead;
    // A date with a time loses the time. Other values are converted, and one that yields no valid
    // date gives the caller's date, as a Null does.
    const QVariant value = m_rows->variant(m_index, c);
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QDate date = value.toDate();
    return date.isValid() ? date : instead;
}

Recordset LoadedRow::recordset() const
{
    // Values go in by column position, to line up with the names handed over beside them.
    QVariantList values;
    values.reserve(m_rows->m_width);
    for (int c = 0; c < m_rows->m_width; ++c)
        values.append(m_rows->variant(m_index, c));
    return Recordset(m_rows->m_names.columns(), values);
}
