#include "loading/LoadedTable.h"

#include "common/NumberedError.h"
#include "common/Variant.h"
#include "engine/RowCursor.h"

#include <QDateTime>

#include <algorithm>

namespace {

// SQLite's order: Null first, then numbers, then texts.
int compareValues(const QVariant &a, const QVariant &b)
{
    // Record IDs, the most usual key, compared without conversions.
    if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong) {
        const qlonglong x = *static_cast<const qlonglong *>(a.constData());
        const qlonglong y = *static_cast<const qlonglong *>(b.constData());
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    const bool aNull = Variant::isNull(a) || !a.isValid();
    const bool bNull = Variant::isNull(b) || !b.isValid();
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

} // namespace

int LoadedRows::wholeOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::LongLong)
        return int(*static_cast<const qlonglong *>(value.constData()));
    return value.toInt();
}

LoadedRows::LoadedRows(const RowCursor &cursor, const QStringList &order)
    : m_names(cursor.columns(), {}), m_width(cursor.columns().size())
{
    for (const QString &column : order)
        m_order.append(m_names.columnIndex(column));
}

qsizetype LoadedRows::take(const RowCursor &cursor)
{
    for (int c = 0; c < m_width; ++c)
        m_cells.append(cursor.value(c));
    return m_width == 0 ? 0 : m_cells.size() / m_width - 1;
}

void LoadedRows::order(QList<LoadedRow> &rows) const
{
    if (m_order.isEmpty())
        return;
    const auto before = [this](const LoadedRow &a, const LoadedRow &b) {
        for (const int key : m_order)
            if (const int c = compareValues(cell(a.m_index, key), cell(b.m_index, key)); c != 0)
                return c < 0;
        return false;
    };
    // Rows read in the order wanted (by ID, as the table keeps them) need no
    // sorting.
    if (!std::is_sorted(rows.cbegin(), rows.cend(), before))
        std::stable_sort(rows.begin(), rows.end(), before);
}

int LoadedRows::column(const QString &name) const
{
    KnownColumn &known = m_known[(quintptr(name.constData()) >> 4) % KnownColumns];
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

LoadedTable::LoadedTable(std::unique_ptr<RowCursor> cursor, const QString &parentColumn,
                         const QStringList &order)
    : LoadedRows(*cursor, order)
{
    const int parent = parentColumn.isEmpty() ? -1 : columnIndex(parentColumn);
    while (cursor->next()) {
        const qsizetype row = take(*cursor);
        // A row without a parent belongs to none that the loader visits.
        const QVariant &id = parent < 0 ? QVariant(0) : cell(row, parent);
        if (!Variant::isNull(id))
            m_children[wholeOf(id)].append(LoadedRow(*this, row));
    }
    for (QList<LoadedRow> &rows : m_children)
        this->order(rows);
}

const QList<LoadedRow> &LoadedTable::childrenOf(int parentID) const
{
    static const QList<LoadedRow> none;
    const auto it = m_children.constFind(parentID);
    return it == m_children.constEnd() ? none : *it;
}

const QVariant &LoadedRow::value(const QString &column) const
{
    return m_rows->cell(m_index, m_rows->column(column));
}

const QVariant &LoadedRow::notNull(const QString &column) const
{
    const QVariant &value = this->value(column);
    if (Variant::isNull(value))
        throw RuntimeErrors::make(RuntimeErrors::InvalidUseOfNull,
                                  QStringLiteral("LoadProgramFromDatabase"));
    return value;
}

QString LoadedRow::text(const QString &column) const
{
    return notNull(column).toString();
}

QString LoadedRow::textOrEmpty(const QString &column) const
{
    const QVariant &value = this->value(column);
    return Variant::isNull(value) ? QString() : value.toString();
}

int LoadedRow::whole(const QString &column) const
{
    return LoadedRows::wholeOf(notNull(column));
}

int LoadedRow::wholeOrZero(const QString &column) const
{
    const QVariant &value = this->value(column);
    return Variant::isNull(value) ? 0 : LoadedRows::wholeOf(value);
}

float LoadedRow::number(const QString &column) const
{
    return notNull(column).toFloat();
}

float LoadedRow::numberOrZero(const QString &column) const
{
    const QVariant &value = this->value(column);
    return Variant::isNull(value) ? 0.0f : value.toFloat();
}

bool LoadedRow::flag(const QString &column) const
{
    return value(column).toInt() != 0;
}

QDate LoadedRow::dateOr(const QString &column, const QDate &instead) const
{
    const QVariant &value = this->value(column);
    if (Variant::isNull(value))
        return instead;
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QDate date = value.toDate();
    return date.isValid() ? date : instead;
}

Recordset LoadedRow::recordset() const
{
    const qsizetype width = m_rows->m_width;
    return Recordset(m_rows->m_names.columns(), m_rows->m_cells.mid(m_index * width, width));
}
