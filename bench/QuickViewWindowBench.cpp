/*
 * Drives the real main window through its tree, check boxes and log view list, and times each
 * action until the window has been painted into an image. The preparation of each measurement puts
 * the window into a different state first, so that the timed action is a real change and does its
 * full work. After each timing the size of the view, its graph count and a digest of the last
 * picture are printed. The measurements share the window and run in sequence, so each preparation
 * sets the options its own figure depends on.
 */
#include "QuickViewWindowBench.h"

#include "mainwindow/DetailPanes.h"
#include "mainwindow/TreeController.h"
#include "mainwindow/frmMain.h"
#include "model/organisation/TeamClass.h"
#include "views/TeamLogQuickView.h"
#include "views/ui/QuickGraphArea.h"
#include "views/ui/QuickViewSelectionHook.h"
#include "views/ui/ViewGridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QGroupBox>
#include <QImage>
#include <QScrollArea>

#include <cstdio>

namespace {

// What the window still has to do after a click (layouts, the grid's delayed
// item layout), then the whole window painted as the screen shows it.
QImage painted(frmMain &window)
{
    // Posted events are delivered first and the rest of the queue after them, so that delayed
    // layouts fall inside the timing and the picture shows their result.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return window.grab().toImage();
}

// A digest of what the QuickView shows: the grid's column widths and row
// heights as laid out (hidden ones as -1), and the frame's pixels.
QString shownDigest(frmMain &window, QGroupBox &frame, ViewGridView &grid, const QImage &picture)
{
    // Sizes and pixels are hashed apart, so a difference can be traced to the layout or to the
    // painting alone.
    QCryptographicHash sizes(QCryptographicHash::Md5);
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        sizes.addData(
            QByteArray::number(grid.isColumnHidden(c) ? -1 : grid.columnWidth(c)).append(';'));
    for (int r = 0; r < grid.model()->rowCount(); ++r)
        sizes.addData(QByteArray::number(grid.isRowHidden(r) ? -1 : grid.rowHeight(r)).append(';'));
    // The frame is cut out of the window's picture by its position in the window, not painted a
    // second time. The fixed format has four bytes per pixel, so a row of 300 pixels is hashed as
    // 1200 bytes, whatever format the picture had.
    const QImage shown = picture.copy(QRect(frame.mapTo(&window, QPoint()), frame.size()))
                             .convertToFormat(QImage::Format_ARGB32);
    QCryptographicHash pixels(QCryptographicHash::Md5);
    for (int y = 0; y < shown.height(); ++y)
        pixels.addData(QByteArrayView(reinterpret_cast<const char *>(shown.constScanLine(y)),
                                      shown.width() * 4));
    return QStringLiteral("sizes %1, pixels %2")
        .arg(QString::fromLatin1(sizes.result().toHex().left(12)),
             QString::fromLatin1(pixels.result().toHex().left(12)));
}

// A hidden graph area counts as 0 even if it still holds graphs, and so does a frame without one.
int graphsShown(QGroupBox &frame)
{
    const auto *area = frame.findChild<QScrollArea *>(QStringLiteral("vsvQuickGraph"));
    const auto *graphs = area ? qobject_cast<const QuickGraphArea *>(area->widget()) : nullptr;
    return graphs && area->isVisible() ? graphs->count() : 0;
}

} // namespace

