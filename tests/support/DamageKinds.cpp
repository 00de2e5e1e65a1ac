/*
 * Damages the bytes of a SQLite database file in one chosen way and reports the numbers of the
 * pages concerned. PageDamage::damage() is the way in: it sends a kind to a helper or changes the
 * bytes itself, finding places through FilePages, which has to describe the file as it was before
 * the damage. partsOf() tells which parts of the file a kind can be made on and is empty for kinds
 * that choose their own place. Choices come from the generator passed in, so a seed repeats a
 * damage as long as the number and order of draws stay the same.
 */
#include "support/DamageKinds.h"

#include <QtEndian>

#include <algorithm>
#include <functional>

namespace {

using Part = FilePages::Part;
using Cell = FilePages::Cell;

// An empty list gives a default value and draws nothing. For page lists that value is 0, which is
// no page since pages count from 1, so callers take 0 as nothing found.
template <typename T>
T pick(const QList<T> &items, QRandomGenerator &random)
{
    return items.isEmpty() ? T() : items.at(qsizetype(random.bounded(int(items.size()))));
}

// Pages count from 1 and bytes from 0: with pages of 4096 bytes, page 3 starts at 8192.
qsizetype startOf(const FilePages &pages, int page)
{
    return qsizetype(page - 1) * pages.pageSize();
}

QList<Part> treeParts()
{
    return {Part::TableInterior, Part::TableLeaf, Part::IndexInterior, Part::IndexLeaf,
            Part::Overflow};
}

// Interior pages of a table are left out because their cells hold a child page and a row key but
// no record; interior pages of an index do hold records.
bool holdsRecords(Part part)
{
    return part == Part::CatalogueLeaf || part == Part::TableLeaf || part == Part::IndexLeaf ||
           part == Part::IndexInterior;
}

void flipBit(QByteArray &file, qsizetype at, QRandomGenerator &random)
{
    file[at] = char(file.at(at) ^ (1 << random.bounded(8)));
}

// The pages of a part, but page 1 (whose file header moves with it nowhere).
QList<int> movablePages(const FilePages &pages, Part part)
{
    QList<int> found = pages.pagesOf(part);
    found.removeAll(1);
    return found;
}

// Two pages of one part swapped, or the first overwritten with the second,
// the second chosen among those `partner` accepts.
QList<int> moveBetween(QByteArray &file, const FilePages &pages, Part part, bool swap,
                       const std::function<bool(int, int)> &partner, QRandomGenerator &random)
{
    const QList<int> all = movablePages(pages, part);
    // Keeps the pages that have at least one partner. As the first page is drawn from these, the
    // list of partners built below cannot be empty and b is a real page.
    QList<int> sources;
    for (const int page : all) {
        if (std::any_of(all.cbegin(), all.cend(),
                        [&](int other) { return other != page && partner(page, other); }))
            sources.append(page);
    }
    const int a = pick(sources, random);
    if (a == 0)
        return {};
    QList<int> partners;
    for (const int other : all) {
        if (other != a && partner(a, other))
            partners.append(other);
    }
    const int b = pick(partners, random);
    const int size = pages.pageSize();
    const QByteArray first = file.mid(startOf(pages, a), size);
    const QByteArray second = file.mid(startOf(pages, b), size);
    file.replace(startOf(pages, a), size, second);
    if (!swap)
        return {a};
    file.replace(startOf(pages, b), size, first);
    return {a, b};
}

// The cells of a page of the part, chosen among pages with cells that `fits`
// accepts; the page (0 where none) and those cells.
std::pair<int, QList<Cell>> cellsOnAPage(const QByteArray &file, const FilePages &pages,
                                         Part part, const std::function<bool(const Cell &)> &fits,
                                         QRandomGenerator &random)
{
    QList<int> candidates;
    for (const int page : pages.pagesOf(part)) {
        const QList<Cell> cells = pages.cellsOf(file, page);
        if (std::any_of(cells.cbegin(), cells.cend(), fits))
            candidates.append(page);
    }
    const int page = pick(candidates, random);
    QList<Cell> cells;
    if (page != 0) {
        for (const Cell &cell : pages.cellsOf(file, page)) {
            if (fits(cell))
                cells.append(cell);
        }
    }
    return {page, cells};
}

enum class Rearranged {
    Shuffled, // the pointers in another order
    IntoCell, // one pointer into another cell
    PastPage, // the same, past the page's end by its size
};

QList<int> pointersRearranged(QByteArray &file, const FilePages &pages, Part part, Rearranged how,
                              QRandomGenerator &random)
{
    QList<int> candidates;
    for (const int page : pages.pagesOf(part)) {
        if (pages.cellsOf(file, page).size() >= 2)
            candidates.append(page);
    }
    const int page = pick(candidates, random);
    if (page == 0)
        return {};
    const QList<Cell> cells = pages.cellsOf(file, page);
    const qsizetype base = startOf(pages, page);
    if (how != Rearranged::Shuffled) {
        const int i = int(random.bounded(int(cells.size())));
        // Draws a cell other than i. With 4 cells and i at 3, the second draw gives 0 to 2, so the
        // sum is 4, 5 or 6 and j becomes 0, 1 or 2.
        const int j = (i + 1 + int(random.bounded(int(cells.size()) - 1))) % int(cells.size());
        const qsizetype past = how == Rearranged::PastPage ? pages.pageSize() : 0;
        // Cell pointers are two-byte big-endian offsets from the start of the page. For a cell at
        // offset 3000 the pointer becomes 3001 to 3004, so reading starts after its first byte.
        // With a page size of 4096 added it is 7097 to 7100, beyond the page.
        qToBigEndian<quint16>(quint16(cells.at(j).at - base + 1 + random.bounded(4) + past),
                              file.data() + cells.at(i).pointerAt);
        return {page};
    }
    // The cells stay where they are and just the pointers to them are dealt out anew, which upsets
    // the order of the keys while the cells' own bytes stay intact.
    QList<qsizetype> order;
    for (const Cell &cell : cells)
        order.append(cell.at);
    const QList<qsizetype> was = order;
    for (qsizetype i = order.size() - 1; i > 0; --i)
        std::swap(order[i], order[qsizetype(random.bounded(int(i + 1)))]);
    // A fair shuffle can end in the order it began with, and with two cells it does so half the
    // time. Swapping the first two then makes certain that the page changes.
    if (order == was)
        std::swap(order[0], order[1]);
    for (qsizetype i = 0; i < cells.size(); ++i)
        qToBigEndian<quint16>(quint16(order.at(i) - base), file.data() + cells.at(i).pointerAt);
    return {page};
}

QList<int> overflowLedAway(QByteArray &file, const FilePages &pages, PageDamage::Kind kind,
                           Part part, QRandomGenerator &random)
{
    const QHash<int, QList<int>> chains = pages.chains(file);
    // Where the pointer to change lies, and the chain it belongs to.
    QList<std::pair<qsizetype, int>> pointers;
    // On an overflow page the first four bytes name the next page of the chain. The last page is
    // skipped, having no next one: a chain of 9, 12 and 15 offers the starts of 9 and 12.
    if (part == Part::Overflow) {
        for (auto chain = chains.cbegin(); chain != chains.cend(); ++chain) {
            for (qsizetype i = 0; i + 1 < chain.value().size(); ++i)
                pointers.append({startOf(pages, chain.value().at(i)), chain.key()});
        }
    } else {
        // On the other parts the pointer lies in a cell, and the page it names serves as the
        // chain's key. A negative overflowAt marks a cell that has no such pointer.
        for (const int page : pages.pagesOf(part)) {
            for (const Cell &cell : pages.cellsOf(file, page)) {
                if (cell.overflowAt >= 0)
                    pointers.append({cell.overflowAt,
                                     int(qFromBigEndian<quint32>(file.constData() +
                                                                 cell.overflowAt))});
            }
        }
    }
    // A QHash is walked in an order that can change from run to run. Sorting the pointers here,
    // and the chain keys below, makes the same seed pick the same pointer and target.
    std::sort(pointers.begin(), pointers.end());
    QList<int> targets;
    if (kind == PageDamage::Kind::OverflowToFirstPage) {
        targets = {1};
    } else if (kind == PageDamage::Kind::OverflowToFreePage) {
        targets = pages.pagesOf(Part::Free);
    } else {
        targets = chains.keys();
        std::sort(targets.begin(), targets.end());
    }
    if (pointers.isEmpty() || targets.isEmpty())
        return {};
    const auto [at, chain] = pick(pointers, random);
    // The chain's own first page would not lead to another chain, so that target goes. If the file
    // has just one chain, nothing is left and no damage is made.
    if (kind == PageDamage::Kind::OverflowToOtherChain)
        targets.removeAll(chain);
    if (targets.isEmpty())
        return {};
    qToBigEndian<quint32>(quint32(pick(targets, random)), file.data() + at);
    return {int(at / pages.pageSize()) + 1};
}

// Serial types 1 to 6 are the integers that take up bytes. Types 8 and 9 stand for 0 and 1 without
// storing any, so there would be nothing to change.
bool isInteger(quint64 serialType)
{
    return serialType >= 1 && serialType <= 6;
}

QList<int> indexEntryChanged(QByteArray &file, const FilePages &pages, bool key, Part part,
                             QRandomGenerator &random)
{
    // An entry's last field is the key of its row; the ones before it, the values.
    const auto valueFields = [](const Cell &cell) {
        QList<std::pair<qsizetype, quint64>> fields = cell.fields;
        if (!fields.isEmpty())
            fields.removeLast();
        QList<std::pair<qsizetype, quint64>> changeable;
        for (const auto &field : std::as_const(fields)) {
            // Text has an odd serial type from 13 on, and 13 itself is an empty text with no
            // letter to replace. Hence the start at 15, which is one byte long.
            const bool text = field.second >= 15 && field.second % 2 == 1;
            // The field has to end within the part of the cell on this page; for a field that runs
            // on to an overflow page the change could hit bytes past the cell.
            if ((text || isInteger(field.second)) &&
                field.first + FilePages::fieldSize(field.second) <= cell.localEnd)
                changeable.append(field);
        }
        return changeable;
    };
    const auto hasKey = [](const Cell &cell) {
        return cell.fields.size() >= 2 && isInteger(cell.fields.last().second) &&
               cell.fields.last().first + FilePages::fieldSize(cell.fields.last().second) <=
                   cell.localEnd;
    };
    const auto [page, cells] = cellsOnAPage(
        file, pages, part,
        [&](const Cell &cell) { return key ? hasKey(cell) : !valueFields(cell).isEmpty(); },
        random);
    if (page == 0)
        return {};
    const Cell cell = pick(cells, random);
    if (key) {
        // Another entry's key of the same size, or the key one off.
        const auto [at, type] = cell.fields.last();
        const qsizetype size = FilePages::fieldSize(type);
        QList<QByteArray> others;
        for (const Cell &other : cells) {
            const QByteArray bytes = file.mid(other.fields.last().first, size);
            if (other.fields.last().second == type && bytes != file.mid(at, size))
                others.append(bytes);
        }
        // Integers are big-endian, so this is the lowest bit: a key of 8 becomes 9, and 9 becomes
        // 8.
        if (others.isEmpty())
            file[at + size - 1] = char(file.at(at + size - 1) ^ 1);
        else
            file.replace(at, size, pick(others, random));
        return {page};
    }
    const auto [at, type] = pick(valueFields(cell), random);
    const qsizetype size = FilePages::fieldSize(type);
    if (isInteger(type)) {
        file[at + size - 1] = char(file.at(at + size - 1) ^ 1);
        return {page};
    }
    const qsizetype letter = at + qsizetype(random.bounded(int(size)));
    // One letter takes the place of one byte, so the length in the record's header still fits. If
    // the drawn letter is already there, the next one is taken, with a following z, so that the
    // text does change.
    char replacement = char('a' + random.bounded(26));
    if (replacement == file.at(letter))
        replacement = replacement == 'z' ? 'a' : char(replacement + 1);
    file[letter] = replacement;
    return {page};
}

// A page of the part put back to the older state of the file; none where no
// page of the part differs from it.
int writeLost(QByteArray &file, const QByteArray &older, const FilePages &pages, Part part,
              QRandomGenerator &random)
{
    const int size = pages.pageSize();
    QList<int> differing;
    for (const int page : pages.pagesOf(part)) {
        const qsizetype at = startOf(pages, page);
        if (at + size <= older.size() && older.mid(at, size) != file.mid(at, size))
            differing.append(page);
    }
    const int page = pick(differing, random);
    if (page != 0)
        file.replace(startOf(pages, page), pages.pageSize(),
                     older.mid(startOf(pages, page), pages.pageSize()));
    return page;
}

// A field of the header that the program writes one way and its pages show:
// the page size (another that SQLite takes, or one it does not), the space
// reserved at each page's end, the versions of the file's format, the
// fractions of a page a row keeps, the number of pages, the format of the
// definitions, auto-vacuum and its incremental flag, the text encoding.
QList<int> headerFieldChanged(QByteArray &file, const FilePages &pages, QRandomGenerator &random)
{
    struct Field
    {
        qsizetype at;
        QList<QByteArray> values;
    };
    const auto number = [](quint32 value, int bytes) {
        QByteArray b(4, '\0');
        qToBigEndian(value, b.data());
        return b.right(bytes);
    };
    // Leaves out the file's own page size, which would be no change. The 1 is how the header
    // writes 65536, which is too large for two bytes.
    QList<QByteArray> sizes;
    for (const quint32 size : {512, 1024, 2048, 8192, 16384, 32768, 1, 0, 4095, 3000})
        if (size != quint32(pages.pageSize()))
            sizes.append(number(size, 2));
    // The number before each list is the byte offset in the file. In order they are the page size,
    // the two format versions, the reserved space, a fraction, the page count, the format of the
    // definitions, auto-vacuum, the text encoding and the incremental flag.
    const QList<Field> fields = {
        {16, sizes},
        {18, {number(3, 1)}},
        {19, {number(3, 1)}},
        {20, {number(1, 1), number(32, 1), number(128, 1), number(255, 1)}},
        {21, {number(32, 1), number(255, 1)}},
        {28, {number(quint32(pages.count()) * 2, 4), number(1, 4), number(0x7fffffff, 4)}},
        {44, {number(5, 4), number(0, 4)}},
        {52, {number(1, 4), number(5, 4), number(quint32(pages.count()), 4)}},
        {56, {number(2, 4), number(3, 4), number(7, 4), number(0, 4)}},
        {64, {number(1, 4)}},
    };
    const Field field = pick(fields, random);
    const QByteArray value = pick(field.values, random);
    file.replace(field.at, value.size(), value);
    return {1};
}

// Two damages of different kinds of those made on pages, each on a page of a
// kind it is made on, and on pages of its own: each is made on the sound
// file, so that neither reads the other's bytes, and the pages the second
// changed are laid over the first's.
QList<int> twoAtOnce(QByteArray &file, const FilePages &pages, QRandomGenerator &random,
                     const QByteArray &older)
{
    QList<PageDamage::Kind> kinds;
    // A kind without parts is not made on a chosen page. Passing it over also keeps TwoAtOnce
    // itself out, so damage() and twoAtOnce() cannot call each other without end.
    for (const PageDamage::Kind kind : PageDamage::allKinds()) {
        if (!PageDamage::partsOf(kind).isEmpty())
            kinds.append(kind);
    }
    const PageDamage::Kind first = pick(kinds, random);
    kinds.removeAll(first);
    const PageDamage::Kind second = pick(kinds, random);
    QByteArray other = file;
    QList<int> changed =
        PageDamage::damage(file, pages, first, pick(PageDamage::partsOf(first), random), random, older);
    const QList<int> more = PageDamage::damage(other, pages, second,
                                               pick(PageDamage::partsOf(second), random), random, older);
    if (changed.isEmpty() || more.isEmpty() ||
        std::any_of(more.cbegin(), more.cend(), [&](int page) { return changed.contains(page); }))
        return {};
    const int size = pages.pageSize();
    for (const int page : more)
        file.replace(startOf(pages, page), size, other.mid(startOf(pages, page), size));
    return changed + more;
}

} // namespace

