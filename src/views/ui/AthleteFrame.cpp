/*
 * Shows the current athlete on three tabs: logs with a graph, rankings and reports. The athlete,
 * sport and highlighted cells come from the global state, while the frame remembers the clicked
 * cell, its log book and sheet, and the list of pieces the graph is made of. A click in the log
 * grid sets these and extends or replaces that list, from which redrawGraph can draw everything
 * again when a check box changes. Editing and most printing are only passed on as signals.
 * Refreshing the log grid replaces its contents and current cell, so showAthlete saves the clicked
 * text first.
 */
#include "views/ui/AthleteFrame.h"

#include "common/ErrorLog.h"
#include "common/GlobalState.h"
#include "common/NodeKey.h"
#include "common/ui/Twips.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/SheetClass.h"
#include "model/logs/Sheets.h"
#include "model/organisation/AthleteClass.h"
#include "model/rankings/calculation/PendingRankings.h"
#include "platform/ui/LineGraphWidget.h"
#include "reports/ui/AthleteReportsTab.h"
#include "reports/ui/PageZoomBar.h"
#include "views/AthleteCaption.h"
#include "views/AthleteLogsView.h"
#include "views/AthleteRankingsView.h"
#include "views/HighlightRegistry.h"
#include "views/HistoryGraph.h"
#include "views/ui/ColourLegend.h"
#include "views/ui/ViewGridHighlight.h"
#include "views/ui/ViewGridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The system colour of an inactive window caption, which marks the cells
// whose lines the graph shows.
constexpr qint64 InactiveCaption = 0x80000003LL;

QPushButton *button(const char *name, const char *text, QWidget *parent, int width = 1215)
{
    auto *b = new QPushButton(QLatin1String(text), parent);
    b->setObjectName(QLatin1String(name));
    // Without this, a button inside a dialog could be triggered by the Enter key.
    b->setAutoDefault(false);
    b->setMinimumWidth(TwipsToPixels(width));
    return b;
}

ViewGridView *grid(const char *name, QWidget *parent)
{
    auto *view = new ViewGridView(parent);
    view->setObjectName(QLatin1String(name));
    return view;
}

// The grid's tips, while the user wants them and an athlete's view shows.
void setTips(ViewGridView &view, QString (*tip)(const ViewGrid &, int, int))
{
    // The settings are read at each request, so turning tips off takes effect without setting the
    // source again. The grid is also fetched then, because a refresh replaces its contents.
    view.setToolTipSource([&view, tip](int row, int column) {
        const GlobalState &g = Global();
        if (!g.DetailTooltipsActive || g.CurrentNodeType != NodeType::Athlete)
            return QString();
        return tip(view.grid(), row, column);
    });
}

} // namespace

AthleteFrame::AthleteFrame(QWidget *parent)
    : QGroupBox(QStringLiteral("Athlete"), parent), m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("fraAthlete"));
    m_tabs->setObjectName(QStringLiteral("tabAthlete"));
    auto *logs = new QWidget(m_tabs);
    buildLogsTab(*logs);
    m_tabs->addTab(logs, QStringLiteral("Logs"));
    auto *rankings = new QWidget(m_tabs);
    buildRankingsTab(*rankings);
    m_tabs->addTab(rankings, QStringLiteral("Rankings"));
    buildReportsTab();
    m_tabs->addTab(m_reports, QStringLiteral("Reports"));
    auto *box = new QVBoxLayout(this);
    box->addWidget(m_tabs);
    // This is connected after the tabs are added, since adding the first one already changes the
    // current tab and would run tabChosen during construction.
    connect(m_tabs, &QTabWidget::currentChanged, this,
            [this](int tab) { reporting("tabAthlete_Click", [&] { tabChosen(tab); }); });
}

