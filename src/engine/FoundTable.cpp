/*
 * Finds by binary search whether a key lies in a gap; the gaps must be sorted and must not
 * overlap.
 */
#include "engine/FoundTable.h"

#include <algorithm>

bool FoundTable::lostKey(qint64 key) const
{
    // With gaps 3-5 and 9-12, key 7 stops at 9-12; the gap before it ends at 5, so 7 is not lost.
    const auto after = std::upper_bound(gaps.cbegin(), gaps.cend(), key,
                                        [](qint64 k, const KeyRange &r) { return k < r.first; });
    return after != gaps.cbegin() && key <= std::prev(after)->last;
}
