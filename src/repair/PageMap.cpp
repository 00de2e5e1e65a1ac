/*
 * Builds a map of a damaged SQLite file's page types and child links, renumbers the pages where a
 * run of them has shifted, and walks trees through the map to tell which pages are suspect. The
 * constructor reads the pages first, because the search for a shift looks places up in that map,
 * and reads them again under the new numbers where it finds one. Then it settles the overflow
 * chains and walks the catalogue's tree; other trees are walked on request. The walks share one
 * record of reached and suspect pages, so the answers about these depend on the trees walked so
 * far.
 */
#include "repair/PageMap.h"

#include "repair/RowShapes.h"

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

PageMap::PageMap(PageReader &reader, const QList<TableDef> &expected)
    : m_reader(reader), m_expected(expected)
{
    ShiftedPages shifted;
    readPages(&shifted);
    tellFirstPages(shifted);
    // The number of pages the header states, where the change that wrote
    // it last wrote it too.
    const quint32 stated =
        reader.headerField(92) == reader.headerField(24) ? reader.headerField(28) : 0;
    if (const std::optional<ShiftedPages::Shift> shift = shifted.find(reader.pageCount(), stated)) {
        // Read again, each page where it now stands.
        reader.readShifted(shift->from, shift->by);
        // Entries under the old numbers must go: the second reading inserts b-tree pages only, so
        // a number that no longer holds one would keep its old entry.
        m_pages.clear();
        readPages(nullptr);
    }
    // Comes before the walk, which asks for the chains through each page it reaches.
    m_overflow->assign();
    walk({1});
}

void PageMap::readPages(ShiftedPages *shifted)
{
    // Built anew on each reading, so that no chain found under the old numbers stays.
    m_overflow.emplace(m_reader, m_expected);
    const QSet<quint32> &outside = m_reader.pagesOutsideTrees();
    for (quint32 p = 1; p <= m_reader.pageCount(); ++p) {
        // Free pages and pointer maps never enter m_pages, so a tree that leads to one finds no
        // page there and marks it suspect.
        if (outside.contains(p))
            continue;
        PageReader::Page page = m_reader.parse(p);
        if (page.kind == PageReader::PageKind::Other && leafByItsCells(p)) {
            // The reader has to be told before the second parse, which then reads the page as a
            // leaf whatever its type byte says. A shifted reading forgets this, so it is decided
            // again there.
            m_reader.takeAsLeaf(p);
            page = m_reader.parse(p);
        }
        // Told while the page still has its keys, which are dropped below.
        if (shifted)
            tellShift(*shifted, p, page);
        if (page.kind == PageReader::PageKind::Other)
            continue;
        if (page.kind == PageReader::PageKind::TableLeaf)
            m_overflow->read(p);
        // Read again, one page at a time, where needed: the memory held stays
        // that of the pages' links.
        page.cells = {};
        page.entries = {};
        page.keys = {};
        m_pages.insert(p, std::move(page));
    }
}

void PageMap::tellShift(ShiftedPages &shifted, quint32 number, const PageReader::Page &page) const
{
    // An overflow page holds more than zeros, and is no b-tree page.
    const auto overflowPage = [this](quint32 place) {
        // A place already known as a b-tree page gives empty bytes, over which any_of is false.
        // Elsewhere the first four bytes are skipped: they hold the number of the next page in the
        // chain, not content.
        const QByteArray bytes = m_pages.contains(place) ? QByteArray() : m_reader.page(place);
        return std::any_of(bytes.cbegin() + std::min<qsizetype>(bytes.size(), 4), bytes.cend(),
                           [](char byte) { return byte != 0; });
    };
    std::optional<KeyRange> held;
    if (page.kind == PageReader::PageKind::Other) {
        // A page of no known type may be an overflow page, so its first four bytes are offered as
        // a link; 0 ends a chain and links to nothing.
        if (const std::optional<quint32> next = m_reader.nextOverflow(number); next && *next != 0)
            shifted.addLink(*next, overflowPage);
    } else if (page.kind == PageReader::PageKind::TableLeaf) {
        held = KeyRange::spanning(m_reader.leafKeys(number));
        for (const PageReader::ChainStart &start : m_reader.leafChainStarts(number)) {
            if (start.first != 0)
                shifted.addLink(start.first, overflowPage);
        }
    } else if (page.kind == PageReader::PageKind::TableInterior) {
        // No parent is known at this point, so the outer bounds are left fully open and only the
        // page's own keys narrow its children's ranges.
        const QList<KeyRange> keys = childKeys(page, {KeyRange::Lowest, KeyRange::Highest});
        for (qsizetype i = 0; i < page.children.size(); ++i)
            shifted.addChild(page.children.at(i), keys.at(i));
        held = KeyRange::spanning(page.keys);
    }
    if (held)
        shifted.addTablePage(number, *held);
}

