#pragma once

#include "engine/PageReader.h"
#include "engine/RepairReport.h"
#include "engine/TableDef.h"

#include <QList>
#include <QSet>
#include <QString>

#include <limits>
#include <optional>

// Finds, in a damaged file, the pages of each table the file is expected to
// hold, reading the pages without SQLite: the trees every table definition
// that can still be read leads to (PageTrees), the parts of them that are
// lost noted as ranges of keys, and then the table pages no tree takes,
// placed by what their rows tell (StrayPlacement). The rows of the tables'
// own trees are read before any stray row, so that a stale copy of a cell
// never takes the overflow pages of a live row.
class PageSalvage
{
public:
    // The keys from `first` to `last`.
    struct KeyRange
    {
        static constexpr qint64 Lowest = std::numeric_limits<qint64>::min();
        static constexpr qint64 Highest = std::numeric_limits<qint64>::max();

        qint64 first = 0;
        qint64 last = 0;
    };
    struct Table
    {
        QList<quint32> leaves; // the leaf pages of the tree its definition leads to
        // Leaf pages no definition leads to whose rows fit the table, and the
        // keys of theirs it takes: only keys its tree has lost.
        QList<quint32> strays;
        QSet<qint64> strayKeys;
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

private:
    // Takes what a table's own tree holds: its leaves and lost keys, or the
    // next numbers or the password hash it stores.
    void placeDefined(const QString &name, const QList<quint32> &leaves,
                      const QList<KeyRange> &gaps);

    PageReader &m_reader;
    const QList<TableDef> &m_expected;
    QList<Table> m_tables;
    qint64 m_unidentified = 0;
    QList<UndecidedRows> m_undecided;
    std::optional<QString> m_passwordHash;
    bool m_sequenceWhole = false; // the stored next numbers all read
};
