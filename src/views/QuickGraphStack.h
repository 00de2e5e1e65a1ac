#pragma once

#include "common/LineGraph.h"

#include <QString>

#include <vector>

// The QuickView's graph area as data: a stack of history graphs in a
// scrolling area below the grid. Graph 1 always exists; graphs 2 and up are
// added below the one before and dropped again by reset(). Sizes and places
// are in twips inside the area. Each graph's tag names what it shows (an
// athlete's ID), so that printing can give each athlete a page of its own.
class QuickGraphStack
{
public:
    static constexpr int Width = 7605;
    static constexpr int Height = 3465;
    static constexpr int Gap = 120;

    struct Member
    {
        LineGraph graph;
        QString tag;
        bool visible = false;
        int left = 0;
        int top = 30;
        int width = 1485;
        int height = 675;
    };

    QuickGraphStack();

    int count() const { return int(m_members.size()); }
    // Graph k, counted from 1 (1 <= k <= count()).
    Member &member(int k) { return m_members[std::size_t(k - 1)]; }
    const Member &member(int k) const { return m_members[std::size_t(k - 1)]; }
    // The first graph whose tag is `tag`, 0 when none is.
    int find(const QString &tag) const;

    // Drops graphs 2 and up, hides graph 1 and empties its tag.
    void reset();
    // Graph k (k >= 2), made if missing with graph 1's size (an existing one
    // keeps what it shows), placed Gap below graph k - 1 and shown.
    Member &stack(int k);
    // Graph k shown: graph 1 as it is, graphs 2 and up stacked.
    Member &show(int k);
    // The area's content height for n graphs of graph 1's height.
    void setScrollHeightFor(int n);

    int scrollHeight = 0;

private:
    std::vector<Member> m_members;
};
