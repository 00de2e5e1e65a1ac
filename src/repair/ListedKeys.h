#pragma once

#include <QHash>
#include <QList>
#include <QMutex>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>

// What a table's indexes list of each key, held by key: a bit for each index
// that lists it, and the sum of their fingerprints of its values (each index's
// mixed apart from another's). A copy of the table is then held against all
// of them in one pass over it, where a comparison index by index would sort
// each index's entries by key (ten million of a large file's log table) and
// read the copy once for each. Keys 0 to the highest one the table is thought
// to hold lie in two arrays by key, whose pages are taken only where a key is
// held; others in a hash. Indexes may add their entries from threads of their
// own at once.
class ListedKeys
{
public:
    // Indexes held at once: a bit each.
    static constexpr int MostIndexes = 16;

    struct Held
    {
        quint64 digest = 0;
        quint16 listed = 0;
    };

    // `highestKey`: the highest key the table is thought to hold (below 0:
    // none known, every key hashed).
    explicit ListedKeys(qint64 highestKey);
    ListedKeys(const ListedKeys &) = delete;
    ListedKeys &operator=(const ListedKeys &) = delete;

    static quint16 bitOf(int index) { return quint16(1u << index); }
    // Index `index`'s fingerprint of an entry, apart from another index's.
    static quint64 mixed(int index, quint64 fingerprint);

    // Adds an entry of index `index`; false where the index listed the key
    // already.
    bool add(qint64 key, int index, quint64 fingerprint);
    // Takes back an entry of index `index` added before.
    void takeBack(qint64 key, int index, quint64 fingerprint);
    // Takes `sum` from the key's digest and sets bit `mark` of it: a row
    // held against what the indexes list of its key, the sum of each index's
    // fingerprint (mixed()) of its values taken where they may be added yet.
    void takeFromDigest(qint64 key, quint64 sum, int mark);
    // Forgets every entry.
    void clear();

    Held held(qint64 key) const;
    // In order, the keys whose indexes listing them `by` takes (a bit each).
    QList<qint64> keysListed(const std::function<bool(quint16)> &by) const;
    // Calls `with` with the indexes listing each key listed (a bit each).
    void forEachListed(const std::function<void(quint16)> &with) const;
    // Calls `with` with each key listed and what is held of it.
    void forEachHeld(const std::function<void(qint64, const Held &)> &with) const;

private:
    // Whether the key lies in the arrays, which are then read up to it.
    bool inArrays(qint64 key);

    template <typename T> using Zeroed = std::unique_ptr<T[], decltype(&std::free)>;

    qint64 m_dense = 0;
    std::atomic<qint64> m_denseEnd{0}; // past the highest of them held
    Zeroed<quint64> m_digests{nullptr, &std::free};
    Zeroed<quint16> m_listed{nullptr, &std::free};
    QHash<qint64, Held> m_others;
    QMutex m_othersHeld; // for m_others while indexes add at once
};
