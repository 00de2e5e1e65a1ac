#pragma once

#include "engine/TableDef.h"
#include "repair/PageReader.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <optional>

// The overflow chains of a damaged file's rows, each page followed once, and
// the chain a page belongs to where several lead to it.
//
// A page two chains lead to belongs to the chain whose length fits its row;
// where both fit, to the one whose row, read with it, fits: a definition
// whose statement parses, or a row that fits one of the expected tables;
// where that tells neither, or both, it is neither's. Copies of one cell are
// one row: the page is left to the one read first. A definition whose
// statement no longer parses, but would with the pages of another row's chain
// of its length, was given that row's pages (or had its own chain broken
// while another row's was led onto its pages): the pages are the
// definition's, and the other row is not read. The reader is told all this
// before any row is read, so that a row never takes another's bytes,
// whichever is read first.
class OverflowChains
{
public:
    OverflowChains(PageReader &reader, const QList<TableDef> &expected);

    // Reads the chains of a table leaf's cells.
    void read(quint32 leaf);
    // Once every leaf is read, tells the reader which chain each page that
    // several lead to belongs to.
    void assign();

    // The cells of a leaf whose chains lead to a page that is not theirs:
    // another chain's, or a page two chains fit alike. Their rows do not read.
    QList<int> cellsLosing(quint32 leaf) const { return m_losing.value(leaf); }
    // The cells of a leaf whose chains hold a page the same, byte for byte,
    // as a page of another cell's chain: a page copied over another (a
    // chain's last page copied leaves both chains whole to SQLite). Which of
    // the two is the copy is not told: their rows read, to be checked.
    QList<int> cellsWithACopiedPage(quint32 leaf) const { return m_copied.value(leaf); }
    // How many chains lead to an overflow page (those that run into a chain
    // read before, at the page where they do).
    qsizetype chainsThrough(quint32 page) const { return m_chainsThrough.value(page).size(); }

private:
    // The chain of a leaf's cell: the pages it reached first, the page where
    // it runs into a chain read before, its length from its first page to its
    // end, the length its row needs, whether it ends, and whether its length
    // fits its row.
    struct Chain
    {
        QList<quint32> pages;
        quint32 joins = 0;
        qint64 length = 0;
        qint64 needed = 0;
        bool ends = false;
        bool fits = false;
    };

    void readChain(quint64 cell, const PageReader::ChainStart &start);
    // The pages of a cell's chain, in order, those of the chain it runs into included.
    QList<quint32> pagesOf(quint64 cell) const;
    // Whether the cells are copies of one, as a page copied over another
    // leaves them: one row, whichever is read.
    bool copiesOfOneCell(const QList<quint64> &cells) const;
    // Of the cells whose chains lead to a page, the one it belongs to.
    std::optional<quint64> ownerOf(const QList<quint64> &cells) const;
    // The cells whose chains hold the pages a definition's statement lacks,
    // each with the definition's cell.
    QHash<quint64, quint64> definitionsBytesElsewhere() const;
    // The cells whose chains hold pages the same as another chain's.
    QSet<quint64> cellsWithPagesAlike() const;
    // Whether the row of a cell, read with these overflow pages, fits.
    bool rowFits(quint64 cell, const QList<quint32> &overflow) const;

    PageReader &m_reader;
    const QList<TableDef> &m_expected;
    QHash<quint64, Chain> m_chains; // of each cell whose row overflows
    // By overflow page: the cell whose chain reached it first, and its place there.
    QHash<quint32, std::pair<quint64, qsizetype>> m_firstReach;
    QHash<quint32, QList<quint64>> m_chainsThrough; // by overflow page: the cells leading to it
    QHash<quint32, QList<int>> m_losing;            // by leaf
    QHash<quint32, QList<int>> m_copied;            // by leaf
};
