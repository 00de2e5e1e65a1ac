/*
 * Maps an SQLite file that may be damaged: which overflow chains run through which pages, and
 * which pages each b-tree reaches. Pages are first parsed into m_pages and the chains of table
 * leaves followed from their cells. Chains that meet are then settled by their length and by
 * whether the resulting row makes sense, and the outcome goes to the reader. Trees are walked
 * last, and pages that contradict their place in a tree are gathered in m_suspect. One 64-bit
 * number names a cell throughout: its leaf's page number above the low 16 bits, which hold its
 * index in that leaf.
 */
#include "engine/PageMap.h"

#include "engine/RowShapes.h"
#include "engine/StatementSyntax.h"

#include <algorithm>

namespace {

// Deeper than any b-tree SQLite writes; a loop of pages ends here too.
constexpr int DeepestTree = 40;

bool isTablePage(const PageReader::Page &page)
{
    return page.kind == PageReader::PageKind::TableInterior ||
           page.kind == PageReader::PageKind::TableLeaf;
}

} // namespace

// The order matters: assignChains() needs the chains readPages() recorded, and walk() consults
// m_chainsThrough to suspect tree pages that a chain also uses. Page 1, the root of SQLite's
// schema table, is walked first, so a tree walked later that reaches one of its pages finds it
// already claimed.
PageMap::PageMap(PageReader &reader, const QList<TableDef> &expected)
    : m_reader(reader), m_expected(expected)
{
    readPages();
    assignChains();
    walk({1});
}

// Pages still of kind Other after the second look get no entry in m_pages, so a tree that leads to
// one finds nothing there and suspects it.
void PageMap::readPages()
{
    const QSet<quint32> &outside = m_reader.pagesOutsideTrees();
    for (quint32 p = 1; p <= m_reader.pageCount(); ++p) {
        if (outside.contains(p))
            continue;
        PageReader::Page page = m_reader.parse(p);
        // A page whose header tells nothing can still be a table leaf if its cells read as rows.
        // It is parsed again because the result in hand still has kind Other.
        if (page.kind == PageReader::PageKind::Other && leafByItsCells(p)) {
            m_reader.takeAsLeaf(p);
            page = m_reader.parse(p);
        }
        if (page.kind == PageReader::PageKind::Other)
            continue;
        // Only cells of table leaves start chains here; a first page of 0 means the cell has no
        // overflow.
        if (page.kind == PageReader::PageKind::TableLeaf) {
            const QList<PageReader::ChainStart> starts = m_reader.leafChainStarts(p);
            for (qsizetype cell = 0; cell < starts.size(); ++cell) {
                if (starts.at(cell).first != 0)
                    readChain(PageReader::cellOwner(p, int(cell)), starts.at(cell));
            }
        }
        // Read again, one page at a time, where needed: the memory held stays
        // that of the pages' links.
        page.cells = {};
        page.keys = {};
        m_pages.insert(p, std::move(page));
    }
}

void PageMap::readChain(quint64 cell, const PageReader::ChainStart &start)
{
    // Each overflow page is read once, for the first chain that leads to it:
    // a chain that runs into one read before ends there, and takes the rest
    // of its length from it.
    Chain chain;
    bool ended = false;
    for (quint32 next = start.first;;) {
        if (next == 0) {
            chain.length = chain.pages.size();
            ended = true;
            break;
        }
        // A page reached before ends this chain. If the same cell reached it, the chain loops,
        // `ended` stays false and the chain can never fit. The cell is added to m_chainsThrough
        // only for the page where the chains meet, not for those after it.
        if (const auto reached = m_firstReach.constFind(next); reached != m_firstReach.cend()) {
            m_chainsThrough[next].append(cell);
            if (reached->first != cell) { // not a loop back into itself
                const Chain &earlier = m_chains[reached->first];
                chain.joins = next;
                // Adds what is left of the earlier chain from the meeting page on: with 1 page of
                // its own, joining at position 2 (counted from 0) of a chain of length 5, the
                // length is 1 + 5 - 2 = 4.
                chain.length = chain.pages.size() + earlier.length - reached->second;
                ended = earlier.ends;
            }
            break;
        }
        const std::optional<quint32> after = m_reader.nextOverflow(next);
        if (!after)
            break; // past the file's end
        m_firstReach.insert(next, {cell, chain.pages.size()});
        m_chainsThrough[next].append(cell);
        chain.pages.append(next);
        next = *after;
    }
    chain.ends = ended;
    // Both are needed: a chain that stops short has no true length, and one that ends must have
    // exactly the number of pages its cell calls for.
    chain.fits = ended && chain.length == qint64(start.needed);
    m_chains.insert(cell, std::move(chain));
}

