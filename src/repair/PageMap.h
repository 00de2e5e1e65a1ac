#pragma once

#include "engine/TableDef.h"
#include "repair/FoundTable.h"
#include "repair/OverflowChains.h"
#include "repair/PageReader.h"
#include "repair/ShiftedPages.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <optional>

// One map of a damaged file's pages, read once and shared by both ways of
// repairing: each page's type (a page whose type byte alone is damaged is
// taken as the table leaf its cells show), the trees that reach it, walked
// down from the first pages the definitions name, and the rows whose
// overflow chains lead through it (OverflowChains, which tells the reader
// whose a page two chains lead to is before any row is read).
//
// A page of a tree is suspect where it is no b-tree page, it lies at another
// depth than the tree's first leaf, or it is reached twice: by two trees,
// from two pages of one tree (both of those then suspect), by a tree and a
// chain, or by a tree and the free list. (Keys outside the bounds a page's
// parent gives it are named by SQLite's check of the whole file, on the page
// or on the one above it that gives the bound: TableCheck reads them there.)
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
    // Whether an interior page of a table names the page as its child.
    bool hasParent(quint32 page) const;
    // Whether a page of the file whose contents are lost may have held a
    // table's pages: one that is no b-tree page, neither free nor an
    // overflow page, and that no tree walked so far reaches.
    bool holdsLostPages() const;

    // The rows' overflow chains.
    const OverflowChains &overflow() const { return *m_overflow; }

    // The keys each child of an interior page holds, within the bounds
    // `keys` its parent gives it: child i the keys above the last key known
    // before it, up to the first key known from it on.
    static QList<KeyRange> childKeys(const PageReader::Page &interior, const KeyRange &keys);

private:
    // Reads the types of the pages and the rows' chains, each page told to
    // `shifted` where one is given.
    void readPages(ShiftedPages *shifted);
    // Tells what a page holds, and where its children lie, to find a shift.
    void tellShift(ShiftedPages &shifted, quint32 number, const PageReader::Page &page) const;
    // Tells the first pages the tables' definitions name, each to hold its
    // table's rows.
    void tellFirstPages(ShiftedPages &shifted) const;
    // Whether a page whose type byte tells no table page holds a table
    // leaf's cells all the same: each reads whole, their keys ascend, and
    // every row fits one table (or the catalogue).
    bool leafByItsCells(quint32 number) const;
    Tree walkFrom(quint32 firstPage);

    PageReader &m_reader;
    const QList<TableDef> &m_expected;
    QHash<quint32, PageReader::Page> m_pages; // the table and index pages, without their cells
    std::optional<OverflowChains> m_overflow; // of the pages as last read
    QHash<quint32, Tree> m_trees;             // by first page
    QHash<quint32, quint32> m_reachedBy;      // the first tree that reached each page
    QSet<quint32> m_suspect;
};
