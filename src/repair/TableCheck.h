#pragma once

#include "repair/FoundTable.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class PageMap;
class PageReader;
class WholeFileCheck;
struct TableDef;
struct sqlite3;

// What the check of the whole file and the file's pages tell of one table of
// a damaged file: the rows whose cells are damaged, the rows that lie on
// suspect pages, and the indexes that may be trusted.
//
// A table is sound where its tree passes the check, none of its pages is
// named by a message on another tree or suspect in the map of the file's
// pages (PageMap), another definition does not name its first page, and every
// row of it decodes whole (its values' types add up to its payload). The rows
// of a sound table are its own as they read. A page of the tree that the
// check names (by a cell or as a whole, or as a page two trees or chains lead
// to), or that the map finds suspect, is suspect, and so is every leaf
// beneath it: its rows are kept only where the sound indexes list them with
// their values. A row whose overflow chain leads to a page the map gives
// another row's chain, or neither, is damaged. Without the file's pages,
// every row of a table that is not sound is suspect.
class TableCheck
{
public:
    // The file's pages, where they read, and their map.
    struct Pages
    {
        PageReader *reader = nullptr;
        PageMap *map = nullptr;
    };
    // `definition`, where given, tells the rows of the table from another's.
    TableCheck(sqlite3 *from, const QString &table, const WholeFileCheck &check, const Pages &pages,
               const TableDef *definition = nullptr);

    bool sound() const { return m_sound; }
    // Another definition names the table's first page: its tree is neither's
    // as SQLite reads it.
    bool sharesFirstPage() const { return m_shared; }
    // The keys of rows whose cells are damaged.
    const QSet<qint64> &damaged() const { return m_damaged; }
    // The keys of rows one of whose overflow pages is the same as a page of
    // another row's chain: a page copied over another, whose copy not told.
    const QSet<qint64> &pageCopied() const { return m_pageCopied; }
    // Whether the row under a key lies on a suspect page, or on no page of
    // the tree known.
    bool suspect(qint64 key) const;
    // The keys two readable cells of one suspect leaf hold: a look-up of such
    // a key finds one of them, either.
    const QSet<qint64> &heldTwice() const { return m_heldTwice; }
    // Whether the row under a key lies on a leaf where no readable cell holds
    // it: its cell is lost, and what SQLite reads for it is not the row.
    bool cellLost(qint64 key) const;
    // The stretches of keys, in order, whose rows are read one at a time, each
    // looked at as it reads: those of damaged cells, of suspect leaves and of
    // leaves a cell of which is lost. The rest read in bulk.
    QList<KeyRange> readOneByOne() const;
    // The table's indexes that hold every row (no partial ones).
    const QStringList &indexes() const { return m_indexes; }
    // Of those, the ones the check finds whole, whose first page is theirs alone.
    const QStringList &soundIndexes() const { return m_soundIndexes; }
    // The others whose first page is theirs alone: their own pages are
    // damaged, and only what of them reads may be compared.
    const QStringList &damagedIndexes() const { return m_damagedIndexes; }
    // Of the keys `otherwise` (rows a sound index lists with other values, or
    // not at all), the leaves of the tree most of whose rows are among them,
    // with the keys of every row on them: leaves of another table's, its
    // tree's pages moved.
    struct OtherLeaves
    {
        QList<quint32> pages;
        QSet<qint64> keys;
    };
    OtherLeaves leavesListedOtherwise(const QSet<qint64> &otherwise) const;
    // The leaves of the tree that hold any of `keys`.
    QList<quint32> leavesHolding(const QSet<qint64> &keys) const;
    // Whether the check compared the rows with every index and found them to
    // agree: nothing is left to compare.
    bool indexesAgree() const { return m_indexesAgree; }

    // What the map of the file's pages tells beyond the check. The table's
    // tree leads to pages not its own: its rows come from the pages alone, as
    // for a shared first page.
    void readFromPagesAlone();
    // The keys of rows on the table's damaged leaves (a torn page), not to be
    // trusted: not copied, and counted as lost.
    void leaveOut(const QSet<qint64> &keys);

private:
    // Takes the table's tree from the map of the file's pages: its pages,
    // each leaf with the interior pages above it, and those that are suspect.
    void readMap(const QHash<QString, quint32> &firstPages);
    // Reads the check's messages on the table, its tree and its indexes;
    // takes out of `indexRoots` the indexes whose pages are damaged.
    void read(sqlite3 *from, const WholeFileCheck &check, QHash<quint32, QString> &indexRoots);
    // The pages of an index as SQLite reads them; none where they do not all read.
    static QList<quint32> pagesOf(sqlite3 *from, const QString &index);
    // Reads the rows of the leaves: a row that does not decode whole, or
    // does not fit the table's definition, is damaged.
    void decodeLeaves();
    // The keys of the rows of `leaves` that do not decode whole or fit.
    QSet<qint64> damagedOn(PageReader &reader, const QList<quint32> &leaves) const;
    // A cell of a leaf named as leading to a page another chain or tree
    // leads to as well.
    void sharedChain(quint32 leaf, int cell, quint32 shared);
    // The rows whose chains lead to pages not theirs, and those whose chains
    // hold a page the same as another chain's, as the map tells.
    void chainsLost();
    // The keys the readable cells of a leaf hold.
    const QSet<qint64> &keysHeld(quint32 leaf) const;
    // Whether a readable cell of the leaf the tree places the key on holds it.
    bool heldByTree(qint64 key) const;
    // The keys a leaf holds by the bounds the pages above it give.
    KeyRange keysOf(quint32 leaf) const;
    // The first page of each object of the file, by name.
    static QHash<QString, quint32> firstPages(sqlite3 *from);

    const QString m_table;
    PageReader *m_pages;
    PageMap *m_map;
    const TableDef *m_definition;
    bool m_integerKey = false; // a column of its own holds the key
    quint32 m_root = 0;        // the tree's first page; 0 where its definition does not tell
    QStringList m_indexes;
    QStringList m_soundIndexes;
    QStringList m_damagedIndexes;
    QSet<qint64> m_damaged;
    QSet<qint64> m_pageCopied;
    bool m_shared = false;
    bool m_sound = false;
    bool m_indexesAgree = false;
    bool m_walked = false;            // the map holds the tree walked from its first page
    QSet<quint32> m_treePages;        // interior and leaf pages of the tree
    QHash<quint32, quint32> m_parent; // each page of the tree below its first, with its parent
    QList<quint32> m_leaves;
    QSet<quint32> m_suspectPages;
    QSet<qint64> m_suspectKeys; // the keys of the rows on suspect leaves
    QSet<qint64> m_heldTwice;   // of those, the keys two cells of one leaf hold
    // The suspect leaves a cell of which does not read, with the keys they hold.
    QHash<quint32, KeyRange> m_lostCells;
    mutable QHash<quint32, QSet<qint64>> m_leafKeys; // the keys read of leaves, by page
};
