#include "repair/PageTrees.h"

#include "repair/LeafRows.h"
#include "repair/PageMap.h"
#include "repair/RowShapes.h"

#include <algorithm>

namespace {

// Deeper than any b-tree SQLite writes; a loop of pages ends here too.
constexpr int DeepestTree = 40;
constexpr qint64 LowestKey = KeyRange::Lowest;
constexpr qint64 HighestKey = KeyRange::Highest;

} // namespace

PageTrees::PageTrees(PageReader &reader, PageMap &map, const QList<TableDef> &expected)
    : m_reader(reader), m_map(map), m_expected(expected)
{
    readCatalogue();
    readSequences();
    walkDefinitions();
}

void PageTrees::readCatalogue()
{
    const Tree catalogue = walk(
        1, [](qint64, const PageReader::Row &row) { return RowShapes::isCatalogueRow(row); }, {});
    take(catalogue);
    readDefinitions(catalogue);
    // Catalogue pages that page 1 no longer leads to: definitions that
    // survive elsewhere in the file, taken where the first ones say nothing.
    for (const Tree &tree : strayTrees()) {
        if (isCatalogueTree(tree)) {
            take(tree);
            readDefinitions(tree);
        }
    }
}

void PageTrees::readSequences()
{
    for (const auto &[firstPage, name] : std::as_const(m_definitions)) {
        if (name.compare(QLatin1String("sqlite_sequence"), Qt::CaseInsensitive) != 0)
            continue;
        const Tree tree = walk(
            firstPage,
            [](qint64, const PageReader::Row &row) { return RowShapes::isSequenceRow(row); }, {});
        const qint64 unreadable =
            ForEachLeafRow(m_reader, tree.leaves, [this](qint64, const PageReader::Row &row) {
                if (!RowShapes::isSequenceRow(row))
                    return;
                const QString name = RowShapes::text(row.at(0)).toLower();
                m_sequences.insert(
                    name, std::max(m_sequences.value(name, row.at(1).integer), row.at(1).integer));
            });
        m_sequencesWhole = tree.gaps.isEmpty() && !tree.foreign && unreadable == 0;
        return;
    }
}

void PageTrees::walkDefinitions()
{
    // A page that two tables' trees lead to (a child pointer damaged into
    // another table's page of the same keys, or a first page that two
    // definitions name) is neither's: its rows tell.
    QList<quint32> firstPages;
    for (const auto &[firstPage, name] : std::as_const(m_definitions))
        firstPages.append(firstPage);
    m_map.walk(firstPages);
    QList<Tree> trees;
    QHash<quint32, int> reached;
    for (const auto &[firstPage, name] : std::as_const(m_definitions)) {
        trees.append(walk(firstPage, fitOf(name), {}));
        for (const quint32 p : trees.last().pages)
            ++reached[p];
    }
    QSet<quint32> contested;
    for (auto p = reached.cbegin(); p != reached.cend(); ++p) {
        if (*p > 1)
            contested.insert(p.key());
    }
    for (qsizetype d = 0; d < m_definitions.size(); ++d) {
        const auto &[firstPage, name] = m_definitions.at(d);
        const Tree &found = trees.at(d);
        const bool touched = std::any_of(found.pages.cbegin(), found.pages.cend(),
                                         [&contested](quint32 p) { return contested.contains(p); });
        const Tree tree = touched ? walk(firstPage, fitOf(name), contested) : found;
        take(tree);
        m_defined.append({name, tree});
    }
}

std::optional<KeyRange> PageTrees::keysHeld(quint32 leaf) const
{
    return KeyRange::spanning(m_reader.leafKeys(leaf));
}

PageTrees::Tree PageTrees::walk(quint32 firstPage, const RowFit &fit,
                                const QSet<quint32> &contested) const
{
    struct Step
    {
        quint32 page;
        KeyRange keys;
        int depth;
    };
    Tree tree;
    tree.firstPage = firstPage;
    QSet<quint32> visited;
    QList<Step> todo{{firstPage, {LowestKey, HighestKey}, 0}};
    while (!todo.isEmpty()) {
        const Step step = todo.takeLast();
        const PageReader::Page *page = m_map.tablePage(step.page);
        const bool lost = !page || visited.contains(step.page) || step.depth > DeepestTree;
        const bool foreign =
            !lost && (m_taken.contains(step.page) || contested.contains(step.page) ||
                      !belongs(step.page, *page, step.keys, fit));
        if (foreign)
            tree.foreign = true;
        if (lost || foreign) {
            // Keys out of order in the page above leave a child no keys of its
            // own: a leaf's rows are then lost from the tree under the keys it holds.
            if (step.keys.first > step.keys.last) {
                if (!lost && page->kind == PageReader::PageKind::TableLeaf) {
                    if (const std::optional<KeyRange> held = keysHeld(step.page))
                        tree.gaps.append(*held);
                }
                continue;
            }
            // Children come in key order: a gap next to the last one joins it.
            if (!tree.gaps.isEmpty() && tree.gaps.last().last != HighestKey &&
                step.keys.first == tree.gaps.last().last + 1)
                tree.gaps.last().last = step.keys.last;
            else
                tree.gaps.append(step.keys);
            continue;
        }
        visited.insert(step.page);
        tree.pages.append(step.page);
        if (page->kind == PageReader::PageKind::TableLeaf) {
            tree.leaves.append(step.page);
            continue;
        }
        const PageReader::Page interior = m_reader.parse(step.page);
        const QList<KeyRange> keys = PageMap::childKeys(interior, step.keys);
        // Pushed last to first, so that the leaves come in key order.
        for (qsizetype i = interior.children.size() - 1; i >= 0; --i)
            todo.append({interior.children.at(i), keys.at(i), step.depth + 1});
    }
    return tree;
}