void PageMap::tellFirstPages(ShiftedPages &shifted) const
{
    // The catalogue's leaves: the first page, which nothing shifts, or the
    // pages it leads to, each where it now stands.
    const auto catalogueLeaf = [this](quint32 place) {
        const PageReader::Page *page = tablePage(place);
        if (!page || page->kind != PageReader::PageKind::TableLeaf)
            return false;
        const auto rows = m_reader.leafShapes(place);
        // An empty list has to be refused by itself, since all_of is true for it. One row that
        // does not read is enough to refuse the page.
        return !rows.isEmpty() && std::all_of(rows.cbegin(), rows.cend(), [](const auto &row) {
            return row && RowShapes::isCatalogueRow(row->second);
        });
    };
    QList<quint32> leaves;
    if (catalogueLeaf(1)) {
        leaves.append(1);
    } else if (const PageReader::Page *first = tablePage(1)) {
        for (const quint32 child : first->children) {
            // The stated place is tried first, then the ones before and after it, as a shift moves
            // pages by one. Signed 64-bit numbers keep a lost child, 0, from wrapping round when 1
            // is taken off.
            for (const qint64 place : {qint64(child), qint64(child) - 1, qint64(child) + 1}) {
                if (place >= 1 && catalogueLeaf(quint32(place))) {
                    leaves.append(quint32(place));
                    break;
                }
            }
        }
    }
    for (const quint32 leaf : std::as_const(leaves)) {
        for (const auto &row : m_reader.leafShapes(leaf)) {
            const QString defined = row ? RowShapes::tableDefined(row->second) : QString();
            // The fourth column of a catalogue row is the table's first page. One past the page
            // count is still accepted: with 10 pages in a file that lost one, the last page was
            // numbered 11. An unreadable row gives an empty name, so the test stops before
            // touching its values.
            if (defined.isEmpty() || row->second.at(3).integer < 1 ||
                row->second.at(3).integer > qint64(m_reader.pageCount()) + 1)
                continue;
            const int t = RowShapes::tableIndex(m_expected, defined);
            if (t < 0 || m_expected.at(t).fields.isEmpty()) {
                // A table known by its name alone (the engine's own): its
                // first page is a table's page, and not the catalogue's (a
                // copy of a catalogue leaf put in before it). Between pages
                // named that read alike where named and one place over, it
                // may tell where the shift begins.
                shifted.addNamed(quint32(row->second.at(3).integer),
                                 [this, catalogueLeaf](quint32 place) {
                                     return tablePage(place) != nullptr && !catalogueLeaf(place);
                                 });
                continue;
            }
            // A first page holds rows of its table, or leads to pages that do.
            shifted.addNamed(quint32(row->second.at(3).integer), [this, t](quint32 place) {
                const PageReader::Page *page = tablePage(place);
                if (!page || page->kind != PageReader::PageKind::TableLeaf)
                    return page != nullptr;
                const auto rows = m_reader.leafShapes(place);
                const auto fitting = std::count_if(rows.cbegin(), rows.cend(), [&](const auto &r) {
                    return r && RowShapes::fits(r->second, m_expected.at(t), {.strictly = true});
                });
                // More than half must fit: 3 rows of 5 pass, 2 of 4 do not. Rows that do not read
                // count against the page.
                return fitting > 0 && fitting * 2 > rows.size();
            });
        }
    }
}

bool PageMap::leafByItsCells(quint32 number) const
{
    const auto rows = m_reader.leafShapes(number, PageReader::TypeByte::TableLeaf);
    if (rows.isEmpty())
        return false;
    std::optional<qint64> previous;
    for (const auto &row : rows) {
        // Equal keys fail as well as falling ones, since a table's b-tree holds each key once.
        if (!row || (previous && row->first <= *previous))
            return false;
        previous = row->first;
    }
    const auto all = [&rows](const auto &fits) {
        // Every row is known to read by now, as the loop above returned at the first that did not.
        return std::all_of(rows.cbegin(), rows.cend(),
                           [&fits](const auto &row) { return fits(row->second); });
    };
    if (all(RowShapes::isCatalogueRow))
        return true;
    // One table has to take all the rows; rows that fit different tables prove nothing. Tables
    // without known fields are passed over.
    return std::any_of(m_expected.cbegin(), m_expected.cend(), [&all](const TableDef &table) {
        return !table.fields.isEmpty() && all([&table](const PageReader::Row &row) {
            return RowShapes::fits(row, table, {});
        });
    });
}

// The pointer leads into m_pages, which does not change once the constructor is done.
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
    // A QHash keeps no order of its own.
    std::sort(pages.begin(), pages.end());
    return pages;
}

bool PageMap::hasParent(quint32 page) const
{
    // Looks through all pages read, not only those of walked trees, so the answer does not depend
    // on earlier walks.
    return std::any_of(m_pages.cbegin(), m_pages.cend(), [page](const PageReader::Page &p) {
        return p.kind == PageReader::PageKind::TableInterior && p.children.contains(page);
    });
}

