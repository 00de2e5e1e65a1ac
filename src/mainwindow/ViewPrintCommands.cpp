/*
 * Registers the print commands of the detail panes with the tree controller. A command reads its
 * pane and the global selection when it runs, not when it is registered, so it prints what is on
 * show at that moment. The page building is passed as a function to one shared routine, which
 * shows progress, reports errors and opens the print dialog. The quick view may first ask what to
 * include and keeps that dialog after a cancel. The panes and the window are held by reference and
 * must outlive the commands.
 */
#include "mainwindow/ViewPrintCommands.h"

#include "common/ErrorLog.h"
#include "common/GlobalState.h"
#include "common/ProgressSink.h"
#include "mainwindow/DetailPanes.h"
#include "mainwindow/QuickGraphMenu.h"
#include "mainwindow/TreeController.h"
#include "model/logs/LogClass.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/RankingClass.h"
#include "platform/PrintDocument.h"
#include "platform/ui/LineGraphWidget.h"
#include "platform/ui/PrintDocumentDialog.h"
#include "printing/PaneGridPrints.h"
#include "printing/QuickViewPrint.h"
#include "printing/TemplatePanePrints.h"
#include "views/ui/AthleteFrame.h"
#include "views/ui/ListPane.h"
#include "views/ui/QuickGraphArea.h"
#include "views/ui/TeamLogQuickViewFrame.h"
#include "views/ui/ViewGridView.h"
#include "views/ui/frmPrintSelection.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

