/*
 * Adds a right-click menu to line graphs for copying or printing them. offerOn connects each graph
 * to popUp, which runs the chosen action; printing builds a document with printInto and passes it
 * to the print dialog. printInto relies on printedGraph to turn the on-screen size into twips.
 */
#include "mainwindow/QuickGraphMenu.h"

#include "platform/PrintDocument.h"
#include "platform/ui/LineGraphWidget.h"
#include "platform/ui/PrintDocumentDialog.h"

#include <QMenu>
#include <QVariant>

namespace {

constexpr int MarginTwips = 720;
const char *const Offered = "quickGraphMenu";

void print(LineGraphWidget &graph)
{
    PrintDocument document;
    QuickGraphMenu::printInto(graph, document);
    PrintDocumentDialog::print(document, graph.window());
}

void popUp(LineGraphWidget &graph, const QPoint &position)
{
    QMenu menu(&graph);
    menu.setObjectName(QStringLiteral("mnuGraph"));
    QAction *copy = menu.addAction(QStringLiteral("Copy Graph"));
    copy->setObjectName(QStringLiteral("mnuGraphCopy"));
    QAction *printing = menu.addAction(QStringLiteral("Print Graph"));
    printing->setObjectName(QStringLiteral("mnuGraphPrint"));
    QAction *chosen = menu.exec(graph.mapToGlobal(position));
    // Closing the menu without a choice gives null, which matches neither action.
    if (chosen == copy)
        graph.copyToClipboard();
    else if (chosen == printing)
        print(graph);
}

} // namespace

namespace QuickGraphMenu {

void offerOn(QWidget &graphArea)
{
    // The property marks graphs already connected; without it, a second call for the same area
    // would open the menu twice per click.
    for (LineGraphWidget *graph : graphArea.findChildren<LineGraphWidget *>()) {
        if (graph->property(Offered).toBool())
            continue;
        graph->setProperty(Offered, true);
        QObject::connect(graph, &LineGraphWidget::mousePressed, graph,
                         [graph](Qt::MouseButton button, const QPoint &position) {
                             if (button == Qt::RightButton)
                                 popUp(*graph, position);
                         });
    }
}

PrintedGraph printedGraph(const LineGraphWidget &graph)
{
    return {graph.graph(), graph.tag(), graph.width() * TwipsPerGridPixel,
            graph.height() * TwipsPerGridPixel};
}

void printInto(const LineGraphWidget &graph, PrintDocument &document)
{
    const PrintedGraph printed = printedGraph(graph);
    document.startDocument();
    // The width left between both margins is the limit: paper 12240 wide leaves 12240 - 2 * 720 =
    // 10800.
    const QSize size = printed.sizeWithin(document.paperWidth() - 2 * MarginTwips);
    printed.printAt(document, MarginTwips, MarginTwips, size.width(), size.height());
    document.endDocument();
}

} // namespace QuickGraphMenu
