#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <utility>

// A light map of a sound file's pages, for the tests that choose where to
// damage it: which tree each page belongs to and what kind of page it is
// (read through SQLite's dbstat table), and the cells of a b-tree page (read
// from its bytes).
class FilePages
{
public:
    enum class Part {
        CatalogueInterior,
        CatalogueLeaf,
        TableInterior,
        TableLeaf,
        IndexInterior,
        IndexLeaf,
        Overflow,
        Free
    };
    static QString nameOf(Part part);
    static QList<Part> allParts();

    struct Page
    {
        Part part = Part::Free;
        QString tree;  // the table's or index's name; empty for a free page
        QString table; // the table the tree holds rows of (an index's table)
    };

    // One cell of a b-tree page, by offsets into the file's bytes.
    struct Cell
    {
        qsizetype at = 0;        // the cell itself
        qsizetype pointerAt = 0; // its pointer in the page's cell pointer array
        qint64 key = 0;          // a table's row key
        qsizetype recordAt = -1; // the record (its header first); -1 on a table's interior page
        qsizetype localEnd = -1; // the end of the record's part on the page
        qsizetype overflowAt = -1; // the first overflow page's number; -1 where none
        // The record's fields that lie on the page: where each begins and its type.
        QList<std::pair<qsizetype, quint64>> fields;
        qsizetype headerEnd = -1; // the end of the record's header
    };

    // Reads a sound, closed file.
    explicit FilePages(const QString &path);

    int pageSize() const { return m_pageSize; }
    int count() const { return m_count; }
    Page page(int number) const { return m_pages.value(number); }
    // The pages of one kind, in page order.
    QList<int> pagesOf(Part part) const;
    // The cells of a b-tree page of the file's bytes, in pointer order.
    QList<Cell> cellsOf(const QByteArray &file, int page) const;
    // The pages of each overflow chain, by the chain's first page.
    QHash<int, QList<int>> chains(const QByteArray &file) const;

    // Reads a SQLite varint at `at`, moving `at` past it.
    static quint64 varint(const QByteArray &file, qsizetype &at);
    // The size of a record field of SQLite's serial type.
    static qsizetype fieldSize(quint64 serialType);

private:
    int m_pageSize = 0;
    int m_usable = 0; // the page size less the bytes reserved at each page's end
    int m_count = 0;
    QHash<int, Page> m_pages;
};