namespace ViewPrintCommands {

namespace {

// Collects the descriptions of whatever is selected at the moment of the call. A level without a
// selection leaves its name empty, so the callers need no null checks of their own.
PaneGridPrints::Names selectionNames()
{
    const GlobalState &g = Global();
    PaneGridPrints::Names names;
    if (g.CurrentProgram)
        names.program = g.CurrentProgram->Description;
    if (g.CurrentSport)
        names.sport = g.CurrentSport->Description;
    if (g.CurrentTeam)
        names.team = g.CurrentTeam->Description;
    if (g.CurrentLog)
        names.logGroup = g.CurrentLog->Description;
    if (g.CurrentRanking)
        names.rankingGroup = g.CurrentRanking->Description;
    if (g.CurrentAthlete)
        names.athlete = g.CurrentAthlete->FullName();
    return names;
}

// Builds the document and offers it in the print dialog; an error while it
// is built is reported and nothing is printed. The document is the window's
// while the dialog shows.
void printThroughDialog(QWidget &window, const char *procedure,
                        const std::function<void(PrintDocument &)> &build)
{
    PrintDocument document(&window);
    document.setObjectName(QStringLiteral("vspMain"));
    try {
        // The progress display lives only inside the try block, so it is gone before an error is
        // reported or the print dialog opens.
        ProgressScope progress(Global().progress(), QStringLiteral("Preparing the pages..."), 0);
        // The pages made so far go to the dialog, the first at once and then
        // every 50 ms, so that the window paints while a long print is made.
        const QMetaObject::Connection counting =
            QObject::connect(&document, &PrintDocument::pageStarted, &document,
                             [&progress](int page) { progress.setValueAtIntervals(page); });
        build(document);
        // The connected function refers to the progress display, which ends with this block, while
        // the document lives on into the dialog; the link must be cut here.
        QObject::disconnect(counting);
    } catch (const std::exception &e) {
        ReportError(QLatin1String(procedure), 1, e);
        return;
    }
    // A build that made no page ends quietly, without a dialog.
    if (document.pageCount() > 0)
        PrintDocumentDialog::print(document, &window);
}

// Searches at any depth below the parent, by object name and type, and gives null when nothing
// fits. The readers below turn that null into a neutral value, so a control that is absent doesn't
// stop a print.
template <typename T> T *child(const QWidget &parent, const char *name)
{
    return parent.findChild<T *>(QLatin1String(name));
}

QString textOf(const QWidget &parent, const char *name)
{
    const auto *label = child<QLabel>(parent, name);
    return label ? label->text() : QString();
}

// A missing option counts as not chosen.
bool checked(const QWidget &parent, const char *name)
{
    const auto *option = child<QRadioButton>(parent, name);
    return option && option->isChecked();
}

// The index of the option of the group shown selected, -1 for none.
int selectedOf(const QWidget &parent, std::initializer_list<const char *> group)
{
    // The result is the position in the list passed in, so the order of the names matters: with
    // optRoundUp checked, the rounding list of rankingTemplatePane gives 2.
    int i = 0;
    for (const char *name : group) {
        if (checked(parent, name))
            return i;
        ++i;
    }
    return -1;
}

// The colour is read from the swatch's window background, with white standing in for a missing
// swatch.
QColor swatchOf(const QWidget &parent, const char *name)
{
    const auto *swatch = child<QFrame>(parent, name);
    return swatch ? swatch->palette().color(QPalette::Window) : QColor(Qt::white);
}

double labelSize(const QWidget &parent, const char *name)
{
    const auto *label = child<QLabel>(parent, name);
    return label ? label->font().pointSizeF() : 8;
}

// A template pane with the program and sport of the selection.
template <typename Pane> Pane paneOfSelection()
{
    const PaneGridPrints::Names names = selectionNames();
    Pane pane;
    pane.program = names.program;
    pane.sport = names.sport;
    return pane;
}

// Reads the log template's values back from the labels, options and swatches of its frame, so the
// print agrees with the pane and not with a fresh look at the model.
TemplatePanePrints::LogTemplatePane logTemplatePane(const QGroupBox &frame)
{
    auto pane = paneOfSelection<TemplatePanePrints::LogTemplatePane>();
    pane.name = textOf(frame, "lblSkillDescription");
    // 1 for more is better, 2 for less is better, 0 when neither option is checked.
    pane.direction = checked(frame, "optMoreIsBetter")   ? 1
                     : checked(frame, "optLessIsBetter") ? 2
                                                         : 0;
    pane.lineColour = swatchOf(frame, "pctLineColor");
    pane.teamAverageColour = swatchOf(frame, "pctTeamAvgLineColor");
    pane.positionAverageColour = swatchOf(frame, "pctPositionAvgLineColor");
    pane.positions = textOf(frame, "lblSkillPositions");
    pane.fontSize = labelSize(frame, "Label1");
    return pane;
}

TemplatePanePrints::RankingTemplatePane rankingTemplatePane(const QGroupBox &frame)
{
    auto pane = paneOfSelection<TemplatePanePrints::RankingTemplatePane>();
    pane.name = textOf(frame, "lblComponentName");
    // Without the grid the rows stay as the pane was made, and the rest is still filled in.
    if (const auto *grid = child<ViewGridView>(frame, "flxRankings"))
        pane.rows = grid->grid();
    // This and the next three values are positions in their lists, or -1 when no option is
    // checked; reordering the names would change the numbers handed to the print.
    pane.calculation =
        selectedOf(frame, {"optCalculateSum", "optCalculateAverage", "optCalculateFormula"});
    pane.rounding =
        selectedOf(frame, {"optRoundNone", "optRoundNearest", "optRoundUp", "optRoundDown"});
    pane.order = selectedOf(frame, {"optHighToLow", "optLowToHigh"});
    pane.ties = selectedOf(frame, {"optBump", "optNoBump"});
    pane.formula = textOf(frame, "lblComponentFormula");
    pane.decimalPlaces = textOf(frame, "lblDecimalPlaces");
    pane.roundingMultiple = textOf(frame, "lblRoundingMultiple");
    pane.positions = textOf(frame, "lblComponentPositions");
    pane.fontSize = labelSize(frame, "lblRankingLabels0");
    return pane;
}

// The QuickView's graphs that show, in their order.
QList<PrintedGraph> quickViewGraphs(const QGroupBox &frame)
{
    QList<PrintedGraph> graphs;
    const auto *area = child<QScrollArea>(frame, "vsvQuickGraph");
    const auto *stack = area ? qobject_cast<const QuickGraphArea *>(area->widget()) : nullptr;
    // Graphs are numbered from 1, and a missing area ends the loop before it starts. The test is
    // for graphs hidden themselves, so a graph whose parent happens not to be visible is still
    // included.
    for (int k = 1; stack && k <= stack->count(); ++k)
        if (const LineGraphWidget *graph = stack->graph(k); graph && !graph->isHidden())
            graphs << QuickGraphMenu::printedGraph(*graph);
    return graphs;
}

// The QuickView's print: the print selection decides what goes in when the
// log view shows graphs. After "Cancel" the dialog stays, keeping its box;
// after a choice the next print asks with the box cleared.
class QuickViewPrinting
{
public:
    QuickViewPrinting(DetailPanes &panes, QWidget &window) : m_panes(panes), m_window(window) {}

