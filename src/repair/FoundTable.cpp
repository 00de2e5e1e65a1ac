/*
 * Works on closed key ranges: joins them, spans a set of keys, and looks a key up among the gaps,
 * which must be in order and disjoint, as `merged` leaves them.
 */
#include "repair/FoundTable.h"

#include <algorithm>

QList<KeyRange> KeyRange::merged(QList<KeyRange> ranges)
{
    std::sort(ranges.begin(), ranges.end(),
              [](const KeyRange &a, const KeyRange &b) { return a.first < b.first; });
    QList<KeyRange> out;
    for (const KeyRange &r : std::as_const(ranges)) {
        // Highest is tested first, since adding 1 to it would overflow; 1 to 3 and 4 to 6 touch,
        // and become 1 to 6.
        if (!out.isEmpty() &&
            (out.last().last == KeyRange::Highest || r.first <= out.last().last + 1))
            out.last().last = std::max(out.last().last, r.last);
        else
            out.append(r);
    }
    return out;
}

std::optional<KeyRange> KeyRange::spanning(const QList<std::optional<qint64>> &keys)
{
    std::optional<KeyRange> span;
    for (const std::optional<qint64> &key : keys) {
        if (key)
            span = span ? KeyRange{std::min(span->first, *key), std::max(span->last, *key)}
                        : KeyRange{*key, *key};
    }
    return span;
}

bool FoundTable::lostKey(qint64 key) const
{
    // Only the last gap that starts at or before the key can hold it.
    const auto after = std::upper_bound(gaps.cbegin(), gaps.cend(), key,
                                        [](qint64 k, const KeyRange &r) { return k < r.first; });
    return after != gaps.cbegin() && key <= std::prev(after)->last;
}