bool PageMap::holdsLostPages() const
{
    const QSet<quint32> &outside = m_reader.pagesOutsideTrees();
    for (quint32 p = 1; p <= m_reader.pageCount(); ++p) {
        // Each further walk adds to m_reachedBy and can turn the answer from true to false, so the
        // trees of interest should be walked first.
        if (!m_pages.contains(p) && !outside.contains(p) && !m_reachedBy.contains(p) &&
            m_overflow->chainsThrough(p) == 0)
            return true;
    }
    return false;
}

void PageMap::walk(const QList<quint32> &firstPages)
{
    for (const quint32 first : firstPages) {
        // A first page is walked once only, and 0 stands for no page.
        if (first != 0 && !m_trees.contains(first))
            m_trees.insert(first, walkFrom(first));
    }
}

const PageMap::Tree &PageMap::tree(quint32 firstPage)
{
    walk({firstPage});
    // For page 0, which walk passes over, this makes an empty tree. The reference may not outlast
    // the walk of another tree, since inserting into the hash can move its values.
    return m_trees[firstPage];
}

// A lost key makes the children on both sides of it share the range between the nearest known
// keys. With bounds 1 to 100 and keys 10, lost, 30, the four children get 1 to 10, 11 to 30, 11 to
// 30 and 31 to 100.
QList<KeyRange> PageMap::childKeys(const PageReader::Page &interior, const KeyRange &keys)
{
    const qsizetype count = interior.children.size();
    QList<qint64> lows(count, keys.first);
    for (qsizetype i = 1; i < count; ++i) {
        const std::optional<qint64> below = interior.keys.value(i - 1);
        lows[i] = below ? KeyRange::after(*below) : lows.at(i - 1);
    }
    QList<qint64> highs(count, keys.last);
    for (qsizetype i = count - 2; i >= 0; --i) {
        const std::optional<qint64> key = interior.keys.value(i);
        highs[i] = key ? *key : highs.at(i + 1);
    }
    QList<KeyRange> ranges;
    // A key outside the parent's bounds can leave a range whose first key lies above its last.
    for (qsizetype i = 0; i < count; ++i)
        ranges.append({std::max(lows.at(i), keys.first), std::min(highs.at(i), keys.last)});
    return ranges;
}

PageMap::Tree PageMap::walkFrom(quint32 firstPage)
{
    struct Step
    {
        quint32 page;
        // 0 for the tree's first page, as no page has that number.
        quint32 parent;
        int depth;
    };
    Tree tree;
    std::optional<int> leafDepth; // that of the first leaf reached
    const QSet<quint32> &outside = m_reader.pagesOutsideTrees();
    const auto first = m_pages.constFind(firstPage);
    const bool tableTree = first != m_pages.cend() && isTablePage(*first);
    QList<Step> todo{{firstPage, 0, 0}};
    while (!todo.isEmpty()) {
        const Step step = todo.takeLast();
        if (step.page == 0 || step.page > m_reader.pageCount())
            continue; // lost: no page holds its rows
        // The first page has no entry among the parents, so it is compared by itself. Going no
        // further here also ends loops: if page 5 names first page 3 as its child, both become
        // suspect and 3 is not walked again.
        if (step.parent != 0 && (tree.parents.contains(step.page) || step.page == firstPage)) {
            // Two parents in one tree: neither part is sure to be where it belongs.
            m_suspect.insert(step.page);
            m_suspect.insert(step.parent);
            continue;
        }
        if (step.parent != 0)
            tree.parents.insert(step.page, step.parent);
        // Listed before it is checked, so the tree's pages include suspect ones and ones that are
        // no b-tree pages.
        tree.pages.append(step.page);
        const auto reached = m_reachedBy.constFind(step.page);
        // The page becomes suspect only when the second tree reaches it, so ask about it after all
        // the trees concerned are walked.
        if ((reached != m_reachedBy.cend() && *reached != firstPage) ||
            outside.contains(step.page) || m_overflow->chainsThrough(step.page) > 0)
            m_suspect.insert(step.page); // another tree, the free list or a chain reaches it
        if (reached == m_reachedBy.cend())
            m_reachedBy.insert(step.page, firstPage);
        // A table's tree holds table pages only, an index's index pages.
        const auto found = m_pages.constFind(step.page);
        // Such a page is not followed further, and is not listed among the leaves.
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
        // The first leaf sets the measure. If it lies at depth 2, a leaf at depth 1 or 3 is
        // suspect, and so is an interior page at depth 2. These pages are still followed or listed
        // as leaves.
        if ((leaf && step.depth != *leafDepth) || (!leaf && leafDepth && step.depth >= *leafDepth))
            m_suspect.insert(step.page);
        if (leaf) {
            tree.leaves.append(step.page);
            continue;
        }
        // Pushed last to first, so that the leaves come in key order.
        for (qsizetype i = page.children.size() - 1; i >= 0; --i)
            todo.append({page.children.at(i), step.page, step.depth + 1});
    }
    return tree;
}