// Gives the full list of a cell's overflow pages, although each chain stores only those it reached
// first: at a join it continues in the earlier chain from the shared page's position. The list is
// empty for a cell without a chain, and the page count bounds it.
QList<quint32> PageMap::pagesOf(quint64 cell) const
{
    QList<quint32> pages;
    for (qsizetype from = 0;;) {
        const auto chain = m_chains.constFind(cell);
        if (chain == m_chains.cend())
            return pages;
        pages.append(chain->pages.mid(from));
        if (chain->joins == 0 || pages.size() > qsizetype(m_reader.pageCount()))
            return pages;
        const auto [earlier, at] = m_firstReach.value(chain->joins);
        cell = earlier;
        from = at;
    }
}

// Accepts a page only if each of its cells reads as a row, the keys strictly rise, and all rows
// suit the same kind of table: the catalogue, or one single expected table. One unreadable cell or
// repeated key is enough to refuse it.
bool PageMap::leafByItsCells(quint32 number) const
{
    const auto rows = m_reader.leafShapes(number, PageReader::TypeByte::TableLeaf);
    if (rows.isEmpty())
        return false;
    std::optional<qint64> previous;
    for (const auto &row : rows) {
        if (!row || (previous && row->first <= *previous))
            return false;
        previous = row->first;
    }
    const auto all = [&rows](const auto &fits) {
        return std::all_of(rows.cbegin(), rows.cend(),
                           [&fits](const auto &row) { return fits(row->second); });
    };
    if (all(RowShapes::isCatalogueRow))
        return true;
    return std::any_of(m_expected.cbegin(), m_expected.cend(), [&all](const TableDef &table) {
        return !table.fields.isEmpty() && all([&table](const PageReader::Row &row) {
            return RowShapes::fits(row, table, {});
        });
    });
}

void PageMap::assignChains()
{
    QHash<quint32, quint64> owners;
    QSet<quint32> refused;
    QSet<quint64> losing;
    for (auto page = m_chainsThrough.cbegin(); page != m_chainsThrough.cend(); ++page) {
        if (page.value().size() < 2 || copiesOfOneCell(page.value()))
            continue;
        // Without an owner the comparison below holds for every cell, as no value equals an empty
        // optional, so all the chains through the page lose and the page is refused.
        const std::optional<quint64> owner = ownerOf(page.value());
        if (owner)
            owners.insert(page.key(), *owner);
        else
            refused.insert(page.key());
        for (const quint64 cell : page.value()) {
            if (cell != owner)
                losing.insert(cell);
        }
    }
    // Done after the shared pages are settled, so that a definition's claim replaces an owner
    // chosen above for the same page.
    const QHash<quint64, quint64> taken = definitionsBytesElsewhere();
    for (auto cell = taken.cbegin(); cell != taken.cend(); ++cell) {
        losing.insert(cell.key());
        for (const quint32 page : pagesOf(cell.key()))
            owners.insert(page, cell.value());
    }
    // Splits the cell number again: 327683 is 5 * 65536 + 3, cell 3 of leaf 5. The set has no
    // order, hence the sort of each leaf's cells afterwards.
    for (const quint64 cell : std::as_const(losing))
        m_losing[quint32(cell >> 16)].append(int(cell & 0xffff));
    for (QList<int> &cells : m_losing)
        std::sort(cells.begin(), cells.end());
    m_reader.assignOverflow(owners, refused);
}

// Two cells with identical bytes claim the same chain rightly, so neither has to lose it.
bool PageMap::copiesOfOneCell(const QList<quint64> &cells) const
{
    if (cells.size() != 2)
        return false; // a page copied over another copies each cell once
    const auto bytesOf = [this](quint64 cell) {
        const quint32 leaf = quint32(cell >> 16);
        const std::optional<PageReader::CellSpan> span =
            m_reader.leafCells(leaf).value(int(cell & 0xffff));
        return span ? m_reader.page(leaf).mid(span->start, span->end - span->start)
                    : QByteArray();
    };
    const QByteArray first = bytesOf(cells.first());
    // Cells that cannot be read yield empty arrays, which would otherwise compare as equal.
    return !first.isEmpty() && bytesOf(cells.last()) == first;
}

// Length decides first; only a tie of two is put to rowFits(). If both rows fit, or neither does,
// there is no owner.
std::optional<quint64> PageMap::ownerOf(const QList<quint64> &cells) const
{
    QList<quint64> fitting;
    for (const quint64 cell : cells) {
        if (m_chains.constFind(cell)->fits)
            fitting.append(cell);
    }
    // Where more than two fit, the rows would not tell either.
    if (fitting.size() == 2)
        fitting.removeIf([this](quint64 cell) { return !rowFits(cell, pagesOf(cell)); });
    return fitting.size() == 1 ? std::optional(fitting.first()) : std::nullopt;
}

