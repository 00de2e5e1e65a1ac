#include "repair/ShiftedPages.h"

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

QList<const ShiftedPages::Named *> ShiftedPages::byPage(const QList<Named> &pages)
{
    QList<const Named *> sorted;
    for (const Named &n : pages)
        sorted.append(&n);
    std::sort(sorted.begin(), sorted.end(),
              [](const Named *a, const Named *b) { return a->page < b->page; });
    return sorted;
}

std::optional<ShiftedPages::Shift> ShiftedPages::find(quint32 pages, quint32 stated) const
{
    const QList<const Named *> named = byPage(m_named);
    std::optional<Shift> found;
    quint32 lowest = 0; // the lowest first page that the pages named tell alike
    qsizetype bestGain = 0;
    for (const int by : {-1, 1}) {
        // A page cut out before the last one leaves pages read one place
        // nearer the start; one cut from the end leaves none (the file is
        // cut short).
        const bool sizeTells = stated != 0 && qint64(stated) == qint64(pages) - by;
        const auto fewest = [&](quint32 from) {
            return sizeTells && (by > 0 || from <= pages) ? 1 : FewestShifted;
        };
        // From the last page named down: how many of those from here on fit
        // one place over, and how many where they are named.
        qsizetype shifted = 0;
        qsizetype asNamed = 0;
        bool alike = false; // the pages since the best so far tell the same
        for (qsizetype i = named.size() - 1; i >= 0; --i) {
            const Named &n = *named.at(i);
            shifted += fits(n, qint64(n.page) + by, pages) ? 1 : 0;
            asNamed += fits(n, n.page, pages) ? 1 : 0;
            if (i > 0 && named.at(i - 1)->page == n.page)
                continue; // the shift begins before all of them or none
            // The shift may begin anywhere above the page named before.
            const quint32 above = i > 0 ? named.at(i - 1)->page + 1 : 1;
            const qsizetype gain = shifted - asNamed;
            const bool shows = shifted >= fewest(n.page) && shifted >= TimesAsMany * asNamed;
            if (shows && gain > bestGain) {
                bestGain = gain;
                found = Shift{n.page, by};
                lowest = above;
                alike = true;
            } else if (alike && shows && gain == bestGain) {
                lowest = above;
            } else {
                alike = false;
            }
        }
    }
    if (found)
        found->from = byLinks(*found, lowest, pages);
    return found;
}

quint32 ShiftedPages::byLinks(const Shift &shift, quint32 lowest, quint32 pages) const
{
    // From the highest first page down: how many more of the links from
    // there on fit one place over than where they lead. Alike, the highest.
    const QList<const Named *> links = byPage(m_links);
    quint32 from = shift.from;
    qsizetype best = 0;
    qsizetype more = 0;
    for (qsizetype i = links.size() - 1; i >= 0; --i) {
        const Named &link = *links.at(i);
        if (link.page >= shift.from)
            continue;
        if (link.page < lowest)
            break;
        more += (fits(link, qint64(link.page) + shift.by, pages) ? 1 : 0) -
                (fits(link, link.page, pages) ? 1 : 0);
        if (more > best && (i == 0 || links.at(i - 1)->page != link.page)) {
            best = more;
            from = link.page;
        }
    }
    return from;
}
