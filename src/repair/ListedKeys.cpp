/*
 * Keeps, for each key, a wrapping sum of fingerprints and a set of bits. Keys below `m_dense` go
 * to two zeroed arrays through atomics, the others to a hash under a lock, so threads may add and
 * subtract at once in any order. The reading methods and clear() take no lock: they need those
 * threads to have finished.
 */
#include "repair/ListedKeys.h"

#include <QHashFunctions>
#include <QMutexLocker>

#include <algorithm>

namespace {

// Keys held by key, at most (the arrays' pages are taken only where a key is
// held); past this every key is hashed.
constexpr qint64 MostDense = qint64(1) << 26;

} // namespace

ListedKeys::ListedKeys(qint64 highestKey)
{
    // A key not known (or far past any table's) leaves every key hashed.
    if (highestKey >= 0 && highestKey < MostDense) {
        // A highest key of 9 gives ten places, for keys 0 to 9.
        m_dense = highestKey + 1;
        m_digests.reset(static_cast<quint64 *>(std::calloc(size_t(m_dense), sizeof(quint64))));
        m_listed.reset(static_cast<quint16 *>(std::calloc(size_t(m_dense), sizeof(quint16))));
        // With either array missing, every key goes to the hash.
        if (!m_digests || !m_listed)
            m_dense = 0;
    }
}

quint64 ListedKeys::mixed(int index, quint64 fingerprint)
{
    // The seed differs by index, so two indexes holding each other's values do not give the same
    // sum.
    return qHash(fingerprint, size_t(index) + 1);
}

bool ListedKeys::inArrays(qint64 key)
{
    if (key < 0 || key >= m_dense)
        return false;
    // A failed exchange reloads `end`, so the loop stops once another thread has raised it past
    // the key. With `end` at 5, key 7 makes it 8 and key 3 leaves it.
    for (qint64 end = m_denseEnd.load(std::memory_order_relaxed);
         end <= key && !m_denseEnd.compare_exchange_weak(end, key + 1);) {
    }
    return true;
}

bool ListedKeys::add(qint64 key, int index, quint64 fingerprint)
{
    const quint64 print = mixed(index, fingerprint);
    const quint16 bit = bitOf(index);
    if (inArrays(key)) {
        std::atomic_ref(m_digests[size_t(key)]).fetch_add(print, std::memory_order_relaxed);
        // The bits from before tell a repeat; its fingerprint is in the sum even so.
        return !(std::atomic_ref(m_listed[size_t(key)]).fetch_or(bit, std::memory_order_relaxed) &
                 bit);
    }
    const QMutexLocker held(&m_othersHeld);
    Held &other = m_others[key];
    other.digest += print;
    const bool added = !(other.listed & bit);
    other.listed |= bit;
    return added;
}

// An index that listed a key twice must take back both entries: the first clears the bit, but each
// removes only its own fingerprint.
void ListedKeys::takeBack(qint64 key, int index, quint64 fingerprint)
{
    const quint64 print = mixed(index, fingerprint);
    const quint16 bit = bitOf(index);
    if (key >= 0 && key < m_dense) {
        std::atomic_ref(m_digests[size_t(key)]).fetch_sub(print, std::memory_order_relaxed);
        std::atomic_ref(m_listed[size_t(key)]).fetch_and(quint16(~bit), std::memory_order_relaxed);
        return;
    }
    const QMutexLocker held(&m_othersHeld);
    Held &other = m_others[key];
    other.digest -= print;
    other.listed &= quint16(~bit);
}

void ListedKeys::takeFromDigest(qint64 key, quint64 sum, int mark)
{
    const quint16 bit = bitOf(mark);
    if (inArrays(key)) {
        // This may come before the indexes add: 0 - 5 + 5 wraps round to 0 again.
        std::atomic_ref(m_digests[size_t(key)]).fetch_sub(sum, std::memory_order_relaxed);
        std::atomic_ref(m_listed[size_t(key)]).fetch_or(bit, std::memory_order_relaxed);
        return;
    }
    const QMutexLocker held(&m_othersHeld);
    Held &other = m_others[key];
    other.digest -= sum;
    other.listed |= bit;
}

void ListedKeys::clear()
{
    // Nothing past this end was written, so the rest is still zero.
    const qint64 end = m_denseEnd.exchange(0);
    std::fill_n(m_digests.get(), end, 0);
    std::fill_n(m_listed.get(), end, 0);
    m_others.clear();
}

ListedKeys::Held ListedKeys::held(qint64 key) const
{
    if (key >= 0 && key < m_dense)
        return {m_digests[size_t(key)], m_listed[size_t(key)]};
    return m_others.value(key);
}

void ListedKeys::forEachListed(const std::function<void(quint16)> &with) const
{
    forEachHeld([&with](qint64, const Held &held) { with(held.listed); });
}

void ListedKeys::forEachHeld(const std::function<void(qint64, const Held &)> &with) const
{
    for (auto held = m_others.cbegin(); held != m_others.cend(); ++held) {
        if (held.value().listed != 0)
            with(held.key(), held.value());
    }
    const qint64 end = m_denseEnd.load();
    for (qint64 key = 0; key < end; ++key) {
        if (m_listed[size_t(key)] != 0)
            with(key, {m_digests[size_t(key)], m_listed[size_t(key)]});
    }
}

// `by` is also asked about 0, for unlisted keys below the end, and should refuse it.
QList<qint64> ListedKeys::keysListed(const std::function<bool(quint16)> &by) const
{
    QList<qint64> keys;
    QList<qint64> others;
    for (auto held = m_others.cbegin(); held != m_others.cend(); ++held) {
        if (by(held.value().listed))
            others.append(held.key());
    }
    // Hashed keys are negative or past the arrays: -3 and 12 around a dense 4 give -3, 4, 12.
    std::sort(others.begin(), others.end());
    // Those below the keys held by key, those, then those above them.
    const auto above = std::lower_bound(others.cbegin(), others.cend(), qint64(0));
    keys.append(others.cbegin(), above);
    const qint64 end = m_denseEnd.load();
    for (qint64 key = 0; key < end; ++key) {
        if (by(m_listed[size_t(key)]))
            keys.append(key);
    }
    keys.append(above, others.cend());
    return keys;
}