void AthleteFrame::buildLogsTab(QWidget &tab)
{
    m_viewOptions = new QComboBox(&tab);
    m_viewOptions->setObjectName(QStringLiteral("cboAthleteLogViewOptions"));
    m_viewOptions->setMinimumWidth(TwipsToPixels(1965));
    for (const AthleteLogsView::Option &option : AthleteLogsView::options())
        m_viewOptions->addItem(option.label, option.code);
    // Nothing is chosen until the view is first shown.
    m_viewOptions->setCurrentIndex(-1);
    // Connecting after the list is filled and the choice cleared keeps construction from
    // refreshing the grid.
    connect(m_viewOptions, &QComboBox::currentIndexChanged, this, [this] {
        reporting("cboAthleteLogViewOptions_Click", [this] { RefreshAthleteLogGrid(); });
    });

    m_logs = grid("flxAthleteLogs", &tab);
    setTips(*m_logs, AthleteLogsView::toolTip);
    // Mouse presses in an item view arrive at its viewport, so a filter on the view itself would
    // miss them.
    m_logs->viewport()->installEventFilter(this);
    connect(m_logs, &ViewGridView::cellClicked, this,
            [this] { reporting("flxAthleteLogs_Click", [this] { logGridClicked(); }); });
    connect(m_logs, &ViewGridView::cellDoubleClicked, this, &AthleteFrame::logCellDoubleClicked);

    m_graph = new LineGraphWidget(&tab);
    m_graph->setObjectName(QStringLiteral("grfAthlete"));
    m_graph->setMinimumHeight(TwipsToPixels(1500));
    connect(m_graph, &LineGraphWidget::mousePressed, this,
            [this](Qt::MouseButton pressed, const QPoint &at) {
                if (pressed == Qt::RightButton)
                    showGraphMenu(at);
            });

    const auto check = [&tab](const char *index, const char *text) {
        auto *box = new QCheckBox(QLatin1String(text), &tab);
        box->setObjectName(QStringLiteral("chkAthleteCheckBoxes") + QLatin1String(index));
        return box;
    };
    m_teamAverage = check("1", "Team Avg.");
    m_positionAverage = check("2", "Position Avg.");
    m_dataValues = check("3", "Show Data Values");
    // The clicked signal comes from the user's action only, so setting a box from code would not
    // redraw the graph.
    for (QCheckBox *box : {m_teamAverage, m_positionAverage, m_dataValues})
        connect(box, &QCheckBox::clicked, this,
                [this] { reporting("chkAthleteCheckBoxes_Click", [this] { redrawGraph(); }); });

    auto *top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(m_viewOptions);
    QHBoxLayout *bottom = ColourLegend(QStringLiteral("lblAthleteLegend"), 0, &tab);
    bottom->addWidget(m_teamAverage);
    bottom->addWidget(m_positionAverage);
    bottom->addWidget(m_dataValues);
    QPushButton *entries = button("cmdEditAthleteLogData", "Edit Log Entries...", &tab, 1455);
    QPushButton *edit = button("cmdEditAthlete1", "Edit Athlete...", &tab);
    QPushButton *print = button("cmdPrintAthleteLog", "Print", &tab);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {entries, edit, print})
        buttons->addWidget(b);
    connect(entries, &QPushButton::clicked, this, &AthleteFrame::editLogEntriesRequested);
    connect(edit, &QPushButton::clicked, this, &AthleteFrame::editAthleteRequested);
    connect(print, &QPushButton::clicked, this, &AthleteFrame::printLogsRequested);

    auto *box = new QVBoxLayout(&tab);
    box->addLayout(top);
    box->addWidget(m_logs, 1);
    box->addWidget(m_graph, 1);
    box->addLayout(bottom);
    box->addLayout(buttons);
}

void AthleteFrame::buildRankingsTab(QWidget &tab)
{
    m_rankings = grid("flxAthleteRankings", &tab);
    setTips(*m_rankings, AthleteRankingsView::toolTip);
    connect(m_rankings, &ViewGridView::cellDoubleClicked, this,
            &AthleteFrame::rankingCellDoubleClicked);
    QHBoxLayout *bottom = ColourLegend(QStringLiteral("lblAthleteLegend"), 3, &tab);
    QPushButton *edit = button("cmdEditAthlete2", "Edit Athlete...", &tab);
    QPushButton *print = button("cmdPrintAthleteRanking", "Print", &tab);
    bottom->addWidget(edit);
    bottom->addWidget(print);
    connect(edit, &QPushButton::clicked, this, &AthleteFrame::editAthleteRequested);
    connect(print, &QPushButton::clicked, this, &AthleteFrame::printRankingsRequested);
    auto *box = new QVBoxLayout(&tab);
    box->addWidget(m_rankings, 1);
    box->addLayout(bottom);
}