// Looks for catalogue rows whose chain has the right length but whose statement does not parse
// with it, and tries the pages of other chains of equal length in its place. The first that makes
// the statement parse is taken, and no chain is given away twice.
QHash<quint64, quint64> PageMap::definitionsBytesElsewhere() const
{
    // The cells whose chains were given a definition's pages, and the
    // definition's cell.
    QHash<quint64, quint64> taken;
    // In order of their cells, so that each leaf is read once.
    QList<quint64> cells = m_chains.keys();
    std::sort(cells.begin(), cells.end());
    quint32 leaf = 0;
    QList<std::optional<PageReader::KeyedRow>> shapes;
    for (const quint64 cell : std::as_const(cells)) {
        const Chain &chain = *m_chains.constFind(cell);
        if (!chain.fits)
            continue;
        if (quint32(cell >> 16) != leaf) {
            leaf = quint32(cell >> 16);
            shapes = m_reader.leafShapes(leaf);
        }
        const auto shape = shapes.value(int(cell & 0xffff));
        if (!shape || !RowShapes::isCatalogueRow(shape->second) || rowFits(cell, pagesOf(cell)))
            continue;
        for (auto other = m_chains.cbegin(); other != m_chains.cend(); ++other) {
            if (other.key() != cell && other->fits && other->length == chain.length &&
                !taken.contains(other.key()) && rowFits(cell, pagesOf(other.key()))) {
                taken.insert(other.key(), cell);
                break;
            }
        }
    }
    return taken;
}

// Judges the row a cell makes with the given overflow pages, which need not be its own. A
// catalogue row is judged by its fifth column, the SQL text, which SQLite leaves NULL for
// automatic indexes; other rows need one expected table they fit.
bool PageMap::rowFits(quint64 cell, const QList<quint32> &overflow) const
{
    const std::optional<PageReader::Row> row =
        m_reader.rowAlong(quint32(cell >> 16), int(cell & 0xffff), overflow);
    if (!row)
        return false;
    if (RowShapes::isCatalogueRow(*row))
        return row->at(4).kind == PageReader::Value::Kind::Null ||
               StatementSyntax::parses(row->at(4).bytes);
    return std::any_of(m_expected.cbegin(), m_expected.cend(), [&row](const TableDef &table) {
        return !table.fields.isEmpty() && RowShapes::fits(*row, table, {.shortRows = true});
    });
}

// Returns null for index pages and unknown numbers. The page found has its links but no cells or
// keys, since readPages() emptied them.
const PageReader::Page *PageMap::tablePage(quint32 number) const
{
    const auto page = m_pages.constFind(number);
    return page != m_pages.cend() && isTablePage(*page) ? &*page : nullptr;
}

