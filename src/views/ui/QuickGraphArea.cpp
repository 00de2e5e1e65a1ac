/*
 * Keeps a list of graph widgets in step with a stack: surplus ones are deleted from the end, the
 * rest are refilled in place, and the area is then resized to hold them.
 */
#include "views/ui/QuickGraphArea.h"

#include "platform/ui/LineGraphWidget.h"
#include "views/QuickGraphStack.h"

#include <algorithm>

namespace {

// Whole division drops the remainder: 1455 twips give 97 pixels, 1460 also 97.
int pixels(int twips)
{
    return twips / 15;
}

} // namespace

QuickGraphArea::QuickGraphArea(QWidget *parent) : QWidget(parent) {}

void QuickGraphArea::showStack(const QuickGraphStack &stack)
{
    while (count() > stack.count())
        delete m_graphs.takeLast();
    int right = 0;
    for (int k = 1; k <= stack.count(); ++k) {
        const QuickGraphStack::Member &member = stack.member(k);
        // Each pass adds at most one widget, so k never exceeds count() + 1 and the index k - 1
        // below is valid.
        if (k > count()) {
            auto *graph = new LineGraphWidget(this);
            graph->setObjectName(QStringLiteral("grfQuickGraph"));
            m_graphs.append(graph);
        }
        LineGraphWidget *graph = m_graphs[k - 1];
        graph->setProperty("index", k);
        graph->setGeometry(pixels(member.left), pixels(member.top), pixels(member.width),
                           pixels(member.height));
        // The data has to be in place before drawGraph.
        graph->graph() = member.graph;
        graph->setTag(member.tag);
        graph->drawGraph();
        graph->setVisible(member.visible);
        // Measured in twips, with hidden members counted too.
        right = std::max(right, member.left + member.width);
    }
    resize(pixels(right), pixels(stack.scrollHeight));
}

LineGraphWidget *QuickGraphArea::graph(int k) const
{
    return k >= 1 && k <= count() ? m_graphs[k - 1] : nullptr;
}
