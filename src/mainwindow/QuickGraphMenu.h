#pragma once

#include "printing/PrintedGraph.h"

class LineGraphWidget;
class PrintDocument;
class QWidget;

// The popup of the QuickView's history graphs ("Copy Graph", "Print Graph"),
// opened by the right mouse button on a graph.
namespace QuickGraphMenu {

// Gives every graph inside the area that has none yet its popup.
void offerOn(QWidget &graphArea);

// The graph as it shows, for printing.
PrintedGraph printedGraph(const LineGraphWidget &graph);
// The graph's picture on a page of the document, 720 twips from the left and
// the top, in the graph's size on screen, or as wide as the page allows.
void printInto(const LineGraphWidget &graph, PrintDocument &document);

} // namespace QuickGraphMenu
