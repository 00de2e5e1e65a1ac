#pragma once

#include "engine/FoundTable.h"
#include "engine/PageReader.h"
#include "engine/TableDef.h"

#include <QHash>
#include <QList>
#include <QSet>

// One map of a damaged file's pages, read once and shared by both ways of
// repairing: each page's type (a page whose type byte alone is damaged is
// taken as the table leaf its cells show), the trees that reach it, walked
// down from the first pages the definitions name, and the rows whose
// overflow chains lead through it.
//
// A page of a tree is suspect where it is no b-tree page, its keys lie
// outside the bounds its parent gives it, it lies at another depth than the
// tree's first leaf, or it is reached twice: by two trees, from two pages of
// one tree (both of those then suspect), by a tree and a chain, or by a tree
// and the free list.
//
// A page two chains lead to belongs to the chain whose length fits its row;
// where both fit, to the one whose row, read with it, fits: a definition
// whose statement parses, or a row that fits one of the expected tables;
// where that tells neither, or both, it is neither's. Copies of one cell are
// one row: the page is left to the one read first. A definition whose
// statement no longer parses, but would with the pages of another row's chain
// of its length, was given that row's pages: the pages are the definition's,
// and the other row is not read. The reader is told all this before any row
// is read, so that a row never takes another's bytes, whichever is read
// first.
class PageMap
{
public:
    struct Tree
    {
        QList<quint32> pages;            // the first page first
        QList<quint32> leaves;           // in key order
        QHash<quint32, quint32> parents; // each page below the first, with its parent
    };

    PageMap(PageReader &reader, const QList<TableDef> &expected);

    // The page as a table's b-tree page, without its cells and keys; none
    // where it is not one.
    const PageReader::Page *tablePage(quint32 number) const;
    // The numbers of the table pages, in order.
    QList<quint32> tablePages() const;

    // Walks the trees from these first pages, those not walked yet.
    void walk(const QList<quint32> &firstPages);
    // The tree walked from a first page; walked now where it was not yet.
    const Tree &tree(quint32 firstPage);
    bool suspect(quint32 page) const { return m_suspect.contains(page); }

    // The cells of a leaf whose chains lead to a page that is not theirs:
    // another chain's, or a page two chains fit alike. Their rows do not read.
    QList<int> cellsLosingChains(quint32 leaf) const { return m_losing.value(leaf); }
    // How many chains lead to an overflow page (those that run into a chain
    // read before, at the page where they do).
    qsizetype chainsThrough(quint32 page) const { return m_chainsThrough.value(page).size(); }

    // The keys each child of an interior page holds, within the bounds
    // `keys` its parent gives it: child i the keys above the last key known
    // before it, up to the first key known from it on.
    static QList<KeyRange> childKeys(const PageReader::Page &interior, const KeyRange &keys);

private:
    void readPages();
    void readChain(quint64 cell, const PageReader::ChainStart &start);
    // The pages of a cell's chain, in order, those of the chain it runs into included.
    QList<quint32> pagesOf(quint64 cell) const;
    // Whether a page whose type byte tells no table page holds a table
    // leaf's cells all the same: each reads whole, their keys ascend, and
    // every row fits one table (or the catalogue).
    bool leafByItsCells(quint32 number) const;
    // Gives each overflow page two chains lead to the chain that fits it,
    // and a definition's pages read by another row back to it.
    void assignChains();
    // Whether the cells are copies of one, as a page copied over another
    // leaves them: one row, whichever is read.
    bool copiesOfOneCell(const QList<quint64> &cells) const;
    // Of the cells whose chains lead to a page, the one it belongs to.
    std::optional<quint64> ownerOf(const QList<quint64> &cells) const;
    // The cells whose chains hold the pages a definition's statement lacks.
    QHash<quint64, quint64> definitionsBytesElsewhere() const;
    // Whether the row of a cell, read with these overflow pages, fits.
    bool rowFits(quint64 cell, const QList<quint32> &overflow) const;
    Tree walkFrom(quint32 firstPage);
    bool withinKeys(quint32 number, const PageReader::Page &page, const KeyRange &keys) const;

    PageReader &m_reader;
    const QList<TableDef> &m_expected;
    QHash<quint32, PageReader::Page> m_pages; // the table and index pages, without their cells
    // The overflow chain of a leaf's cell: the pages it reached first, the
    // page where it runs into a chain read before, its length from its first
    // page to its end, whether it ends, and whether that length fits its row.
    struct Chain
    {
        QList<quint32> pages;
        quint32 joins = 0;
        qint64 length = 0;
        bool ends = false;
        bool fits = false;
    };
    QHash<quint64, Chain> m_chains; // of each cell whose row overflows
    // By overflow page: the cell whose chain reached it first, and its place there.
    QHash<quint32, std::pair<quint64, qsizetype>> m_firstReach;
    QHash<quint32, QList<quint64>> m_chainsThrough; // by overflow page: the cells leading to it
    QHash<quint32, QList<int>> m_losing;      // by leaf
    QHash<quint32, Tree> m_trees;             // by first page
    QHash<quint32, quint32> m_reachedBy;      // the first tree that reached each page
    QSet<quint32> m_suspect;
};