    void operator()()
    {
        QGroupBox *frame = m_panes.frame(QStringLiteral("fraQuickView"));
        const ViewGridView *grid = m_panes.grid(QStringLiteral("flxQuickView"));
        const int nodeType = Global().CurrentNodeType;
        // Nothing is asked or printed when the frame or grid is missing, the grid has no rows, or
        // the current node is of a kind without a quick view.
        if (!frame || !grid || grid->grid().rowCount() == 0 ||
            !QuickViewPrint::isQuickView(nodeType))
            return;
        QuickViewPrint::Contents contents;
        if (QuickViewPrint::printsGraphs(nodeType) && TeamLogQuickViewFrame::graphsShown(*frame)) {
            // The pointer is null on the first print, after a completed choice and if the window
            // has deleted the dialog; after a cancel the same dialog comes up again.
            if (!m_selection)
                m_selection = new frmPrintSelection(&m_window);
            m_selection->exec();
            if (m_selection->Cancel)
                return;
            // Graphs alone gives graphs without data, Both gives the two together, and any other
            // choice gives data only.
            contents.graphs = m_selection->PrintSelection == frmPrintSelection::Graphs ||
                              m_selection->PrintSelection == frmPrintSelection::Both;
            contents.data = m_selection->PrintSelection != frmPrintSelection::Graphs;
            contents.groupByAthlete = m_selection->GroupByAthlete;
            // The answers must be read before this. Deleting the dialog also clears the pointer,
            // which makes the next print create a new one.
            delete m_selection.data();
        }
        // The graphs are gathered before the document is started, and only if they were asked for;
        // otherwise the list is empty.
        const QList<PrintedGraph> graphs =
            contents.graphs ? quickViewGraphs(*frame) : QList<PrintedGraph>();
        // The function refers to local variables, which works because the document is built before
        // this call returns.
        printThroughDialog(m_window, "cmdPrintQuickView_Click", [&](PrintDocument &document) {
            QuickViewPrint::print(grid->grid(), nodeType, selectionNames(), contents, graphs,
                                  document);
        });
    }

private:
    DetailPanes &m_panes;
    QWidget &m_window;
    QPointer<frmPrintSelection> m_selection; // the window's, while it keeps an answer
};

} // namespace

void add(TreeController &tree, DetailPanes &panes, QWidget &window)
{
    tree.setCommand(QStringLiteral("cmdPrintLogsRankings"), [&panes, &window] {
        const ViewGrid &grid = panes.listPane().grid().grid();
        printThroughDialog(window, "cmdPrintLogsRankings_Click", [&](PrintDocument &document) {
            PaneGridPrints::list(grid, Global().CurrentNodeType, selectionNames(), document);
        });
    });

    // If the athlete frame is absent or of another type, its three commands are not registered at
    // all.
    auto *athlete = qobject_cast<AthleteFrame *>(panes.frame(QStringLiteral("fraAthlete")));
    if (athlete) {
        tree.setCommand(QStringLiteral("cmdPrintAthleteLog"), [athlete, &window] {
            // The graph goes along only if it is visible on screen when the command runs;
            // otherwise the logs are printed without one.
            std::optional<PrintedGraph> graph;
            if (athlete->graph().isVisible())
                graph = QuickGraphMenu::printedGraph(athlete->graph());
            printThroughDialog(window, "cmdPrintAthleteLog_Click", [&](PrintDocument &document) {
                PaneGridPrints::athleteLogs(athlete->logGrid().grid(), athlete->AthleteLogRow(),
                                            athlete->AthleteLogCol(), selectionNames(), graph,
                                            document);
            });
        });
        tree.setCommand(QStringLiteral("cmdPrintAthleteRanking"), [athlete, &window] {
            printThroughDialog(window, "cmdPrintAthleteRanking_Click",
                               [&](PrintDocument &document) {
                                   PaneGridPrints::athleteRankings(athlete->rankingGrid().grid(),
                                                                   selectionNames(), document);
                               });
        });
        // Prints the graph alone. The command does nothing unless the current node's type is 8, so
        // a call from another view has no effect.
        tree.setCommand(QStringLiteral("mnuGraphPrint"), [athlete, &window] {
            if (Global().CurrentNodeType != 8)
                return;
            printThroughDialog(window, "mnuGraphPrint_Click", [&](PrintDocument &document) {
                QuickGraphMenu::printInto(athlete->graph(), document);
            });
        });
    }

    // Only the frame is captured; its labels and options are read when the document is built, so
    // the template last shown is the one printed.
    if (QGroupBox *frame = panes.frame(QStringLiteral("fraLogTemplate")))
        tree.setCommand(QStringLiteral("cmdPrintSkill"), [frame, &window] {
            printThroughDialog(window, "cmdPrintSkill_Click", [&](PrintDocument &document) {
                TemplatePanePrints::logTemplate(logTemplatePane(*frame), document);
            });
        });
    if (QGroupBox *frame = panes.frame(QStringLiteral("fraRankingTemplate")))
        tree.setCommand(QStringLiteral("cmdPrintComponent"), [frame, &window] {
            printThroughDialog(window, "cmdPrintComponent_Click", [&](PrintDocument &document) {
                TemplatePanePrints::rankingTemplate(rankingTemplatePane(*frame), document);
            });
        });

    if (QGroupBox *frame = panes.frame(QStringLiteral("fraQuickView"))) {
        // An object with its own state is used here instead of a plain lambda, because the
        // selection dialog kept after a cancel has to last from one print to the next.
        tree.setCommand(QStringLiteral("cmdPrintQuickView"), QuickViewPrinting(panes, window));
        // The frame's own button goes through the controller under the same command name, so both
        // ways of printing share one path.
        if (auto *button = child<QPushButton>(*frame, "cmdPrintQuickView"))
            QObject::connect(button, &QPushButton::clicked, button,
                             [&tree] { tree.runCommand(QStringLiteral("cmdPrintQuickView")); });
    }
}

} // namespace ViewPrintCommands
