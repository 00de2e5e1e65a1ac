#pragma once

#include "engine/PageReader.h"
#include "engine/TableDef.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// Finds, in a damaged file, the pages of each table the file is expected to
// hold, reading the pages without SQLite. Every table definition that can
// still be read counts, wherever in the file it lies (the catalogue's tree
// from the first page, and catalogue pages no longer reached from it): a
// table's tree is walked down from the first page its definition names, and
// the parts of it that are lost are noted as ranges of keys. Table pages no
// definition leads to (their interior pages lost, or freed long ago) are
// grouped into trees by their interior pages and told by the shape of their
// rows: the one table, among those that lost part of their tree, that most of
// the rows fit column for column (count, numbers never in a text column, the
// key never stored in the row), or else the one whose number columns hold
// only numbers. Such rows fill in only keys a table's own tree has lost, so
// that an old copy of a row never wins over the row its table holds, and a
// row deleted long ago does not come back into a table whose tree is whole.
class PageSalvage
{
public:
    // The keys from `first` to `last`.
    struct KeyRange
    {
        qint64 first = 0;
        qint64 last = 0;
    };
    struct Table
    {
        QList<quint32> leaves; // the leaf pages of the tree its definition leads to
        // Leaf pages no definition leads to whose rows fit the table.
        QList<quint32> strays;
        // Keys of the parts of its tree that are lost, in order: every key
        // when its definition or first page is lost.
        QList<KeyRange> gaps;
        std::optional<qint64> sequence; // its stored next number, where read

        // Whether these are all its pages: its tree was found from its
        // definition, and every page of it is there.
        bool whole() const { return gaps.isEmpty(); }
        // Whether a row under this key may be one its tree has lost.
        bool lostKey(qint64 key) const;
    };

    PageSalvage(PageReader &reader, const QList<TableDef> &expected);

    // In the order of the expected tables.
    const QList<Table> &tables() const { return m_tables; }
    // Rows found that could not be told to be any expected table's.
    qint64 unidentifiedRows() const { return m_unidentified; }
    // The stored hash of the database password, where it was found whole.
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
        QList<quint32> pages;
        QList<quint32> leaves;
        QList<KeyRange> gaps;
    };

    void readPages();
    // The tree from a first page down, its pages taken; a page that is not a
    // table page, or is another tree's, is a gap.
    Tree walk(quint32 firstPage);
    // The table pages no tree has taken, grouped by their interior pages.
    QList<Tree> strayTrees() const;
    bool isCatalogueTree(const Tree &tree);
    void readDefinitions(const Tree &catalogue);
    void placeDefined(const QString &name, const Tree &tree);
    void placeStray(const Tree &tree);
    // Calls `each` with every row of the leaves that reads; returns how many
    // rows do not.
    template <typename Each> qint64 forEachRow(const QList<quint32> &leaves, Each each);
    int expectedIndex(const QString &name) const;

    PageReader &m_reader;
    const QList<TableDef> &m_expected;
    QList<Table> m_tables;
    QHash<quint32, PageReader::Page> m_pages;         // the table pages, without their cells
    QSet<quint32> m_taken;                            // pages a tree has taken
    QList<std::pair<quint32, QString>> m_definitions; // first page and table name
    qint64 m_unidentified = 0;
    std::optional<QString> m_passwordHash;
};
