/*
 * Copies the data or a graph of the selected view to the clipboard. copy() reads CurrentNodeType:
 * the two log node types go to copyQuickView(), while the athlete node is served in copy() itself
 * when its Logs tab is open. Both routes arrive at a choice of 0, 1 or 2, where text leaves
 * through copyText() and a graph through copyGraph().
 */
#include "mainwindow/GraphViewCopy.h"

#include "common/GlobalState.h"
#include "common/GridText.h"
#include "mainwindow/DetailPanes.h"
#include "platform/ui/LineGraphWidget.h"
#include "views/TeamLogQuickView.h"
#include "views/ui/AthleteFrame.h"
#include "views/ui/QuickGraphArea.h"
#include "views/ui/TeamLogQuickViewFrame.h"
#include "views/ui/ViewGridView.h"
#include "views/ui/frmCopySelection.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

namespace GraphViewCopy {

namespace {

// copy() compares these three with CurrentNodeType, so they must stay equal to the numbers the
// tree gives its nodes.
constexpr int AthleteNode = 8;
constexpr int LogGroupNode = 24;
constexpr int LogsFolderNode = 27;
// Integer division gives 8 pixels; it must match the spacing of the stacked graphs, or the index
// computed from the scroll position drifts.
constexpr int GraphGapPixels = 120 / 15;

// The dialog lives as long as its owner, keeping its last answer.
frmCopySelection &copySelection(QWidget &owner)
{
    if (auto *dialog = owner.findChild<frmCopySelection *>(QStringLiteral("frmCopySelection")))
        return *dialog;
    return *new frmCopySelection(&owner);
}

// The choice: 1 the data table, 2 the graph shown, 0 nothing.
int askWhatToCopy(QWidget &owner)
{
    frmCopySelection &dialog = copySelection(owner);
    dialog.exec();
    return dialog.Cancel ? 0 : dialog.CopySelection;
}

void copyText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

void copyGraph(const LineGraphWidget *graph)
{
    if (!graph)
        return;
    QGuiApplication::clipboard()->clear();
    graph->copyToClipboard();
}

void copyQuickView(DetailPanes &panes, QWidget &owner)
{
    QGroupBox *frame = panes.frame(QStringLiteral("fraQuickView"));
    const ViewGridView *grid = panes.grid(QStringLiteral("flxQuickView"));
    if (!frame || !grid)
        return;
    const int choice = TeamLogQuickViewFrame::graphsShown(*frame) ? askWhatToCopy(owner) : 1;
    if (choice == 1) {
        // The views that list every entry hold several lines in a cell.
        const int view = TeamLogQuickViewFrame::options(*frame).logView;
        const bool severalLines =
            view == LogViewOption::AllEntries || view == LogViewOption::AllExceptFlagged;
        copyText(severalLines ? GridText::MergedGridToText(grid->grid(), GridText::Text)
                              : GridText::GridToText(grid->grid(), GridText::Text));
    } else if (choice == 2) {
        // The graph scrolled to in the graph area.
        const auto *area = frame->findChild<QScrollArea *>(QStringLiteral("vsvQuickGraph"));
        const auto *graphs = area ? qobject_cast<const QuickGraphArea *>(area->widget()) : nullptr;
        // Graphs count from 1. Without a first one there is no height to derive the step from.
        if (!graphs || !graphs->graph(1))
            return;
        const double step = graphs->graph(1)->height() + GraphGapPixels;
        // Rounds to the nearest graph. With a height of 200 the step is 208: scrolled to 100, 0.48
        // + 0.5 truncates to 0, giving graph 1; at 300, 1.44 + 0.5 gives graph 2. The cap below
        // keeps the index within the count.
        const int index = int(area->verticalScrollBar()->value() / step + 0.5) + 1;
        copyGraph(graphs->graph(std::min(index, graphs->count())));
    }
}

} // namespace

// True means the node was handled here, even when the user cancelled or there was nothing to copy,
// so the caller must not copy as well.
bool copy(DetailPanes &panes, QWidget &owner)
{
    const int node = Global().CurrentNodeType;
    if (node == LogGroupNode || node == LogsFolderNode) {
        copyQuickView(panes, owner);
        return true;
    }
    auto *athlete = qobject_cast<AthleteFrame *>(panes.frame(QStringLiteral("fraAthlete")));
    if (node != AthleteNode || !athlete || athlete->tabs().currentIndex() != AthleteFrame::LogsTab)
        return false;
    const int choice = askWhatToCopy(owner);
    if (choice == 1)
        copyText(GridText::MergedGridToText(athlete->logGrid().grid(), GridText::Text));
    else if (choice == 2)
        copyGraph(&athlete->graph());
    return true;
}

} // namespace GraphViewCopy
