#include "mainwindow/ReportPaneCommands.h"

#include "commands/ReportTemplateCommands.h"
#include "common/GlobalState.h"
#include "common/NodeKey.h"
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
#include "reports/ui/CardFrame.h"
#include "reports/ui/TeamReportPanes.h"

#include <QDate>
#include <QPushButton>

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
         g.CurrentWorkout->Description, QDate::currentDate()},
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

// Edits the report of the selected thumbnail of a team's Reports folder, and
// selects the same thumbnail again afterwards.
void editFolderReport(CardFrame &frame)
{
    if (Global().CurrentNodeType != NodeType::TeamReportsFolder)
        return;
    const int selected = frame.selectedThumbnail();
    WorkoutClass *workout = workoutOf(frame.selectedWorkoutID());
    if (!workout)
        return;
    ReportTemplateCommands::EditReportTemplate(*workout);
    if (selected <= frame.thumbnailCount())
        frame.selectThumbnail(selected);
}

void onClick(DetailPanes &panes, const char *button, const std::function<void()> &run)
{
    if (auto *b = panes.findChild<QPushButton *>(QLatin1String(button)))
        QObject::connect(b, &QPushButton::clicked, b, run);
}

} // namespace

void add(TreeController &tree, CommandWindow &, DetailPanes &panes, QWidget &parent)
{
    auto *frame = qobject_cast<CardFrame *>(panes.frame(QStringLiteral("fraCard")));
    if (!frame)
        return;
    tree.setCommand(QStringLiteral("PrintCards"), [frame, &parent] { printCards(*frame, parent); });
    tree.setCommand(QStringLiteral("PrintCardPage"),
                    [frame, &parent] { printPage(*frame, parent); });
    tree.setCommand(QStringLiteral("EditCardReport"), [frame] { editFolderReport(*frame); });
    onClick(panes, "cmdPrintCards", [&tree] { tree.runCommand(QStringLiteral("PrintCards")); });
    onClick(panes, "cmdPrintPage", [&tree] { tree.runCommand(QStringLiteral("PrintCardPage")); });
    QObject::connect(frame, &CardFrame::thumbnailDoubleClicked, frame,
                     [&tree] { tree.runCommand(QStringLiteral("EditCardReport")); });
}

} // namespace ReportPaneCommands