QString PageDamage::nameOf(Kind kind)
{
    switch (kind) {
    case Kind::Ones:
        return QStringLiteral("0xff page");
    case Kind::Zeros:
        return QStringLiteral("zeroed page");
    case Kind::Random:
        return QStringLiteral("random page");
    case Kind::BitFlips:
        return QStringLiteral("bits flipped");
    case Kind::RecordHeaderBit:
        return QStringLiteral("record header bit");
    case Kind::SecondHalfZeroed:
        return QStringLiteral("second half zeroed");
    case Kind::SwapWithinTree:
        return QStringLiteral("swapped within a tree");
    case Kind::SwapAcrossTrees:
        return QStringLiteral("swapped across trees");
    case Kind::CopyOfAnother:
        return QStringLiteral("copy of another");
    case Kind::CellPointersShuffled:
        return QStringLiteral("cell pointers shuffled");
    case Kind::CellPointerIntoCell:
        return QStringLiteral("cell pointer into a cell");
    case Kind::CutShort:
        return QStringLiteral("file cut short");
    case Kind::OverflowToOtherChain:
        return QStringLiteral("overflow to another chain");
    case Kind::OverflowToFreePage:
        return QStringLiteral("overflow to a free page");
    case Kind::OverflowToFirstPage:
        return QStringLiteral("overflow to page 1");
    case Kind::IndexValue:
        return QStringLiteral("index value changed");
    case Kind::IndexKey:
        return QStringLiteral("index key changed");
    case Kind::CellPointerPastPage:
        return QStringLiteral("cell pointer past the page");
    case Kind::LostWrite:
        return QStringLiteral("lost write");
    case Kind::LostWriteBesideIndexDamage:
        return QStringLiteral("lost write beside index damage");
    case Kind::HeaderField:
        return QStringLiteral("header field changed");
    case Kind::PageCutOut:
        return QStringLiteral("page cut out");
    case Kind::PagePutIn:
        return QStringLiteral("page put in");
    case Kind::TwoAtOnce:
        return QStringLiteral("two damages at once");
    }
    return {};
}

