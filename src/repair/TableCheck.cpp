#include "repair/TableCheck.h"

#include "common/NumberedError.h"
#include "engine/ColumnType.h"
#include "engine/RawConnection.h"
#include "engine/SqliteStatement.h"
#include "engine/WorkApart.h"
#include "repair/PageMap.h"
#include "repair/PageReader.h"
#include "repair/RowShapes.h"
#include "repair/WholeFileCheck.h"

#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <future>
#include <optional>
#include <vector>

namespace {

const QString Source = QStringLiteral("DBEngine.RepairDatabase");
// Leaves a table has before they are decoded in parts side by side, and the
// parts at most.
constexpr qsizetype LeavesApart = 4096;
constexpr int MostParts = 4;

} // namespace

TableCheck::TableCheck(sqlite3 *from, const QString &table, const WholeFileCheck &check,
                       const Pages &pages, const TableDef *definition)
    : m_table(table), m_pages(pages.map ? pages.reader : nullptr),
      m_map(pages.reader ? pages.map : nullptr), m_definition(definition)
{
    const QHash<QString, quint32> first = firstPages(from);
    QHash<quint32, int> named; // how many definitions name each first page
    for (const quint32 page : first)
        ++named[page];
    m_root = first.value(table);
    m_shared = m_root != 0 && named.value(m_root) > 1;
    QHash<quint32, QString> indexRoots;
    try {
        SqliteStatement list(from,
                             QStringLiteral("PRAGMA index_list(") + ColumnType::quoted(table) +
                                 QLatin1Char(')'),
                             Source);
        while (list.step()) {
            if (list.value(4).toInt() != 0) // a partial index holds only some rows
                continue;
            const QString index = list.value(1).toString();
            m_indexes.append(index);
            const quint32 indexRoot = first.value(index);
            // An index SQLite makes for a key of the table has its own first page too.
            if (indexRoot != 0 && named.value(indexRoot) == 1)
                indexRoots.insert(indexRoot, index);
        }
    } catch (const NumberedError &) {
    }
    if (m_pages && m_root != 0)
        readMap(first);
    try {
        m_integerKey = RawConnection::scalar(from,
                                             QStringLiteral("SELECT count(*) FROM "
                                                            "pragma_table_info(?) WHERE pk > 0 "
                                                            "AND upper(type) = 'INTEGER'"),
                                             Source, {table})
                           .toLongLong() == 1;
    } catch (const NumberedError &) {
    }
    const QList<QString> ownRoots = indexRoots.values();
    read(from, check, indexRoots);
    for (const QString &index : std::as_const(m_indexes)) {
        if (std::find(indexRoots.cbegin(), indexRoots.cend(), index) != indexRoots.cend())
            m_soundIndexes.append(index);
        else if (ownRoots.contains(index))
            m_damagedIndexes.append(index);
    }
    m_indexesAgree = m_indexesAgree && m_soundIndexes.size() == m_indexes.size();
}

QHash<QString, quint32> TableCheck::firstPages(sqlite3 *from)
{
    QHash<QString, quint32> pages;
    try {
        SqliteStatement st(from, QStringLiteral("SELECT name, rootpage FROM sqlite_master"),
                           Source);
        while (st.step())
            pages.insert(st.value(0).toString(), quint32(st.value(1).toLongLong()));
    } catch (const NumberedError &) {
    }
    return pages;
}

QList<quint32> TableCheck::pagesOf(sqlite3 *from, const QString &index)
{
    QList<quint32> pages;
    try {
        SqliteStatement st(from, QStringLiteral("SELECT pageno FROM dbstat WHERE name = ?"),
                           Source);
        st.bind({index});
        while (st.step())
            pages.append(quint32(st.integer(0)));
    } catch (const NumberedError &) {
        pages.clear(); // its pages do not all read
    }
    return pages;
}

void TableCheck::readMap(const QHash<QString, quint32> &firstPages)
{
    // Every tree the definitions name, so that a page two of them reach is
    // known before any is read.
    m_map->walk(firstPages.values());
    const PageMap::Tree &tree = m_map->tree(m_root);
    m_treePages = QSet<quint32>(tree.pages.cbegin(), tree.pages.cend());
    m_parent = tree.parents;
    m_leaves = tree.leaves;
    for (const quint32 page : tree.pages) {
        if (m_map->suspect(page))
            m_suspectPages.insert(page);
    }
    m_walked = true;
}

