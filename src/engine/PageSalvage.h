#pragma once

#include "engine/PageReader.h"
#include "engine/TableDef.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// Finds, in a file whose table definitions SQLite can no longer read, the
// pages of each table the file is expected to hold. Table pages are grouped
// into trees by their interior pages; a tree is told by the definitions that
// can still be read (the catalogue's surviving rows, which give each table's
// first page), or else by the shape of its rows: a tree whose rows fit exactly
// one expected table, column for column (count, and numbers never in a text
// column, the key never stored in the row), is that table's; where several
// fit, the one table whose number columns hold only numbers. A tree that
// fits none, or more than one, is not saved, and its rows are counted.
class PageSalvage
{
public:
    struct Table
    {
        QList<quint32> leaves; // the leaf pages of its rows
        // Whether these are all its pages: its tree was found from its first
        // page, and every page of it is there.
        bool whole = false;
        std::optional<qint64> sequence; // its stored next number, where read
    };

    PageSalvage(PageReader &reader, const QList<TableDef> &expected);

    // In the order of the expected tables.
    const QList<Table> &tables() const { return m_tables; }
    // Rows found that could not be told to be any expected table's.
    qint64 unidentifiedRows() const { return m_unidentified; }
    // The stored hash of the database password, where it was found.
    const std::optional<QString> &passwordHash() const { return m_passwordHash; }

    // Whether a row fits a table: as many values as columns (fewer where
    // `shortRows`: a row written before columns were added), the key not
    // stored, and no number in a text column; where `strictly`, also no text
    // or bytes in a number column (other than a date).
    static bool fits(const PageReader::Row &row, const TableDef &table, bool shortRows,
                     bool strictly);

private:
    struct Tree
    {
        QList<quint32> leaves;
        bool whole = true;
    };

    void readTrees();
    void readCatalogue();
    // Gives the tree to the table it is, or counts its rows as not told.
    void place(quint32 firstPage, const Tree &tree);
    // Calls `each` with every row of the tree that reads; returns how many
    // rows do not.
    template <typename Each> qint64 forEachRow(const Tree &tree, Each each);
    int expectedIndex(const QString &name) const;

    PageReader &m_reader;
    const QList<TableDef> &m_expected;
    QList<Table> m_tables;
    QHash<quint32, Tree> m_trees;             // by first page
    QHash<quint32, QString> m_catalogueNames; // first page to table name
    qint64 m_unidentified = 0;
    std::optional<QString> m_passwordHash;
};