QString PageDamage::placeOf(Kind kind)
{
    switch (kind) {
    case Kind::CutShort:
        return QStringLiteral("the file's end");
    case Kind::HeaderField:
        return QStringLiteral("the file's header");
    default:
        return QStringLiteral("any page");
    }
}

// True where the pages that remain keep their content: a changed header field touches just the
// file header at the start of page 1, and a page cut out or put in moves the later ones as whole
// blocks.
bool PageDamage::pagesStayWhole(Kind kind)
{
    return kind == Kind::HeaderField || kind == Kind::PageCutOut || kind == Kind::PagePutIn;
}

// Counts through the numeric values, so the enumeration has to run without gaps from Ones to
// TwoAtOnce. A kind added after TwoAtOnce would be missed here.
QList<PageDamage::Kind> PageDamage::allKinds()
{
    QList<Kind> kinds;
    for (int k = int(Kind::Ones); k <= int(Kind::TwoAtOnce); ++k)
        kinds.append(Kind(k));
    return kinds;
}

QList<FilePages::Part> PageDamage::partsOf(Kind kind)
{
    switch (kind) {
    case Kind::Ones:
    case Kind::Zeros:
    case Kind::Random:
    case Kind::BitFlips:
    case Kind::SecondHalfZeroed:
        return FilePages::allParts();
    case Kind::RecordHeaderBit:
        return {Part::CatalogueLeaf, Part::TableLeaf, Part::IndexInterior, Part::IndexLeaf};
    case Kind::SwapWithinTree:
    case Kind::CopyOfAnother:
        return {Part::CatalogueLeaf, Part::TableInterior, Part::TableLeaf, Part::IndexInterior,
                Part::IndexLeaf, Part::Overflow};
    case Kind::SwapAcrossTrees:
        return treeParts();
    case Kind::CellPointersShuffled:
    case Kind::CellPointerIntoCell:
    case Kind::CellPointerPastPage:
        return {Part::CatalogueInterior, Part::CatalogueLeaf, Part::TableInterior,
                Part::TableLeaf,         Part::IndexInterior, Part::IndexLeaf};
    // These act on the file's header, its length or places they draw themselves. twoAtOnce()
    // relies on the empty list to pass them over.
    case Kind::CutShort:
    case Kind::HeaderField:
    case Kind::PageCutOut:
    case Kind::PagePutIn:
    case Kind::TwoAtOnce:
        return {};
    case Kind::OverflowToOtherChain:
    case Kind::OverflowToFreePage:
    case Kind::OverflowToFirstPage:
        return {Part::CatalogueLeaf, Part::TableLeaf, Part::IndexLeaf, Part::Overflow};
    case Kind::IndexValue:
    case Kind::IndexKey:
        return {Part::IndexInterior, Part::IndexLeaf};
    case Kind::LostWrite:
        return {Part::TableInterior, Part::TableLeaf, Part::IndexLeaf};
    case Kind::LostWriteBesideIndexDamage:
        return {Part::IndexLeaf};
    }
    return {};
}