void TableCheck::read(sqlite3 *from, const WholeFileCheck &check,
                      QHash<quint32, QString> &indexRoots)
{
    bool named = false;      // a message names the table, its tree or a row of it
    bool onTree = false;     // a message on the table's own tree
    QSet<quint32> elsewhere; // pages of cells named on trees the message does not tell
    m_indexesAgree = check.complete();
    for (const WholeFileCheck::Message &m : check.messages()) {
        const quint32 first = m.pages.value(0);
        // A message names its tree by its first page, or (as this version of
        // SQLite does for a cell) by its page alone.
        if ((m.tree && *m.tree == m_root) || (!m.tree && m.cell && m_treePages.contains(first))) {
            named = onTree = true;
            const quint32 page = first;
            // A key out of order is not the row's own damage: the row under
            // a key that two cells hold may be whole; its page is suspect.
            const bool onRow = m.cell && !m.text.contains(QLatin1String(": Rowid "));
            const bool onLeaf = onRow && m_pages && m_treePages.contains(page) &&
                                m_pages->parse(page).kind == PageReader::PageKind::TableLeaf;
            // A page two chains lead to is named on the cell checked second,
            // which may be the row it belongs to.
            static const QRegularExpression twice(QStringLiteral("2nd reference to page (\\d+)"));
            const QRegularExpressionMatch shared = twice.match(m.text);
            const std::optional<qint64> key =
                onLeaf ? m_pages->leafKeys(page).value(*m.cell) : std::nullopt;
            if (onLeaf && shared.hasMatch())
                sharedChain(page, *m.cell, shared.captured(1).toUInt());
            else if (key)
                m_damaged.insert(*key);
            else
                m_suspectPages.insert(page);
            for (qsizetype i = 1; i < m.pages.size(); ++i)
                m_suspectPages.insert(m.pages.at(i));
            continue;
        }
        if (m.tree && indexRoots.contains(*m.tree)) {
            indexRoots.remove(*m.tree); // the index's own pages are damaged
            m_indexesAgree = false;
            continue;
        }
        if (m_indexes.contains(m.index) || m.table == m_table) {
            named = true; // a row and an index disagree, or a value breaks the definition
            m_indexesAgree = false;
            continue;
        }
        // A cell on another tree, or a page not the table's named alone (its
        // free space, as this version of SQLite names it without its tree):
        // perhaps an index's.
        if (!m.tree && first != 0 && (m.cell || !m_treePages.contains(first)))
            elsewhere.insert(first);
        // A page of the tree that another tree's message names (two trees
        // lead to it), or a message on the page alone (its free space).
        for (qsizetype i = m.tree ? 1 : 0; i < m.pages.size(); ++i) {
            if (m_treePages.contains(m.pages.at(i))) {
                named = true;
                m_suspectPages.insert(m.pages.at(i));
            }
        }
    }
    // Where a cell is named on a tree not told, the indexes' own pages are
    // listed to tell whether it is on one of them.
    for (auto index = indexRoots.begin(); !elsewhere.isEmpty() && index != indexRoots.end();) {
        const QList<quint32> pages = pagesOf(from, index.value());
        const bool damaged = pages.isEmpty() ||
                             std::any_of(pages.cbegin(), pages.cend(), [&elsewhere](quint32 page) {
                                 return elsewhere.contains(page);
                             });
        if (damaged) {
            index = indexRoots.erase(index);
            m_indexesAgree = false;
        } else {
            ++index;
        }
    }
    // The rows of a table keyed by SQLite alone are told from another's by
    // their values only: those are read always (such tables are small).
    if (m_pages && m_walked && (named || !check.complete() || (m_definition && !m_integerKey)))
        decodeLeaves();
    if (m_walked)
        chainsLost();
    const bool checked = m_pages ? m_walked : check.complete();
    m_sound = !m_shared && !onTree && checked && m_suspectPages.isEmpty() && m_damaged.isEmpty();
    if (m_sound || !m_pages)
        return;
    // The rows on suspect leaves, and on the leaves beneath a suspect page.
    for (const quint32 leaf : std::as_const(m_leaves)) {
        bool beneath = false;
        for (quint32 page = leaf; !beneath; page = m_parent.value(page)) {
            beneath = m_suspectPages.contains(page);
            if (!m_parent.contains(page))
                break;
        }
        if (!beneath)
            continue;
        bool lost = false;
        QSet<qint64> held;
        for (const std::optional<qint64> &key : m_pages->leafKeys(leaf)) {
            if (!key) {
                lost = true;
                continue;
            }
            m_suspectKeys.insert(*key);
            if (held.contains(*key))
                m_heldTwice.insert(*key);
            held.insert(*key);
        }
        if (lost)
            m_lostCells.insert(leaf, keysOf(leaf));
    }
}

const QSet<qint64> &TableCheck::keysHeld(quint32 leaf) const
{
    auto held = m_leafKeys.constFind(leaf);
    if (held == m_leafKeys.cend()) {
        QSet<qint64> keys;
        for (const std::optional<qint64> &key : m_pages->leafKeys(leaf)) {
            if (key)
                keys.insert(*key);
        }
        held = m_leafKeys.insert(leaf, keys);
    }
    return *held;
}

