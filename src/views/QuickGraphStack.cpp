/*
 * Keeps the graphs in a vector that never falls below one member, so graph 1 can serve as the
 * model for the size of added ones.
 */
#include "views/QuickGraphStack.h"

QuickGraphStack::QuickGraphStack() : m_members(1) {}

int QuickGraphStack::find(const QString &tag) const
{
    for (int k = 1; k <= count(); ++k)
        if (member(k).tag == tag)
            return k;
    return 0;
}

void QuickGraphStack::reset()
{
    m_members.resize(1);
    m_members.front().visible = false;
    m_members.front().tag.clear();
}

QuickGraphStack::Member &QuickGraphStack::stack(int k)
{
    // Adding can move the vector's storage, so references from earlier calls become invalid, and
    // the two below are taken only after the loop.
    while (count() < k) {
        Member added;
        added.width = member(1).width;
        added.height = member(1).height;
        m_members.push_back(added);
    }
    const Member &above = member(k - 1);
    Member &graph = member(k);
    graph.top = above.top + above.height + Gap;
    graph.left = above.left;
    graph.visible = true;
    return graph;
}

QuickGraphStack::Member &QuickGraphStack::show(int k)
{
    if (k > 1)
        return stack(k);
    member(1).visible = true;
    return member(1);
}

void QuickGraphStack::setScrollHeightFor(int n)
{
    scrollHeight = int(float(member(1).height + Gap) * float(n));
}
