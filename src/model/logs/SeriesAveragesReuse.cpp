/*
 * Links the living objects of a thread into a stack, the newest on top. The constructor pushes and
 * the destructor pops, so they must end in reverse order of creation, as local variables do.
 */
#include "model/logs/SeriesAveragesReuse.h"

namespace {

thread_local SeriesAveragesReuse *innermost = nullptr;

} // namespace

SeriesAveragesReuse::SeriesAveragesReuse() : m_outer(innermost)
{
    innermost = this;
}

SeriesAveragesReuse::~SeriesAveragesReuse()
{
    innermost = m_outer;
}

SeriesAveragesReuse *SeriesAveragesReuse::current()
{
    return innermost;
}

// The pointer leads into the hash, so use it before the next keep, which may move the entries.
const SeriesAverages *SeriesAveragesReuse::find(const QString &key) const
{
    const auto found = m_kept.constFind(key);
    return found == m_kept.cend() ? nullptr : &*found;
}

void SeriesAveragesReuse::keep(const QString &key, const SeriesAverages &averages)
{
    m_kept.insert(key, averages);
}
