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
    if (chosen == copy)
        graph.copyToClipboard();
    else if (chosen == printing)
        print(graph);
}

} // namespace

namespace QuickGraphMenu {

void offerOn(QWidget &graphArea)
{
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

void printInto(const LineGraphWidget &graph, PrintDocument &document)
{
    document.startDocument();
    document.setPictureLeft(MarginTwips);
    document.setPictureTop(MarginTwips);
    document.setPictureRight(MarginTwips + graph.width() * 15.0);
    document.setPictureBottom(MarginTwips + graph.height() * 15.0);
    document.drawPicture(graph.picture());
    document.endDocument();
}

} // namespace QuickGraphMenu
