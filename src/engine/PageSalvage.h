#pragma once

#include "engine/PageReader.h"
#include "engine/RepairReport.h"
#include "engine/TableDef.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// Finds, in a damaged file, the pages of each table the file is expected to
// hold, reading the pages without SQLite. Every table definition that can
// still be read counts, wherever in the file it lies (the catalogue's tree
// from the first page, and catalogue pages no longer reached from it): a
// table's tree is walked down from the first page its definition names, and
// the parts of it that are lost are noted as ranges of keys. A page is taken
// as a child only where its keys lie within the bounds its parent gives it
// and its rows fit the table; a page two trees lead to is neither's. Table
// pages no tree takes (their interior pages lost, or freed long ago) are
// grouped into trees by their interior pages and told by every sign their
// rows give: the tables whose trees lost their keys (below the table's stored
// next number, and not held by another of its pages), that most of the rows
// fit column for column (count, numbers never in a text column, the key never
// stored in the row), or else whose number columns hold only numbers; and,
// where several tables' rows have one shape, what the rows refer to (a column
// named after another table's key holds that table's keys) and which rows
// refer to their keys. Rows that still fit two tables equally are left out,
// and both are named. Such rows fill in only keys a table's own tree has
// lost, so that an old copy of a row never wins over the row its table holds,
// and a row deleted long ago does not come back into a table whose tree is
// whole. The rows of the tables' own trees are read before any stray row, so
// that a stale copy of a cell never takes the overflow pages of a live row.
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
    // Rows that fit several tables alike, not counted among those above.
    const QList<UndecidedRows> &undecided() const { return m_undecided; }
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

    // A column that holds keys of another table.
    struct Reference
    {
        int column = 0;
        int slot = 0; // its place among `m_columns`
        int table = 0;
    };
    // Rows of a stray tree: keys, and the numbers of the columns that may be
    // references (those of `m_columns` for each row, NoNumber where none).
    struct Stray
    {
        Tree tree;
        qint64 rows = 0;
        qint64 unreadable = 0;
        QList<qint64> keys;
        QList<qint64> numbers;
        QList<int> candidates;
    };

    void readPages();
    void findReferences();
    // The tree from a first page down; a page that is not a table page, is
    // taken or `contested`, lies outside the keys its parent gives it, or
    // holds rows that do not fit `table` (where given), is a gap.
    Tree walk(quint32 firstPage, const TableDef *table, const QSet<quint32> &contested);
    bool belongs(quint32 number, const PageReader::Page &page, const KeyRange &keys,
                 const TableDef *table);
    void take(const Tree &tree);
    // Reads the rows of the tables' own trees for the keys of the tables
    // others refer to, and the keys they refer to.
    void readOwnRows();
    void noteReferences(int table, const PageReader::Row &row, QList<QSet<qint64>> &into) const;
    // Whether a key may be one of a table's rows its tree has lost.
    bool lostFor(int table, qint64 key) const;
    void placeStrays();
    void assign(Stray &stray, int table);
    // How well a stray's rows fit a table by their keys and references.
    qint64 score(const Stray &stray, int table, const QList<QSet<qint64>> &mayReference) const;
    // The table pages no tree has taken, grouped by their interior pages.
    QList<Tree> strayTrees() const;
    bool isCatalogueTree(const Tree &tree);
    void readDefinitions(const Tree &catalogue);
    void placeDefined(const QString &name, const Tree &tree);
    // Calls `each` with every row of the leaves that reads; returns how many
    // rows do not.
    template <typename Each> qint64 forEachRow(const QList<quint32> &leaves, Each each);
    int expectedIndex(const QString &name) const;
    // The expected table of that name, where its columns are known.
    const TableDef *expectedDef(const QString &name) const;

    PageReader &m_reader;
    const QList<TableDef> &m_expected;
    QList<Table> m_tables;
    QHash<quint32, PageReader::Page> m_pages;         // the table pages, without their cells
    QSet<quint32> m_taken;                            // pages a tree has taken
    QList<std::pair<quint32, QString>> m_definitions; // first page and table name
    qint64 m_unidentified = 0;
    QList<UndecidedRows> m_undecided;
    std::optional<QString> m_passwordHash;
    QList<QList<Reference>> m_references; // of each expected table
    QList<bool> m_referenced;             // whether another table refers to its keys
    QList<int> m_columns;                 // the places of columns that are references in any table
    QList<QSet<qint64>> m_known;     // keys held: by referenced tables' trees, and by strays placed
    QList<QSet<qint64>> m_referrers; // keys that rows found refer to
    bool m_sequenceWhole = false;    // the stored next numbers all read
};