bool TableCheck::heldByTree(qint64 key) const
{
    // Down from the first page by the keys of the interior pages: a child
    // holds the keys up to its own, the last child the rest.
    quint32 page = m_root;
    for (qsizetype depth = 0; depth < m_treePages.size(); ++depth) {
        const PageReader::Page *p = m_map->tablePage(page);
        if (!p || !m_treePages.contains(page))
            return false;
        if (p->kind == PageReader::PageKind::TableLeaf)
            return keysHeld(page).contains(key);
        const PageReader::Page interior = m_pages->parse(page); // with its keys
        if (interior.children.isEmpty() || interior.keys.size() + 1 != interior.children.size())
            return false;
        qsizetype child = 0;
        while (child < interior.keys.size()) {
            const std::optional<qint64> &highest = interior.keys.at(child);
            if (!highest)
                return false; // the bounds are lost with the cell
            if (key <= *highest)
                break;
            ++child;
        }
        page = interior.children.at(child);
    }
    return false;
}

KeyRange TableCheck::keysOf(quint32 leaf) const
{
    // The bounds the pages above give it; where a bound's cell is lost, the
    // leaf's own lowest or highest key that reads.
    KeyRange range{KeyRange::Lowest, KeyRange::Highest};
    bool lowKnown = false;
    bool highKnown = false;
    for (quint32 child = leaf; m_parent.contains(child) && !(lowKnown && highKnown);
         child = m_parent.value(child)) {
        const PageReader::Page parent = m_pages->parse(m_parent.value(child));
        const qsizetype at = parent.children.indexOf(child);
        if (at < 0 || parent.keys.size() + 1 != parent.children.size())
            break;
        if (!highKnown && at < parent.keys.size()) {
            if (!parent.keys.at(at))
                break;
            range.last = *parent.keys.at(at);
            highKnown = true;
        }
        if (!lowKnown && at > 0) {
            if (!parent.keys.at(at - 1))
                break;
            range.first = KeyRange::after(*parent.keys.at(at - 1));
            lowKnown = true;
        }
    }
    // A leaf that is the tree's only page holds every key.
    const QSet<qint64> &held = keysHeld(leaf);
    if (held.isEmpty() || !m_parent.contains(leaf))
        return range;
    const auto [lowest, highest] = std::minmax_element(held.cbegin(), held.cend());
    if (!lowKnown)
        range.first = *lowest;
    if (!highKnown)
        range.last = *highest;
    return range;
}

bool TableCheck::cellLost(qint64 key) const
{
    for (auto leaf = m_lostCells.cbegin(); leaf != m_lostCells.cend(); ++leaf) {
        if (key >= leaf->first && key <= leaf->last && !keysHeld(leaf.key()).contains(key))
            return true;
    }
    return false;
}

void TableCheck::decodeLeaves()
{
    // A large table's leaves are read in parts side by side, each by a reader
    // of its own; the caller's reader reads the first part, giving the
    // progress again as it reads.
    const qsizetype parts =
        m_leaves.size() < LeavesApart ? 1 : std::clamp(QThread::idealThreadCount(), 1, MostParts);
    const qsizetype each = (m_leaves.size() + parts - 1) / parts;
    std::vector<std::future<std::optional<QSet<qint64>>>> apart;
    for (qsizetype part = 1; part < parts; ++part) {
        apart.push_back(StartWorkApart([this, leaves = m_leaves.mid(part * each, each),
                                        path = m_pages->path()]() -> std::optional<QSet<qint64>> {
            PageReader reader;
            if (!reader.open(path))
                return std::nullopt;
            return damagedOn(reader, leaves);
        }));
    }
    m_damaged.unite(damagedOn(*m_pages, m_leaves.first(std::min(each, m_leaves.size()))));
    for (qsizetype part = 1; part < parts; ++part) {
        const std::optional<QSet<qint64>> damaged = apart[size_t(part - 1)].get();
        m_damaged.unite(damaged ? *damaged : damagedOn(*m_pages, m_leaves.mid(part * each, each)));
    }
}

