/*
 * Sorts the leaves of a damaged file by the table they belong to, and does nearly all of it in the
 * constructor. Leaves that a readable definition leads to go to their table through placeDefined
 * first, and only then are the remaining trees offered to the tables whose keys show gaps. What no
 * table took stays in m_unplaced, which withLeavesOf can search later for particular missing keys.
 * The results are leaves, key ranges and cell numbers rather than rows, so the same reader is
 * needed again to copy them.
 */
#include "repair/PageSalvage.h"

#include "repair/DamagedLeaf.h"
#include "repair/LeafRows.h"
#include "repair/PageTrees.h"
#include "repair/RowShapes.h"
#include "repair/StrayPlacement.h"

#include <algorithm>

namespace {

const QString SequenceTable = QStringLiteral("sqlite_sequence");
const QString PasswordTable = QStringLiteral("_vantrel_password");

} // namespace

// The reader and the expected list are kept by reference and must outlive this object. Each
// expected table has its entry in m_tables from the start, at the same index, so that callers may
// use one index for both lists.
PageSalvage::PageSalvage(PageReader &reader, const QList<TableDef> &expected)
    : m_reader(reader), m_expected(expected), m_map(reader, expected), m_tables(expected.size())
{
    const PageTrees trees(reader, m_map, expected);
    QList<bool> defined(m_tables.size(), false);
    for (const PageTrees::Defined &d : trees.defined()) {
        if (const int t = RowShapes::tableIndex(m_expected, d.name); t >= 0) {
            defined[t] = true;
            m_tables[t].foreign = d.tree.foreign;
            m_tables[t].firstPage = d.tree.firstPage;
        }
        // Called for names outside the expected list too: placeDefined also takes the password
        // hash and counts the rows of unknown tables.
        placeDefined(d.name, d.tree.leaves, d.tree.gaps);
    }
    for (const PageTrees::IndexDefined &index : trees.indexes()) {
        if (const int t = RowShapes::tableIndex(m_expected, index.table); t >= 0)
            m_tables[t].indexes.append({index.name, index.firstPage});
    }
    const QHash<QString, qint64> &sequences = trees.sequences();
    for (auto s = sequences.cbegin(); s != sequences.cend(); ++s) {
        if (const int t = RowShapes::tableIndex(m_expected, s.key()); t >= 0)
            m_tables[t].sequence = *s;
    }
    for (qsizetype t = 0; t < m_tables.size(); ++t) {
        // With no definition, any key may be missing, so the gap spans the whole key range. It is
        // set before the stray trees are placed and taken back below only if takesWholeTree holds.
        if (!defined.at(t))
            m_tables[t].gaps.append({KeyRange::Lowest, KeyRange::Highest});
        m_tables[t].gaps = KeyRange::merged(m_tables.at(t).gaps);
    }
    StrayPlacement strays(reader, expected, m_tables, trees.sequencesWhole());
    const QList<PageTrees::Tree> strayTrees = trees.strayTrees();
    strays.place(strayTrees);
    // Added, not assigned: placeDefined may have counted rows of unknown tables already.
    m_unidentified += strays.unidentifiedRows();
    m_undecided = strays.undecided();
    // A hash from the password table's own tree goes before one found in a stray page.
    if (!m_passwordHash)
        m_passwordHash = strays.passwordHash();
    // Rows that fit several tables alike stay out of every one.
    QSet<quint32> placed(strays.undecidedLeaves().cbegin(), strays.undecidedLeaves().cend());
    for (const FoundTable &table : std::as_const(m_tables)) {
        for (const quint32 leaf : table.strays)
            placed.insert(leaf);
    }
    for (const PageTrees::Tree &tree : strayTrees) {
        for (const quint32 leaf : tree.leaves) {
            if (!placed.contains(leaf))
                m_unplaced.append(leaf);
        }
    }
    for (qsizetype t = 0; t < m_tables.size(); ++t) {
        if (!defined.at(t) && takesWholeTree(m_tables.at(t), strayTrees))
            m_tables[t].gaps.clear();
    }
    for (qsizetype t = 0; t < m_tables.size(); ++t) {
        FoundTable &table = m_tables[t];
        // Without fields there is nothing to hold a leaf's cells against.
        if (m_expected.at(t).fields.isEmpty())
            continue;
        for (const QList<quint32> &leaves : {table.leaves, table.strays}) {
            for (const quint32 leaf : leaves) {
                // Only leaves with unsound cells get an entry; CopyPageRows takes a leaf without
                // one as having none.
                if (QList<int> cells = DamagedLeaf::unsoundCells(reader, leaf, m_expected.at(t));
                    !cells.isEmpty())
                    table.unsound.insert(leaf, std::move(cells));
            }
        }
    }
}

