#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <limits>
#include <optional>
#include <utility>

// The keys from `first` to `last`.
struct KeyRange
{
    static constexpr qint64 Lowest = std::numeric_limits<qint64>::min();
    static constexpr qint64 Highest = std::numeric_limits<qint64>::max();

    qint64 first = 0;
    qint64 last = 0;

    // The ranges in order, those that overlap or touch made one.
    static QList<KeyRange> merged(QList<KeyRange> ranges);
    // The lowest key above `key`; the highest key has none above it, and
    // stands for itself.
    static constexpr qint64 after(qint64 key) { return key == Highest ? Highest : key + 1; }
    // From the lowest to the highest of the keys that read; none where none does.
    static std::optional<KeyRange> spanning(const QList<std::optional<qint64>> &keys);
};

// What a damaged file's pages hold of one expected table.
struct FoundTable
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
    quint32 firstPage = 0;          // the one its definition names; 0 where none reads
    // Its indexes whose definitions read: each one's name and first page.
    QList<std::pair<QString, quint32>> indexes;
    // Its tree, as its first page leads, reaches pages that are not its own:
    // what it holds is read from its own pages alone.
    bool foreign = false;
    // Of its leaves that show damage, the places of the cells whose rows are
    // left out (DamagedLeaf).
    QHash<quint32, QList<int>> unsound;

    // Whether these are all its pages: its tree was found from its
    // definition, and every page of it is there.
    bool whole() const { return gaps.isEmpty(); }
    // Whether a row under this key may be one its tree has lost.
    bool lostKey(qint64 key) const;
};