QList<int> PageDamage::damage(QByteArray &file, const FilePages &pages, Kind kind, Part part,
                              QRandomGenerator &random, const QByteArray &older)
{
    const int size = pages.pageSize();
    if (kind == Kind::LostWrite) {
        const int page = writeLost(file, older, pages, part, random);
        return page == 0 ? QList<int>() : QList<int>{page};
    }
    if (kind == Kind::LostWriteBesideIndexDamage) {
        const int leaf = writeLost(file, older, pages, Part::TableLeaf, random);
        QList<int> indexPages;
        for (const int page : pages.pagesOf(part)) {
            // The index page must belong to the same table as the leaf put back, so that both
            // damages meet in one table. The leaf is tested first because 0 is no page to look up.
            if (leaf != 0 && pages.page(page).table == pages.page(leaf).table)
                indexPages.append(page);
        }
        const int page = pick(indexPages, random);
        if (page == 0)
            return {};
        if (random.bounded(2) == 0)
            file.replace(startOf(pages, page), size, QByteArray(size, '\0'));
        else
            random.fillRange(reinterpret_cast<quint32 *>(file.data() + startOf(pages, page)),
                             size / 4);
        return {leaf, page};
    }
    if (kind == Kind::TwoAtOnce)
        return twoAtOnce(file, pages, random, older);
    if (kind == Kind::CutShort) {
        static const QList<int> Cuts = {1, 3, 10};
        // At least one page stays: in a file of 3 pages a cut of 10 becomes 2. In a file of 20, a
        // cut of 3 leaves 17 and reports 18, 19 and 20.
        const int cut = std::min(pick(Cuts, random), pages.count() - 1);
        file.truncate(qsizetype(pages.count() - cut) * size);
        QList<int> gone;
        for (int page = pages.count() - cut + 1; page <= pages.count(); ++page)
            gone.append(page);
        return gone;
    }
    switch (kind) {
    case Kind::HeaderField:
        return headerFieldChanged(file, pages, random);
    case Kind::PageCutOut:
    case Kind::PagePutIn: {
        // Any page but the first, whose header moves with it nowhere.
        const int page = 2 + int(random.bounded(pages.count() - 1));
        const qsizetype at = startOf(pages, page);
        // Later pages move by one place, so page numbers stored in the file then lead to a
        // neighbour. A page put in is zeros or a copy of the page before it, and the number
        // reported is the place of the change.
        if (kind == Kind::PageCutOut)
            file.remove(at, size);
        else
            file.insert(at, random.bounded(2) == 0 ? QByteArray(size, '\0')
                                                   : file.mid(at - size, size));
        return {page};
    }
    case Kind::SwapWithinTree:
    case Kind::SwapAcrossTrees:
    case Kind::CopyOfAnother: {
        const bool within = kind == Kind::SwapWithinTree;
        return moveBetween(
            file, pages, part, kind != Kind::CopyOfAnother,
            [&](int a, int b) {
                // A copy may come from any other page of the part. A swap within a tree needs two
                // pages of the same tree, and a swap across trees needs two of different ones.
                return kind == Kind::CopyOfAnother ||
                       (pages.page(a).tree == pages.page(b).tree) == within;
            },
            random);
    }
    case Kind::CellPointersShuffled:
        return pointersRearranged(file, pages, part, Rearranged::Shuffled, random);
    case Kind::CellPointerIntoCell:
        return pointersRearranged(file, pages, part, Rearranged::IntoCell, random);
    case Kind::CellPointerPastPage:
        return pointersRearranged(file, pages, part, Rearranged::PastPage, random);
    case Kind::OverflowToOtherChain:
    case Kind::OverflowToFreePage:
    case Kind::OverflowToFirstPage:
        return overflowLedAway(file, pages, kind, part, random);
    case Kind::IndexValue:
    case Kind::IndexKey:
        return indexEntryChanged(file, pages, kind == Kind::IndexKey, part, random);
    case Kind::RecordHeaderBit: {
        const auto typesOf = [&file](const Cell &cell) {
            // varint() moves types past the length at the front of the record, so the range begins
            // at the first serial type. It ends with the header or, where the header runs on to an
            // overflow page, with the part on this page.
            qsizetype types = cell.recordAt;
            FilePages::varint(file, types);
            return std::pair<qsizetype, qsizetype>(types, std::min(cell.headerEnd, cell.localEnd));
        };
        const auto [page, cells] = cellsOnAPage(
            file, pages, part,
            [&](const Cell &cell) {
                if (!holdsRecords(part) || cell.recordAt < 0)
                    return false;
                const auto [from, to] = typesOf(cell);
                return from < to;
            },
            random);
        if (page == 0)
            return {};
        const auto [from, to] = typesOf(pick(cells, random));
        flipBit(file, from + qsizetype(random.bounded(int(to - from))), random);
        return {page};
    }
    default:
        break;
    }
    // The damages of one whole page, or of a part of it.
    const int page = pick(pages.pagesOf(part), random);
    if (page == 0)
        return {};
    const qsizetype at = startOf(pages, page);
    switch (kind) {
    case Kind::Ones:
        file.replace(at, size, QByteArray(size, '\xff'));
        break;
    case Kind::Zeros:
        file.replace(at, size, QByteArray(size, '\0'));
        break;
    case Kind::Random:
        random.fillRange(reinterpret_cast<quint32 *>(file.data() + at), size / 4);
        break;
    case Kind::SecondHalfZeroed:
        // The page's header and first pointers lie at the front and survive, while SQLite fills in
        // cells from the end, so pointers into the second half now lead to zeros.
        file.replace(at + size / 2, size / 2, QByteArray(size / 2, '\0'));
        break;
    default: { // one to eight bits
        const int bits = 1 + int(random.bounded(8));
        for (int i = 0; i < bits; ++i)
            flipBit(file, at + qsizetype(random.bounded(size)), random);
    }
    }
    return {page};
}
