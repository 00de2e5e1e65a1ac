#pragma once

#include "common/LineGraph.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

class PrintDocument;

// A history graph as the view shows it, for printing: what it draws, its tag
// (the athlete it stands for) and its size on screen in twips.
struct PrintedGraph
{
    LineGraph graph;
    QString tag;
    int width = 0;
    int height = 0;

    // The graph drawn at its screen size, finer than the screen's pixels.
    QImage picture() const;
    // Its screen size, made smaller to the width where it is wider.
    QSize sizeWithin(int maxWidth) const;
    // Draws the picture into the box from (x, y), w x h twips.
    void printAt(PrintDocument &document, int x, int y, int w, int h) const;
};