QList<quint32> PageMap::tablePages() const
{
    QList<quint32> pages;
    for (auto page = m_pages.cbegin(); page != m_pages.cend(); ++page) {
        if (isTablePage(page.value()))
            pages.append(page.key());
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}

// Each root is walked once, and the order counts: the first tree to reach a page is the one
// recorded for it, and a later tree that reaches it makes it suspect.
void PageMap::walk(const QList<quint32> &firstPages)
{
    for (const quint32 first : firstPages) {
        if (first != 0 && !m_trees.contains(first))
            m_trees.insert(first, walkFrom(first));
    }
}

// For page 0 nothing is walked and the result is an empty tree.
const PageMap::Tree &PageMap::tree(quint32 firstPage)
{
    walk({firstPage});
    return m_trees[firstPage];
}

// Dividers 10 and 20 under an unbounded parent give three children: up to 10, 11 to 20, and 21
// upwards. If the 20 is unreadable, the second and third child both get 11 upwards, so a lost
// divider widens ranges and casts no suspicion.
QList<KeyRange> PageMap::childKeys(const PageReader::Page &interior, const KeyRange &keys)
{
    const qsizetype count = interior.children.size();
    QList<qint64> lows(count, keys.first);
    for (qsizetype i = 1; i < count; ++i) {
        const std::optional<qint64> below = interior.keys.value(i - 1);
        // Adding 1 to the highest key would overflow.
        lows[i] = below ? (*below == KeyRange::Highest ? KeyRange::Highest : *below + 1)
                        : lows.at(i - 1);
    }
    QList<qint64> highs(count, keys.last);
    for (qsizetype i = count - 2; i >= 0; --i) {
        const std::optional<qint64> key = interior.keys.value(i);
        highs[i] = key ? *key : highs.at(i + 1);
    }
    QList<KeyRange> ranges;
    // A child never gets more than its parent's range. Dividers out of order can leave a range
    // whose first key exceeds its last, which no key falls within.
    for (qsizetype i = 0; i < count; ++i)
        ranges.append({std::max(lows.at(i), keys.first), std::min(highs.at(i), keys.last)});
    return ranges;
}

bool PageMap::withinKeys(quint32 number, const PageReader::Page &page,
                         const KeyRange &keys) const
{
    const auto within = [&keys](const std::optional<qint64> &key) {
        return !key || (*key >= keys.first && *key <= keys.last);
    };
    if (page.kind == PageReader::PageKind::TableInterior) {
        // Keys are read from the file again, as m_pages no longer holds them. An unreadable key
        // counts as within.
        const QList<std::optional<qint64>> dividers = m_reader.parse(number).keys;
        return std::all_of(dividers.cbegin(), dividers.cend(), within);
    }
    if (page.kind != PageReader::PageKind::TableLeaf)
        return true; // an index's keys are its values
    const QList<std::optional<qint64>> held = m_reader.leafKeys(number);
    return std::all_of(held.cbegin(), held.cend(), within);
}

// Walks depth first with a list used as a stack. Suspect pages stay in the tree's pages; the walk
// goes no deeper at a page met twice, one of the wrong kind or one too deep, but does continue
// below a page suspected for its keys or depth alone.
PageMap::Tree PageMap::walkFrom(quint32 firstPage)
{
    struct Step
    {
        quint32 page;
        quint32 parent;
        KeyRange keys;
        int depth;
    };
    Tree tree;
    std::optional<int> leafDepth; // that of the first leaf reached
    const QSet<quint32> &outside = m_reader.pagesOutsideTrees();
    const auto first = m_pages.constFind(firstPage);
    const bool tableTree = first != m_pages.cend() && isTablePage(*first);
    QList<Step> todo{{firstPage, 0, {KeyRange::Lowest, KeyRange::Highest}, 0}};
    while (!todo.isEmpty()) {
        const Step step = todo.takeLast();
        if (step.page == 0 || step.page > m_reader.pageCount())
            continue; // lost: no page holds its rows
        // Stopping here also ends loops, including one that leads back to the root, which has no
        // entry in `parents`.
        if (step.parent != 0 && (tree.parents.contains(step.page) || step.page == firstPage)) {
            // Two parents in one tree: neither part is sure to be where it belongs.
            m_suspect.insert(step.page);
            m_suspect.insert(step.parent);
            continue;
        }
        if (step.parent != 0)
            tree.parents.insert(step.page, step.parent);
        tree.pages.append(step.page);
        const auto reached = m_reachedBy.constFind(step.page);
        if ((reached != m_reachedBy.cend() && *reached != firstPage) ||
            outside.contains(step.page) || m_chainsThrough.contains(step.page))
            m_suspect.insert(step.page); // another tree, the free list or a chain reaches it
        if (reached == m_reachedBy.cend())
            m_reachedBy.insert(step.page, firstPage);
        // A table's tree holds table pages only, an index's index pages.
        const auto found = m_pages.constFind(step.page);
        if (found == m_pages.cend() || step.depth > DeepestTree ||
            (step.parent != 0 && isTablePage(*found) != tableTree)) {
            m_suspect.insert(step.page);
            continue;
        }
        const PageReader::Page &page = *found;
        const bool leaf = page.kind == PageReader::PageKind::TableLeaf ||
                          (page.kind == PageReader::PageKind::IndexPage && page.children.isEmpty());
        if (leaf && !leafDepth)
            leafDepth = step.depth;
        // All leaves of a b-tree lie at one depth, so the first leaf reached sets the measure: a
        // leaf elsewhere, or an interior page at that depth or below, is suspect.
        if ((leaf && step.depth != *leafDepth) || (!leaf && leafDepth && step.depth >= *leafDepth) ||
            !withinKeys(step.page, page, step.keys))
            m_suspect.insert(step.page);
        if (leaf) {
            tree.leaves.append(step.page);
            continue;
        }
        // childKeys() needs the dividers, so a table's interior page is parsed anew. Index pages
        // are used as they are, because withinKeys() does not judge them by range.
        const PageReader::Page interior =
            page.kind == PageReader::PageKind::TableInterior ? m_reader.parse(step.page) : page;
        const QList<KeyRange> keys = childKeys(interior, step.keys);
        // Pushed last to first, so that the leaves come in key order.
        for (qsizetype i = interior.children.size() - 1; i >= 0; --i)
            todo.append({interior.children.at(i), step.page, keys.at(i), step.depth + 1});
    }
    return tree;
}
