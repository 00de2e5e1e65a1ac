#pragma once

#include <QList>
#include <QWidget>

class LineGraphWidget;
class QuickGraphStack;

// The QuickView's graphs on screen ("grfQuickGraph"): one line graph widget
// per graph of the stack, placed, sized and tagged as the stack says (15
// twips a pixel), inside the scrolling area "vsvQuickGraph", whose content is
// as tall as the stack's scroll height.
class QuickGraphArea final : public QWidget
{
    Q_OBJECT

public:
    explicit QuickGraphArea(QWidget *parent = nullptr);

    // Shows the stack: widgets are reused, made or dropped to match it.
    void showStack(const QuickGraphStack &stack);
    int count() const { return int(m_graphs.size()); }
    // Graph k, counted from 1; none outside the stack.
    LineGraphWidget *graph(int k) const;

private:
    QList<LineGraphWidget *> m_graphs;
};