QSet<qint64> PageSalvage::keysWithACopiedPage(qsizetype t) const
{
    QSet<qint64> keys;
    const FoundTable &found = m_tables.at(t);
    for (const QList<quint32> *leaves : {&found.leaves, &found.strays}) {
        for (const quint32 leaf : *leaves) {
            const QList<int> cells = m_map.overflow().cellsWithACopiedPage(leaf);
            if (cells.isEmpty())
                continue;
            const QList<std::optional<qint64>> held = m_reader.leafKeys(leaf);
            for (const int cell : cells) {
                // A cell number past the end of the keys gives an empty value, as an unreadable
                // key does, and both are passed over.
                if (const std::optional<qint64> key = held.value(cell))
                    keys.insert(*key);
            }
        }
    }
    return keys;
}

bool PageSalvage::takesWholeTree(const FoundTable &table,
                                 const QList<PageTrees::Tree> &strayTrees) const
{
    if (table.strays.isEmpty())
        return false;
    const QSet<quint32> leaves(table.strays.cbegin(), table.strays.cend());
    const auto tree =
        std::find_if(strayTrees.cbegin(), strayTrees.cend(), [&table](const PageTrees::Tree &tree) {
            return tree.leaves.contains(table.strays.first());
        });
    // The two sets must be equal: strays 7 and 9 from a tree with leaves 7, 9 and 12 fail, and so
    // do strays taken from two trees. A parent above the first page would make this tree only a
    // part of a larger one.
    if (tree == strayTrees.cend() ||
        QSet<quint32>(tree->leaves.cbegin(), tree->leaves.cend()) != leaves ||
        m_map.hasParent(tree->firstPage) || m_map.holdsLostPages())
        return false;
    // Every page its interior pages lead to is there.
    const QSet<quint32> pages(tree->pages.cbegin(), tree->pages.cend());
    return std::all_of(tree->pages.cbegin(), tree->pages.cend(), [&](quint32 page) {
        const PageReader::Page *p = m_map.tablePage(page);
        return p && std::all_of(p->children.cbegin(), p->children.cend(),
                                [&pages](quint32 child) { return pages.contains(child); });
    });
}

FoundTable PageSalvage::withLeavesOf(qsizetype t, const QSet<qint64> &missing) const
{
    // A copy is extended, so the salvage's own result stays as it was.
    FoundTable found = m_tables.at(t);
    addStrays(found, t, missing, m_unplaced);
    return found;
}

FoundTable PageSalvage::leavesOfOthers(qsizetype t, const QSet<qint64> &missing,
                                       const QList<quint32> &leaves) const
{
    // Starts empty, so that the table's own leaves are not given again.
    FoundTable found;
    addStrays(found, t, missing, leaves);
    return found;
}

void PageSalvage::addStrays(FoundTable &found, qsizetype t, const QSet<qint64> &missing,
                            const QList<quint32> &leaves) const
{
    if (missing.isEmpty() || m_expected.at(t).fields.isEmpty())
        return;
    for (const quint32 leaf : leaves) {
        const QList<std::optional<qint64>> keys = m_reader.leafKeys(leaf);
        // One missing key is enough to take the whole leaf. With 12 missing and a leaf holding 10,
        // 12 and 15, the leaf is added, but CopyPageRows passes over 10 and 15 unless strayKeys
        // names them.
        if (std::none_of(keys.cbegin(), keys.cend(), [&missing](const std::optional<qint64> &key) {
                return key && missing.contains(*key);
            }))
            continue;
        found.strays.append(leaf);
        if (QList<int> cells = DamagedLeaf::unsoundCells(m_reader, leaf, m_expected.at(t));
            !cells.isEmpty())
            found.unsound.insert(leaf, std::move(cells));
    }
    // United with the keys already there, which the table's earlier strays still need.
    found.strayKeys.unite(missing);
}

void PageSalvage::placeDefined(const QString &name, const QList<quint32> &leaves,
                               const QList<KeyRange> &gaps)
{
    // The stored next numbers are read with the trees.
    if (name.compare(SequenceTable, Qt::CaseInsensitive) == 0)
        return;
    if (name == PasswordTable) {
        // A hash always lies whole in its leaf: the rows are read as far as
        // their pages hold them, so that a copy of another table's leaf here
        // takes no overflow page from the row it belongs to.
        for (const quint32 leaf : leaves) {
            for (const auto &row : m_reader.leafShapes(leaf)) {
                // The first row that has the shape of a password row gives the hash; later ones
                // are ignored.
                if (row && RowShapes::isPasswordRow(row->second) && !m_passwordHash)
                    m_passwordHash = RowShapes::text(row->second.at(0));
            }
        }
        return;
    }
    const int t = RowShapes::tableIndex(m_expected, name);
    if (t < 0) { // a table the program does not know
        qint64 readable = 0;
        const qint64 unreadable = ForEachLeafRow(
            m_reader, leaves, [&readable](qint64, const PageReader::Row &) { ++readable; });
        // Unreadable rows count as well: three that read and one that does not add four.
        m_unidentified += readable + unreadable;
        return;
    }
    // Appended, so that two definitions leading to the same expected table both give their leaves
    // and gaps; the constructor merges the gaps once all definitions are in.
    m_tables[t].leaves.append(leaves);
    m_tables[t].gaps.append(gaps);
}
