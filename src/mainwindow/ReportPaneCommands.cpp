#include "mainwindow/ReportPaneCommands.h"

#include "commands/ReportTemplateCommands.h"
#include "common/GlobalState.h"
#include "common/NodeKey.h"
#include "common/Today.h"
#include "mainwindow/DetailPanes.h"
#include "mainwindow/TreeController.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/reports/WorkoutClass.h"
#include "model/reports/Workouts.h"
#include "platform/PrintDocument.h"
#include "platform/ui/PrintDocumentDialog.h"
#include "platform/ui/PrintPreview.h"
#include "reports/LogDataPrintout.h"
#include "reports/ui/AthleteReportsTab.h"
#include "reports/ui/CardFrame.h"
#include "reports/ui/PageZoomBar.h"
#include "reports/ui/ReportThumbnails.h"
#include "reports/ui/TeamReportPanes.h"
#include "reports/ui/WorkoutFrame.h"

#include <QDate>
#include <QPushButton>
#include <functional>

namespace ReportPaneCommands {

namespace {

// The report template of the sport that the ID names; none when the current
// sport holds no such template.
WorkoutClass *workoutOf(int id)
{
    const SportClass *sport = Global().CurrentSport;
    const QString key = WorkoutClass::Prefix + QString::number(id);
    return sport && id > 0 && sport->Workouts().contains(key) ? sport->Workouts().Item(key)
                                                              : nullptr;
}

// Prints the report preview's pages through the print dialog, offering
// first to last, then shows page 1 again unless told to keep the page.
void printReport(CardFrame &frame, QWidget &parent, int first, int last, bool backToFirst)
{
    PrintDocument &document = frame.reportDocument();
    PrintDocumentDialog::print(document, &parent, first, last);
    if (backToFirst)
        document.setShownPage(1);
    frame.showPageCaption();
}

// The report of the selected thumbnail, filled in for the team's athletes that
// it selects, in its order.
void printFolderReport(CardFrame &frame, QWidget &parent)
{
    TeamClass *team = Global().CurrentTeam;
    const WorkoutClass *workout = workoutOf(frame.selectedWorkoutID());
    if (!team || !workout || team->Athletes().Count() == 0)
        return;
    QList<int> athleteIDs;
    for (const AthleteClass *athlete : TeamReportPanes::selectedAthletes(*team, *workout))
        athleteIDs << athlete->ID;
    frame.drawSelectedReport(*team, athleteIDs);
    printReport(frame, parent, 1, frame.reportDocument().pageCount(), true);
}

void printLogData(const CardFrame &frame, QWidget &parent)
{
    const GlobalState &g = Global();
    if (!g.CurrentProgram || !g.CurrentSport || !g.CurrentTeam || !g.CurrentWorkout)
        return;
    PrintDocument document;
    LogDataPrintout::build(
        frame.logData(),
        {g.CurrentProgram->Description,
         g.CurrentTeam->Description + QLatin1Char(' ') + g.CurrentSport->Description,
         g.CurrentWorkout->Description, Today()},
        document);
    PrintDocumentDialog::print(document, &parent);
}

void printCards(CardFrame &frame, QWidget &parent)
{
    const int nodeType = Global().CurrentNodeType;
    if (frame.currentTab() == CardFrame::LogDataTab)
        printLogData(frame, parent);
    else if (nodeType == NodeType::TeamReportTemplate)
        printReport(frame, parent, 1, Global().CardPageCount, true);
    else if (nodeType == NodeType::TeamReportsFolder)
        printFolderReport(frame, parent);
}

void printPage(CardFrame &frame, QWidget &parent)
{
    const int shown = frame.reportDocument().shownPage();
    printReport(frame, parent, shown, shown, false);
}

// Prints a report's document through the print dialog, all its pages
// offered, then shows page 1 again on the bar that pages it.
void printWholeReport(PrintDocument *document, PageZoomBar *bar, QWidget &parent)
{
    if (!document)
        return;
    PrintDocumentDialog::print(*document, &parent, 1, document->pageCount());
    document->setShownPage(1);
    if (bar)
        bar->showPage();
}

// Edits the report the pane has chosen: the selected thumbnail of a sport's
// report templates folder or of a team's Reports folder, or the report
// template shown; the same thumbnail is selected again afterwards, as an
// edit that saved draws the pane anew.
void editPaneReport(WorkoutFrame &workouts, CardFrame &cards)
{
    const GlobalState &g = Global();
    ReportThumbnails *thumbnails = nullptr;
    WorkoutClass *workout = nullptr;
    if (g.CurrentNodeType == NodeType::ReportTemplatesFolder ||
        g.CurrentNodeType == NodeType::ReportTemplate) {
        if (workouts.showsThumbnails())
            thumbnails = &workouts.thumbnails();
        else
            workout = g.CurrentWorkout;
    } else if (g.CurrentNodeType == NodeType::TeamReportsFolder) {
        thumbnails = &cards.thumbnails();
    }
    const int selected = thumbnails ? thumbnails->selectedNumber() : 0;
    if (thumbnails)
        workout = workoutOf(thumbnails->selectedWorkoutID());
    if (!workout)
        return;
    ReportTemplateCommands::EditReportTemplate(*workout);
    if (thumbnails)
        thumbnails->select(selected);
}

// Deletes the report template of the selected thumbnail and shows the folder
// again with the thumbnail at the same place selected (the one before when it
// was the last), whatever the user answered; or the template shown.
void deletePaneReport(TreeController &tree, CommandWindow &window, WorkoutFrame &workouts)
{
    using ReportTemplateCommands::DeleteReportTemplate;
    if (!workouts.isVisible())
        return;
    if (!workouts.showsThumbnails()) {
        if (WorkoutClass *workout = Global().CurrentWorkout)
            DeleteReportTemplate(window, *workout);
        return;
    }
    ReportThumbnails &thumbnails = workouts.thumbnails();
    WorkoutClass *workout = workoutOf(thumbnails.selectedWorkoutID());
    if (thumbnails.count() == 0 || !workout)
        return;
    const int selected = thumbnails.selectedNumber();
    const int after = selected == thumbnails.count() ? selected - 1 : selected;
    DeleteReportTemplate(window, *workout, {.select = false, .ask = true});
    tree.SelectNode(QString(Global().CurrentNodeKey));
    thumbnails.select(after);
}

void printWorkouts(WorkoutFrame &workouts, QWidget &parent)
{
    const int type = Global().CurrentNodeType;
    if (type == NodeType::ReportTemplatesFolder)
        printWholeReport(workouts.shownDocument(), nullptr, parent);
    else if (type == NodeType::ReportTemplate)
        printWholeReport(workouts.shownDocument(), &workouts.controls(), parent);
}

// The athlete Reports tab: one report enlarged, or the thumbnails again.
void toggleAthleteReport(AthleteReportsTab &tab)
{
    if (tab.isEnlarged())
        tab.showThumbnails();
    else
        tab.showEnlarged();
}

void onClick(QPushButton &button, TreeController &tree, const char *command)
{
    QObject::connect(&button, &QPushButton::clicked, &button,
                     [&tree, command] { tree.runCommand(QLatin1String(command)); });
}

} // namespace

void add(TreeController &tree, CommandWindow &window, DetailPanes &panes, QWidget &parent)
{
    auto *cards = qobject_cast<CardFrame *>(panes.frame(QStringLiteral("fraCard")));
    auto *workouts = qobject_cast<WorkoutFrame *>(panes.frame(QStringLiteral("fraWorkout")));
    auto *athleteReports = panes.findChild<AthleteReportsTab *>();
    if (!cards || !workouts || !athleteReports)
        return;
    const std::pair<const char *, std::function<void()>> commands[] = {
        {"PrintCards", [cards, &parent] { printCards(*cards, parent); }},
        {"PrintCardPage", [cards, &parent] { printPage(*cards, parent); }},
        {"EditPaneReport", [workouts, cards] { editPaneReport(*workouts, *cards); }},
        {"DeletePaneReport",
         [&tree, &window, workouts] { deletePaneReport(tree, window, *workouts); }},
        {"PrintWorkouts", [workouts, &parent] { printWorkouts(*workouts, parent); }},
        {"ViewAthleteCard", [athleteReports] { toggleAthleteReport(*athleteReports); }},
        {"PrintAthleteCard",
         [athleteReports, &parent] {
             printWholeReport(athleteReports->selectedDocument(),
                              athleteReports->isEnlarged()
                                  ? athleteReports->findChild<PageZoomBar *>()
                                  : nullptr,
                              parent);
         }},
    };
    for (const auto &[name, command] : commands)
        tree.setCommand(QLatin1String(name), command);

    onClick(*cards->findChild<QPushButton *>(QStringLiteral("cmdPrintCards")), tree, "PrintCards");
    onClick(*cards->findChild<QPushButton *>(QStringLiteral("cmdPrintPage")), tree,
            "PrintCardPage");
    onClick(workouts->newButton(), tree, "NewReportTemplate");
    onClick(workouts->editButton(), tree, "EditPaneReport");
    onClick(workouts->deleteButton(), tree, "DeletePaneReport");
    onClick(workouts->printButton(), tree, "PrintWorkouts");
    onClick(athleteReports->viewButton(), tree, "ViewAthleteCard");
    onClick(athleteReports->printButton(), tree, "PrintAthleteCard");
    // A double-click on a report thumbnail of either folder, or on the report
    // template shown, edits that report.
    const auto edit = [&tree] { tree.runCommand(QStringLiteral("EditPaneReport")); };
    QObject::connect(&cards->thumbnails(), &ReportThumbnails::thumbnailDoubleClicked, cards, edit);
    QObject::connect(&workouts->thumbnails(), &ReportThumbnails::thumbnailDoubleClicked, workouts,
                     edit);
    QObject::connect(&workouts->pageView(), &PrintPreview::doubleClicked, workouts, edit);
}

} // namespace ReportPaneCommands
