#include "engine/ShiftedPages.h"

#include <algorithm>

namespace {

// The pages named from the shift's first page on that must fit one place
// over, and how many times as many as fit where they are named.
constexpr int FewestShifted = 2;
constexpr int TimesAsMany = 2;

} // namespace

void ShiftedPages::addChild(quint32 child, const KeyRange &keys)
{
    // A child its parent bounds on neither side (an only child) may be any
    // table page: it tells nothing.
    if (keys.first == KeyRange::Lowest && keys.last == KeyRange::Highest)
        return;
    addNamed(child, [this, keys](quint32 place) {
        const auto held = m_held.constFind(place);
        return held != m_held.cend() && held->first >= keys.first && held->last <= keys.last;
    });
}

bool ShiftedPages::fits(const Named &named, qint64 place, quint32 pages) const
{
    return place >= 1 && place <= qint64(pages) && named.fit(quint32(place));
}

std::optional<ShiftedPages::Shift> ShiftedPages::find(quint32 pages) const
{
    QList<const Named *> named;
    for (const Named &n : m_named)
        named.append(&n);
    std::sort(named.begin(), named.end(),
              [](const Named *a, const Named *b) { return a->page < b->page; });
    std::optional<Shift> found;
    qsizetype bestGain = 0;
    for (const int by : {-1, 1}) {
        // From the last page named down: how many of those from here on fit
        // one place over, and how many where they are named. Of the first
        // pages the shift may begin at alike, the highest is taken.
        qsizetype shifted = 0;
        qsizetype asNamed = 0;
        for (qsizetype i = named.size() - 1; i >= 0; --i) {
            const Named &n = *named.at(i);
            shifted += fits(n, qint64(n.page) + by, pages) ? 1 : 0;
            asNamed += fits(n, n.page, pages) ? 1 : 0;
            if (i > 0 && named.at(i - 1)->page == n.page)
                continue; // the shift begins before all of them or none
            const qsizetype gain = shifted - asNamed;
            if (shifted >= FewestShifted && shifted >= TimesAsMany * asNamed && gain > bestGain) {
                bestGain = gain;
                found = Shift{n.page, by};
            }
        }
    }
    return found;
}
