#include "repair/DamagedLeaf.h"

#include "repair/RowShapes.h"

#include <algorithm>

namespace {

// Zeros at a page's end that no row written whole ends with: more than the
// bytes of a number, and of the few zero bytes a text or a number ends with.
constexpr qsizetype TornZeros = 32;

// Where the run of zeros at the end of a page's usable bytes begins, where it
// is long enough to be a tear; the usable size where there is none.
int tearOf(const QByteArray &page, int usable)
{
    int end = std::min(usable, int(page.size()));
    int first = end;
    while (first > 0 && page.at(first - 1) == 0)
        --first;
    return end - first >= TornZeros ? first : usable;
}

bool holdsNul(const PageReader::Row &row)
{
    return std::any_of(row.cbegin(), row.cend(), [](const PageReader::Value &v) {
        return v.kind == PageReader::Value::Kind::Text && v.bytes.contains('\0');
    });
}

} // namespace

QList<int> DamagedLeaf::unsoundCells(PageReader &reader, quint32 leaf, const TableDef &table)
{
    const QList<std::optional<PageReader::CellSpan>> cells = reader.leafCells(leaf);
    const int tear = tearOf(reader.page(leaf), reader.usableSize());
    bool damaged = false;
    std::optional<qint64> previous;
    // Zeros alone are no damage: a row deleted leaves zeros where it stood,
    // next to a live row whose last bytes may be zeros too.
    for (const auto &cell : cells) {
        if (!cell || cell->size == 0 || (previous && cell->key <= *previous)) {
            damaged = true;
            break;
        }
        previous = cell->key;
    }
    if (!damaged)
        return {};
    const auto rows = reader.leafShapes(leaf);
    QList<int> unsound;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const auto &row = rows.value(i);
        if (!cells.at(i) || cells.at(i)->size == 0 || cells.at(i)->end > tear || !row ||
            !RowShapes::fits(row->second, table, {.shortRows = true, .strictly = true}) ||
            holdsNul(row->second))
            unsound.append(int(i));
    }
    return unsound;
}

QSet<qint64> DamagedLeaf::unsoundKeys(PageReader &reader, const FoundTable &found)
{
    QSet<qint64> keys;
    for (const quint32 leaf : found.leaves) {
        const auto unsound = found.unsound.constFind(leaf);
        if (unsound == found.unsound.cend())
            continue;
        const QList<std::optional<qint64>> cellKeys = reader.leafKeys(leaf);
        for (const int cell : *unsound) {
            if (const std::optional<qint64> key = cellKeys.value(cell))
                keys.insert(*key);
        }
    }
    return keys;
}