QSet<qint64> TableCheck::damagedOn(PageReader &reader, const QList<quint32> &leaves) const
{
    // Read from the leaves alone, without taking any overflow page for a row.
    // A header whose types still add up may yet be damaged: the values then
    // no longer fit the table's columns. Rows written before columns were
    // added are short; no text may stand in a number column. A row of many
    // columns on a small page holds part of its header on its overflow pages:
    // it is read along its chain, still without taking it.
    const auto fits = [this](const PageReader::Row &row) {
        return !m_definition ||
               RowShapes::fits(row, *m_definition, {.shortRows = true, .strictly = true});
    };
    QSet<qint64> damaged;
    for (const quint32 leaf : leaves) {
        const QList<std::optional<PageReader::KeyedRow>> rows = reader.leafShapes(leaf);
        const QList<std::optional<qint64>> keys = reader.leafKeys(leaf);
        for (qsizetype cell = 0; cell < rows.size() && cell < keys.size(); ++cell) {
            if (!keys.at(cell))
                continue; // SQLite does not read it either
            bool sound = rows.at(cell) && fits(rows.at(cell)->second);
            if (!rows.at(cell)) {
                const std::optional<PageReader::Row> along =
                    reader.rowAlong(leaf, int(cell), reader.overflowChain(leaf, int(cell)).pages);
                sound = along && fits(*along);
            }
            if (!sound)
                damaged.insert(*keys.at(cell));
        }
    }
    return damaged;
}

void TableCheck::sharedChain(quint32 leaf, int cell, quint32 shared)
{
    const std::optional<qint64> key = m_pages->leafKeys(leaf).value(cell);
    if (!key || !m_pages->overflowChain(leaf, cell).pages.contains(shared)) {
        m_suspectPages.insert(leaf);
        return;
    }
    // A page two rows' chains lead to is the map's to give (chainsLost); one
    // that only this chain leads to is free, or a tree's.
    if (m_map->overflow().chainsThrough(shared) < 2)
        m_damaged.insert(*key);
}

void TableCheck::chainsLost()
{
    for (const quint32 leaf : std::as_const(m_leaves)) {
        const QList<int> cells = m_map->overflow().cellsLosing(leaf);
        const QList<int> copied = m_map->overflow().cellsWithACopiedPage(leaf);
        if (cells.isEmpty() && copied.isEmpty())
            continue;
        const QList<std::optional<qint64>> keys = m_pages->leafKeys(leaf);
        for (const int cell : cells) {
            if (const std::optional<qint64> key = keys.value(cell))
                m_damaged.insert(*key);
        }
        for (const int cell : copied) {
            if (const std::optional<qint64> key = keys.value(cell))
                m_pageCopied.insert(*key);
        }
    }
}

TableCheck::OtherLeaves TableCheck::leavesListedOtherwise(const QSet<qint64> &otherwise) const
{
    OtherLeaves others;
    if (!m_pages || !m_walked || otherwise.isEmpty())
        return others;
    for (const quint32 leaf : m_leaves) {
        const QList<std::optional<qint64>> held = m_pages->leafKeys(leaf);
        const auto listedOtherwise = std::count_if(held.cbegin(), held.cend(),
                                                   [&otherwise](const std::optional<qint64> &key) {
                                                       return key && otherwise.contains(*key);
                                                   });
        if (2 * listedOtherwise <= held.size())
            continue;
        others.pages.append(leaf);
        for (const std::optional<qint64> &key : held) {
            if (key)
                others.keys.insert(*key);
        }
    }
    return others;
}

QList<quint32> TableCheck::leavesHolding(const QSet<qint64> &keys) const
{
    QList<quint32> leaves;
    if (!m_pages || !m_walked || keys.isEmpty())
        return leaves;
    for (const quint32 leaf : m_leaves) {
        const QSet<qint64> &held = keysHeld(leaf);
        if (std::any_of(keys.cbegin(), keys.cend(),
                        [&held](qint64 key) { return held.contains(key); }))
            leaves.append(leaf);
    }
    return leaves;
}

QList<KeyRange> TableCheck::readOneByOne() const
{
    QList<KeyRange> ranges = m_lostCells.values();
    for (const QSet<qint64> *keys : {&m_damaged, &m_suspectKeys}) {
        for (const qint64 key : *keys)
            ranges.append({key, key});
    }
    return KeyRange::merged(std::move(ranges));
}

bool TableCheck::suspect(qint64 key) const
{
    if (m_sound)
        return false;
    if (!m_pages || !m_walked || m_suspectKeys.contains(key))
        return true;
    // A cell of a leaf whose place on its page is lost is read by SQLite from
    // wherever its offset leads, past the page's end included, and under any
    // key: a row under a key that no cell of the tree's leaves holds where
    // the tree places it is no row read from the pages.
    return !m_lostCells.isEmpty() && !heldByTree(key);
}

void TableCheck::readFromPagesAlone()
{
    // What the tree's walk found damaged lay on pages of another table, under
    // keys that may be this table's own.
    m_damaged.clear();
    m_pageCopied.clear();
    m_shared = true;
    m_sound = false;
    m_indexesAgree = false;
}

void TableCheck::leaveOut(const QSet<qint64> &keys)
{
    if (keys.isEmpty())
        return;
    m_damaged.unite(keys);
    m_sound = false;
    m_indexesAgree = false;
}