bool PageTrees::belongs(quint32 number, const PageReader::Page &page, const KeyRange &keys,
                        const RowFit &fit) const
{
    const auto within = [&keys](qint64 key) { return key >= keys.first && key <= keys.last; };
    if (page.kind == PageReader::PageKind::TableInterior) {
        const QList<std::optional<qint64>> dividers = m_reader.parse(number).keys;
        return std::all_of(
            dividers.cbegin(), dividers.cend(),
            [&within](const std::optional<qint64> &key) { return !key || within(*key); });
    }
    qint64 fitting = 0;
    qint64 misfits = 0;
    for (const auto &row : m_reader.leafShapes(number)) {
        if (!row)
            continue;
        if (!within(row->first))
            return false;
        if (fit)
            ++(fit(row->first, row->second) ? fitting : misfits);
    }
    return misfits <= fitting;
}

void PageTrees::take(const Tree &tree)
{
    for (const quint32 p : tree.pages)
        m_taken.insert(p);
}

QList<PageTrees::Tree> PageTrees::strayTrees() const
{
    QHash<quint32, quint32> parents;
    QList<quint32> stray;
    for (const quint32 p : m_map.tablePages()) {
        if (!m_taken.contains(p))
            stray.append(p);
    }
    for (const quint32 p : std::as_const(stray)) {
        for (const quint32 child : m_map.tablePage(p)->children) {
            if (m_map.tablePage(child) && !m_taken.contains(child) && !parents.contains(child))
                parents.insert(child, p);
        }
    }
    const auto firstPageOf = [&parents](quint32 p) {
        for (int depth = 0; depth < DeepestTree; ++depth) {
            const auto parent = parents.constFind(p);
            if (parent == parents.cend())
                break;
            p = *parent;
        }
        return p;
    };
    QHash<quint32, qsizetype> byFirstPage;
    QList<Tree> trees;
    for (const quint32 p : std::as_const(stray)) {
        const quint32 first = firstPageOf(p);
        auto found = byFirstPage.constFind(first);
        if (found == byFirstPage.cend()) {
            found = byFirstPage.insert(first, trees.size());
            trees.append(Tree());
            trees.last().firstPage = first;
        }
        Tree &tree = trees[*found];
        tree.pages.append(p);
        if (m_map.tablePage(p)->kind == PageReader::PageKind::TableLeaf)
            tree.leaves.append(p);
    }
    return trees;
}

bool PageTrees::isCatalogueTree(const Tree &tree) const
{
    // Told by the first row that reads, as far as its page holds it: no
    // overflow page is taken before the tables' own rows take theirs.
    for (const quint32 leaf : tree.leaves) {
        for (const auto &row : m_reader.leafShapes(leaf)) {
            if (row)
                return RowShapes::isCatalogueRow(row->second);
        }
    }
    return false;
}

void PageTrees::readDefinitions(const Tree &catalogue)
{
    ForEachLeafRow(m_reader, catalogue.leaves, [this](qint64, const PageReader::Row &row) {
        readIndexDefinition(row);
        const QString name = RowShapes::tableDefined(row);
        if (name.isEmpty() || row.at(3).integer <= 1 || row.at(3).integer > m_reader.pageCount())
            return;
        const quint32 firstPage = quint32(row.at(3).integer);
        // A table is defined once: the first definition read. Two tables'
        // definitions may name one first page (a number damaged), which then
        // is neither's.
        for (const auto &[page, known] : std::as_const(m_definitions)) {
            if (known.compare(name, Qt::CaseInsensitive) == 0)
                return;
        }
        m_definitions.append({firstPage, name});
    });
}

void PageTrees::readIndexDefinition(const PageReader::Row &row)
{
    if (!RowShapes::isCatalogueRow(row) || RowShapes::text(row.at(0)) != QLatin1String("index") ||
        row.at(3).integer <= 1 || row.at(3).integer > m_reader.pageCount())
        return;
    const QString name = RowShapes::text(row.at(1));
    if (std::any_of(m_indexes.cbegin(), m_indexes.cend(),
                    [&name](const IndexDefined &known) { return known.name == name; }))
        return;
    m_indexes.append({name, RowShapes::text(row.at(2)), quint32(row.at(3).integer)});
}

PageTrees::RowFit PageTrees::fitOf(const QString &name) const
{
    // A table known by name alone (the engine's own) has no columns to fit.
    const int t = RowShapes::tableIndex(m_expected, name);
    if (t < 0 || m_expected.at(t).fields.isEmpty())
        return {};
    const TableDef &table = m_expected.at(t);
    const auto sequence = m_sequences.constFind(name.toLower());
    const std::optional<qint64> highest =
        m_sequencesWhole && sequence != m_sequences.cend() && table.autonumberColumn() >= 0
            ? std::optional(*sequence)
            : std::nullopt;
    return [this, &table, highest](qint64 key, const PageReader::Row &row) {
        if ((highest && key > *highest) || !RowShapes::fits(row, table, {.shortRows = true}))
            return false;
        // A row shorter than the table's columns (written before some were
        // added) is another table's where it fits that one's columns all.
        return row.size() == table.fields.size() ||
               std::none_of(m_expected.cbegin(), m_expected.cend(), [&row](const TableDef &other) {
                   return !other.fields.isEmpty() && row.size() == other.fields.size() &&
                          RowShapes::fits(row, other, {.strictly = true});
               });
    };
}
