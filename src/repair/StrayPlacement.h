#pragma once

#include "engine/TableDef.h"
#include "repair/FoundTable.h"
#include "repair/PageReader.h"
#include "repair/PageTrees.h"
#include "repair/RepairReport.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// Tells, for table pages no tree takes (their interior pages lost, or freed
// long ago), whose rows they hold, by every sign their rows give: the tables
// whose trees lost their keys (below the table's stored next number, and not
// held by another of its pages), that most of the rows fit column for column
// (count, numbers never in a text column, the key never stored in the row),
// or else whose number columns hold only numbers; and, where several tables'
// rows have one shape, what the rows refer to (a column named after another
// table's key holds that table's keys) and which rows refer to their keys.
// Rows that still fit two tables equally, whose definitions were both lost,
// are told apart by the order of their first pages where the file shows it;
// others are left out, and both tables are named.
// A stray placed in a table fills in only keys its own tree has lost, so
// that an old copy of a row never wins over the row its table holds, and a
// row deleted long ago does not come back into a table whose tree is whole.
class StrayPlacement
{
public:
    // `tables` are those of `expected`, their own trees found; `sequenceWhole`
    // where the stored next numbers all read.
    StrayPlacement(PageReader &reader, const QList<TableDef> &expected,
                   QList<FoundTable> &tables, bool sequenceWhole);

    // Places the rows of the stray trees in `tables`, and the next numbers
    // they hold. Called once.
    void place(const QList<PageTrees::Tree> &trees);

    // Rows found that could not be told to be any expected table's.
    qint64 unidentifiedRows() const { return m_unidentified; }
    // Rows that fit several tables alike, not counted among those above.
    const QList<UndecidedRows> &undecided() const { return m_undecided; }
    // The leaves of the rows that fit several tables alike.
    const QList<quint32> &undecidedLeaves() const { return m_undecidedLeaves; }
    // The hash of the database password a stray page holds whole.
    const std::optional<QString> &passwordHash() const { return m_passwordHash; }

private:
    // A column that holds keys of another table.
    struct Reference
    {
        int column = 0;
        int slot = 0; // its place among `m_columns`
        int table = 0;
    };
    // Rows of a stray tree: keys, the numbers of the columns that may be
    // references (those of `m_columns` for each row, NoNumber where none),
    // and the tables they may be rows of.
    struct Stray
    {
        PageTrees::Tree tree;
        qint64 rows = 0;
        qint64 unreadable = 0;
        QList<qint64> keys;
        QList<qint64> numbers;
        QList<int> candidates;
    };

    void findReferences();
    void findReferencesAfresh();
    // Reads a stray tree's rows and places them where only one table may
    // have lost them; returns it where several may have, to be told apart by
    // their references.
    std::optional<Stray> readStray(const PageTrees::Tree &tree);
    // Places the strays told apart by their keys and references, over rounds,
    // the clearest first; leaves in `open` those that are not.
    void placeByReferences(QList<Stray> &open);
    // Places strays that neither their rows nor their references tell apart
    // by where their first pages lie: one stray tree for each of the tables
    // they may be, none of whose definitions reads. SQLite gives a table made
    // later a later first page, and tables are made in the order of their
    // definitions: where the tables defined next before and after them have
    // first pages around all of theirs, the stray with the lower first page
    // is the earlier table's. Leaves in `open` those it cannot place.
    void placeByOrder(QList<Stray> &open);
    void noteUndecided(const QList<Stray> &open);
    // Reads the rows of the tables' own trees for the keys of the tables
    // others refer to, and the keys they refer to.
    void readOwnRows();
    // Whether a key may be one of a table's rows its tree has lost.
    bool lostFor(int table, qint64 key) const;
    void assign(const Stray &stray, int table);
    // How well a stray's rows fit a table by their keys and references.
    qint64 score(const Stray &stray, int table, const QList<QSet<qint64>> &mayReference) const;

    PageReader &m_reader;
    const QList<TableDef> &m_expected;
    QList<FoundTable> &m_tables;
    const bool m_sequenceWhole;
    qint64 m_unidentified = 0;
    QList<UndecidedRows> m_undecided;
    QList<quint32> m_undecidedLeaves;
    std::optional<QString> m_passwordHash;
    QList<QList<Reference>> m_references; // of each expected table
    QList<bool> m_referenced;             // whether another table refers to its keys
    QList<int> m_columns;                 // the places of columns that are references in any table
    QList<QSet<qint64>> m_known;     // keys held: by referenced tables' trees, and by strays placed
    QList<QSet<qint64>> m_referrers; // keys that rows found refer to
};