void AthleteFrame::buildReportsTab()
{
    m_reports = new AthleteReportsTab(m_tabs);
    // "Edit Athlete..." stands between "View Report" and "Print".
    QPushButton *print = &m_reports->printButton();
    QPushButton *edit = button("cmdEditAthlete3", "Edit Athlete...", m_reports);
    connect(edit, &QPushButton::clicked, this, &AthleteFrame::editAthleteRequested);
    // The tab's row layout is found by looking for the one that contains the print button; indexOf
    // gives -1 for the others. Inserting at the print button's position moves that button one
    // place to the right.
    for (QLayout *row : m_reports->findChildren<QLayout *>()) {
        if (auto *box = qobject_cast<QBoxLayout *>(row); box && box->indexOf(print) >= 0) {
            box->insertWidget(box->indexOf(print), edit);
            break;
        }
    }
}

// Runs a handler and reports a standard exception under the given procedure name, so that it does
// not travel through Qt's event loop. Exceptions of other types are not caught here.
void AthleteFrame::reporting(const char *procedure, const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        ReportError(QLatin1String(procedure), 1, e);
    }
}

void AthleteFrame::showCaption()
{
    // Without a current athlete the earlier title stays.
    if (const AthleteClass *athlete = Global().CurrentAthlete)
        setTitle(AthleteCaption(*athlete));
}

// Brings all tabs to the current athlete. The order matters: the old lines go first, then the
// clicked text is saved, the log grid refilled and the cell looked up again, and only then is a
// click replayed to rebuild the graph.
void AthleteFrame::showAthlete()
{
    const AthleteClass *athlete = Global().CurrentAthlete;
    if (!athlete)
        return;
    m_reports->controls().hide();
    // The graph never shows another athlete's lines as this one's.
    if (m_graphAthleteID != athlete->ID || m_graphFile != Global().CurrentFilePath) {
        // The file is compared as well as the ID, so the same ID in another file counts as another
        // athlete. Emptying m_drawn keeps a later check box click from redrawing the former
        // athlete's pieces.
        m_graph->graph().clearData();
        m_graph->graph().title.clear();
        m_graph->drawGraph();
        m_drawn.clear();
        m_graphAthleteID = athlete->ID;
        m_graphFile = Global().CurrentFilePath;
    }
    // The first showing chooses "All Entries", which fills the grid once.
    if (m_viewOptions->currentIndex() < 0)
        m_viewOptions->setCurrentIndex(0);
    const ViewGrid &before = m_logs->grid();
    // The text has to be copied before the refresh, because the grid behind this reference is
    // about to be replaced. The bounds are checked since the remembered cell may lie outside the
    // present grid.
    const QString clicked = m_logRow >= 0 && m_logRow < before.rowCount() && m_logColumn >= 0 &&
                                    m_logColumn < before.columnCount()
                                ? before.text(m_logRow, m_logColumn)
                                : QString();
    RefreshAthleteLogGrid();
    const ViewGrid &logs = m_logs->grid();
    if (logs.rowCount() > logs.fixedRows()) {
        // With no remembered column beyond 0, the first cell after the headings and column 0 is
        // taken.
        if (m_logColumn <= 0) {
            m_logs->setCurrentCell(1, 1);
        } else {
            for (int r = logs.fixedRows(); r < logs.rowCount(); ++r) {
                // The cell is found by its text because its row may have moved. The first match
                // wins; without one, the Date cell of the last row, set by the refresh, stays
                // current.
                if (m_logColumn < logs.columnCount() && logs.text(r, m_logColumn) == clicked) {
                    m_logs->setCurrentCell(r, m_logColumn);
                    break;
                }
            }
        }
    }
    // A plain click: the lines of the cell found replace what the graph shows.
    m_shift = Qt::NoModifier;
    // This also overwrites the remembered row and column with the cell just made current, and
    // reads the book and sheet keys from the new contents.
    logGridClicked();
    RefreshAthleteRankingGrid();
    if (m_rankings->grid().rowCount() > m_rankings->grid().fixedRows())
        m_rankings->setCurrentCell(1, AthleteRankingsView::RankingGroup);
    // The cards are refreshed here only while their tab is in front; otherwise tabChosen does it
    // when the tab is opened.
    if (m_tabs->currentIndex() == ReportsTab)
        m_reports->RefreshAthleteWorkoutCards();
    m_reports->showThumbnails();
}