void MeasureQuickViewWindow(
    frmMain &window, const TeamClass &team,
    const std::function<double(const std::function<void()> &, const std::function<void()> &)> &time,
    const std::function<void(const char *, double, const QString &)> &report)
{
    // The window must already hold these controls under these names, since each pointer is
    // dereferenced at once.
    QGroupBox &frame = *window.detailPanes().frame(QStringLiteral("fraQuickView"));
    ViewGridView &grid = *window.detailPanes().grid(QStringLiteral("flxQuickView"));
    auto &showGraphs = *frame.findChild<QCheckBox *>(QStringLiteral("chkShowQuickGraph"));
    auto &views = *frame.findChild<QComboBox *>(QStringLiteral("cboLogViewOptions"));
    // Looks the view up by the value stored with the list entry, so the order and the texts of the
    // list don't matter.
    const auto chooseView = [&](int logView) { views.setCurrentIndex(views.findData(logView)); };
    const auto select = [&](const QString &node) {
        window.tree().SelectNode(node);
        return painted(window);
    };

    // Reads the grid and graphs as they stand when it is called, so it must follow the timing it
    // describes.
    const auto note = [&](const char *target) {
        return QStringLiteral("%1 x %2 cells, %3 graphs, target %4")
            .arg(grid.model()->rowCount())
            .arg(grid.model()->columnCount())
            .arg(graphsShown(frame))
            .arg(QLatin1String(target));
    };
    QString digest;
    const auto measureNode = [&](const char *what, bool graphs) {
        QImage picture;
        // The team's own node is selected first, since selecting a node that is already current
        // need not fill anything. The options are set while that node shows, which keeps their
        // cost out of the figure.
        const double ms = time([&] { picture = select(team.NodeLogs); },
                               [&] {
                                   select(team.Node);
                                   chooseView(LogViewOption::AllEntries);
                                   showGraphs.setChecked(graphs);
                               });
        report(what, ms, note("< 1 s"));
        std::printf("  shown: %s\n", qPrintable(shownDigest(window, frame, grid, picture)));
    };
    measureNode("show the team's Logs-folder QuickView in the window (graphs off)", false);
    measureNode("show the team's Logs-folder QuickView in the window (graphs on)", true);

    // "All Entries" chosen in the log view list while another view shows.
    QImage picture;
    // The combo box signals only a changed index, so another view has to be chosen before each
    // run. That view is painted in the preparation, or its leftover work would count towards the
    // timed choice.
    const double ms = time(
        [&] {
            chooseView(LogViewOption::AllEntries);
            picture = painted(window);
        },
        [&] {
            showGraphs.setChecked(true);
            select(team.NodeLogs);
            chooseView(LogViewOption::MostRecent);
            painted(window);
        });
    report("choose \"All Entries\" in the window's QuickView (graphs on)", ms, note("< 1 s"));
    std::printf("  shown: %s\n", qPrintable(shownDigest(window, frame, grid, picture)));

    // "Team Avg." ticked while the graphs of the folder's selection show.
    auto &teamAverage = *frame.findChild<QCheckBox *>(QStringLiteral("chkTeamAverageQV"));
    // A click toggles the box and acts as the user's own does. It must therefore be unticked
    // before every run, or every second run would time the unticking.
    const double average = time(
        [&] {
            teamAverage.click();
            picture = painted(window);
        },
        [&] {
            teamAverage.setChecked(false);
            showGraphs.setChecked(true);
            select(team.Node);
            select(team.NodeLogs);
        });
    report("tick \"Team Avg.\" in the window's QuickView (graphs on)", average, note("< 1 s"));
    std::printf("  shown: %s\n", qPrintable(shownDigest(window, frame, grid, picture)));

    // A click on the first log group's heading with "Team Avg." ticked: that
    // group's graph for every athlete, each with the team's averages.
    const double group = time(
        [&] {
            // Row 0, column 1 is sent straight to the frame's selection hook, without a mouse
            // event. Selecting the folder anew in the preparation undoes the heading's selection
            // from the run before.
            QuickViewSelectionHook::of(frame).update(
                {QuickViewClick::Cell{0, 1, grid.grid().fixedRows()}});
            picture = painted(window);
        },
        [&] {
            showGraphs.setChecked(true);
            teamAverage.setChecked(true);
            select(team.Node);
            select(team.NodeLogs);
        });
    teamAverage.setChecked(false);
    report("click a log group's heading in the window's QuickView (graphs and \"Team Avg.\" on)",
           group, note("< 1 s"));
    std::printf("  shown: %s\n", qPrintable(shownDigest(window, frame, grid, picture)));
}
