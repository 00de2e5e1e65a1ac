#pragma once

#include "engine/TableDef.h"
#include "repair/FoundTable.h"
#include "repair/PageMap.h"
#include "repair/PageReader.h"
#include "repair/PageTrees.h"
#include "repair/RepairReport.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// Finds, in a damaged file, the pages of each table the file is expected to
// hold, reading the pages without SQLite into one map of them (PageMap): the
// trees every table definition that can still be read leads to (PageTrees),
// the parts of them that are lost noted as ranges of keys, and then the table
// pages no tree takes, placed by what their rows tell (StrayPlacement). The
// rows of the tables' own trees are read before any stray row, so that a
// stale copy of a cell never takes the overflow pages of a live row.
class PageSalvage
{
public:
    PageSalvage(PageReader &reader, const QList<TableDef> &expected);

    // In the order of the expected tables.
    const QList<FoundTable> &tables() const { return m_tables; }
    // Rows found that could not be told to be any expected table's.
    qint64 unidentifiedRows() const { return m_unidentified; }
    // Rows that fit several tables alike, not counted among those above.
    const QList<UndecidedRows> &undecided() const { return m_undecided; }
    // The stored hash of the database password, where it was found whole.
    const std::optional<QString> &passwordHash() const { return m_passwordHash; }
    // The map of the file's pages it read them by.
    PageMap &map() { return m_map; }
    // The keys of the rows of table `t` whose overflow chains hold a page the
    // same, byte for byte, as a page of another row's chain (a page copied
    // over another): which of the two is the copy is not told.
    QSet<qint64> keysWithACopiedPage(qsizetype t) const;
    // What the pages hold of the expected table `t`, with the leaves no tree
    // leads to and no table took that hold rows under the keys `missing`
    // (rows its indexes list that its tree, reading whole, lacks: the pages
    // above those leaves were moved or lost), taken for those keys alone.
    FoundTable withLeavesOf(qsizetype t, const QSet<qint64> &missing) const;
    // The leaves of `leaves` (those other tables' trees reached and left out
    // as not theirs) that hold rows of table `t` under the keys `missing`,
    // taken for those keys alone.
    FoundTable leavesOfOthers(qsizetype t, const QSet<qint64> &missing,
                              const QList<quint32> &leaves) const;

private:
    // Adds to `found` (table `t`) those of `leaves` that hold rows under the
    // keys `missing`, taken for those keys alone.
    void addStrays(FoundTable &found, qsizetype t, const QSet<qint64> &missing,
                   const QList<quint32> &leaves) const;
    // Takes what a table's own tree holds: its leaves and lost keys, or the
    // password hash it stores.
    void placeDefined(const QString &name, const QList<quint32> &leaves,
                      const QList<KeyRange> &gaps);
    // Whether the rows a table whose definition is lost took from the stray
    // trees are all it held: they are those of one whole tree that no page
    // leads to, in a file that lost no page (a damaged definition alone).
    bool takesWholeTree(const FoundTable &table, const QList<PageTrees::Tree> &strayTrees) const;

    PageReader &m_reader;
    const QList<TableDef> &m_expected;
    PageMap m_map;
    QList<FoundTable> m_tables;
    qint64 m_unidentified = 0;
    QList<UndecidedRows> m_undecided;
    std::optional<QString> m_passwordHash;
    QList<quint32> m_unplaced; // stray leaves no table took
};