void AthleteFrame::RefreshAthleteLogGrid()
{
    showCaption();
    const AthleteClass *athlete = Global().CurrentAthlete;
    if (!athlete)
        return;
    // With no option chosen the combo box has no valid data, and all entries are shown.
    const int code = m_viewOptions->currentData().isValid() ? m_viewOptions->currentData().toInt()
                                                            : int(AthleteLogsView::AllEntries);
    // The guard lasts until the method returns, so it spans both the new contents and the move of
    // the current cell.
    const ViewGridView::RedrawSuspended off(*m_logs);
    m_logs->setGrid(AthleteLogsView::build(*athlete, code, m_logs->font().pointSizeF()));
    // The saved colours went with the old contents.
    Global().HighlightedCells().forgetGrid(m_logs->objectName());
    // As the fill leaves it: the last row's Date cell current.
    m_logs->setCurrentCell(m_logs->grid().rowCount() - 1, AthleteLogsView::Date);
}

void AthleteFrame::RefreshAthleteRankingGrid()
{
    showCaption();
    const AthleteClass *athlete = Global().CurrentAthlete;
    if (!athlete)
        return;
    const ViewGridView::RedrawSuspended off(*m_rankings);
    m_rankings->setGrid(AthleteRankingsView::build(*athlete, m_rankings->font().pointSizeF()));
}

void AthleteFrame::logGridClicked()
{
    // A grid without a current cell reports a negative index, which is treated as row or column 0.
    m_logRow = qMax(0, m_logs->currentRow());
    m_logColumn = qMax(0, m_logs->currentColumn());
    const ViewGrid &grid = m_logs->grid();
    const QString bookKey = grid.text(m_logRow, AthleteLogsView::BookKey);
    const QString sheetKey = grid.text(m_logRow, AthleteLogsView::SheetKey);
    // The comparison is exact: Ctrl alone adds to the graph, while Ctrl with Shift counts as a
    // plain click.
    const bool adding = m_shift == Qt::ControlModifier;
    // Earlier highlights are kept while adding, so that the marked cells match all the lines
    // shown.
    if (!adding)
        restoreHighlights();
    m_logs->setCurrentCell(m_logRow, m_logColumn);
    // A row without a book key ends here. The remembered book and sheet and the graph stay as they
    // were, though a plain click has already removed the highlights.
    if (!bookKey.startsWith(QLatin1String("BO")))
        return;
    const AthleteClass *athlete = Global().CurrentAthlete;
    // The key is checked before the lookup, so one the athlete's books lack gives a null book, and
    // with it a null sheet.
    m_athleteLogBook =
        athlete && athlete->Books().contains(bookKey) ? athlete->Books().Item(bookKey) : nullptr;
    m_athleteLogSheet = m_athleteLogBook ? m_athleteLogBook->Sheets().Item(sheetKey) : nullptr;
    // Cells to the right of the Log column select the book and sheet but leave the graph alone.
    if (m_logColumn <= AthleteLogsView::Log) {
        highlight(m_logRow, m_logColumn);
        drawGraph(m_logColumn, adding);
    }
    m_logs->setFocus();
}

// Records what the clicked column stands for, then has the whole list drawn. The part stays at its
// defaults for the All column, names a book for a log group and a sheet for a single log.
void AthleteFrame::drawGraph(int column, bool adding)
{
    if (!Global().CurrentAthlete)
        return;
    HistoryGraphOptions part;
    if (column == AthleteLogsView::LogGroup) {
        // A group without a book leaves the present graph standing, whereas a missing sheet below
        // hides the graph and empties the list.
        if (!m_athleteLogBook)
            return;
        part.PassedBookID = m_athleteLogBook->ID;
    } else if (column == AthleteLogsView::Log) {
        if (!m_athleteLogSheet) {
            m_graph->hide();
            m_drawn.clear();
            return;
        }
        part.PassedSheetID = m_athleteLogSheet->ID;
    }
    // All logs always start afresh; a group or a template adds to the lines
    // shown, or starts afresh.
    if (column == AthleteLogsView::All || !adding)
        m_drawn.clear();
    // Only the choice of logs is stored; the check boxes are read at drawing time, so they apply
    // to all pieces alike.
    m_drawn.append({column == AthleteLogsView::All, part});
    redrawGraph();
}

