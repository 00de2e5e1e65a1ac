#pragma once

#include <QList>
#include <QSet>
#include <QtGlobal>

#include <utility>

// Keys of rows, many of them (ten million and more in a large file's log
// table), held as compactly as they come: the keys added in ascending order,
// as a table's rows are read, in a sorted list of eight bytes each; the few
// added out of that order in a hash. A hash of them all takes several times
// the memory.
class KeySet
{
public:
    KeySet() = default;
    // From keys in ascending order, each once.
    explicit KeySet(QList<qint64> ascending) : m_ascending(std::move(ascending)) {}
    // From keys in ascending order, each once, and others in any order: the
    // ascending list is shared, not copied, while nothing is added above it.
    KeySet(QList<qint64> ascending, const QList<qint64> &others);

    void insert(qint64 key);
    bool contains(qint64 key) const;
    qsizetype size() const { return m_ascending.size() + m_others.size(); }
    bool isEmpty() const { return size() == 0; }

private:
    QList<qint64> m_ascending;
    QSet<qint64> m_others; // none of them in `m_ascending`
};