// Draws the recorded pieces in order into one graph, and does nothing while the list is empty. The
// current athlete is used for all of them, which is why showAthlete empties the list when the
// athlete changes.
void AthleteFrame::redrawGraph()
{
    const AthleteClass *athlete = Global().CurrentAthlete;
    if (!athlete || m_drawn.isEmpty())
        return;
    for (qsizetype i = 0; i < m_drawn.size(); ++i) {
        // Working on a copy keeps the check box states out of the stored piece.
        HistoryGraphOptions options = m_drawn.at(i).part;
        options.ShowTeamAverage = m_teamAverage->isChecked();
        options.ShowPositionAverage = m_positionAverage->isChecked();
        options.ShowDataValues = m_dataValues->isChecked();
        // Flagged entries stay out of the lines.
        options.OmitMissingData = true;
        // The first drawing starts with a new date span, the rest add to it.
        if (!m_drawn.at(i).allLogs) {
            // After a click on a group and a Ctrl click on a log, piece 0 gets AddGraph false and
            // ResetDateSpan true, and piece 1 the reverse. An all-logs piece can only be piece 0,
            // because drawGraph empties the list before adding it, and it keeps the default
            // options.
            options.AddGraph = i > 0;
            options.ResetDateSpan = i == 0;
        }
        DrawHistoryGraph(*athlete, m_graph->graph(), options);
    }
    // This undoes the hiding that drawGraph does for a row without a sheet.
    m_graph->show();
    m_graph->drawGraph();
}

void AthleteFrame::restoreHighlights()
{
    ViewGridHighlight grid(*m_logs);
    Global().HighlightedCells().RestoreHighlightedCells(grid);
}

void AthleteFrame::highlight(int row, int column)
{
    ViewGridHighlight grid(*m_logs);
    Global().HighlightedCells().HighlightGridCell(grid, row, column, InactiveCaption);
}

void AthleteFrame::tabChosen(int tab)
{
    // The page controls belong to the Reports tab and are hidden on the others.
    if (tab == ReportsTab) {
        m_reports->RefreshAthleteWorkoutCards();
        return;
    }
    m_reports->controls().hide();
    if (tab != RankingsTab)
        return;
    SportClass *sport = Global().CurrentSport;
    if (!sport)
        return;
    // Pending rankings are worked out when their tab is opened, for the whole sport and not just
    // this athlete.
    RecalculatePendingRankings(*sport);
    // The grid shows what the recalculation stored.
    RefreshAthleteRankingGrid();
    // A grid with headings only has no row to make current.
    if (m_rankings->grid().rowCount() > m_rankings->grid().fixedRows())
        m_rankings->setCurrentCell(1, AthleteRankingsView::RankingGroup);
}

bool AthleteFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_logs->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        // The modifiers are noted at the press because the click handler reads them from m_shift.
        // Masking drops others, such as the keypad flag, that would spoil the exact comparison
        // with Ctrl.
        m_shift = press->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (press->button() == Qt::RightButton) {
            m_logs->setFocus();
            const QModelIndex cell = m_logs->indexAt(press->position().toPoint());
            // A right press moves the current cell without running the click handler, so
            // highlights and graph stay. A press beside the cells moves nothing.
            if (cell.isValid())
                m_logs->setCurrentCell(cell.row(), cell.column());
            // Returning true keeps the press from the grid's own handling.
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

void AthleteFrame::showGraphMenu(const QPoint &position)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuGraph"));
    QAction *copy = menu.addAction(QStringLiteral("Copy Graph"));
    copy->setObjectName(QStringLiteral("mnuGraphCopy"));
    QAction *print = menu.addAction(QStringLiteral("Print Graph"));
    print->setObjectName(QStringLiteral("mnuGraphPrint"));
    connect(copy, &QAction::triggered, m_graph, &LineGraphWidget::copyToClipboard);
    connect(print, &QAction::triggered, this, &AthleteFrame::printGraphRequested);
    // The menu lives on the stack, which works because exec returns only after it has closed. The
    // position is relative to the graph and has to be turned into screen coordinates.
    menu.exec(m_graph->mapToGlobal(position));
}
