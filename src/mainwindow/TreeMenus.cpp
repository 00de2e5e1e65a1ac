/*
 * Builds the navigation tree's popup menus from one static table and reports each chosen item by
 * its entry name. The constructor turns every table row into a QMenu owned by the given widget and
 * connects each of its actions to the one handler, so no command is run or known here. Entry names
 * tie the parts together: they become object names, by which the access levels find and disable
 * entries, and they are what the handler receives.
 */
#include "mainwindow/TreeMenus.h"

#include <QMenu>

#include <initializer_list>
#include <utility>

namespace {

using Item = std::pair<const char *, const char *>; // entry name, caption

// One popup as plain data. The strings are literals and the item list refers to its elements
// without owning them, so a definition is meant to live in the static table and be read from
// there.
struct MenuDefinition
{
    // Identifies the popup, since captions repeat: "Logs", "Reports" and "Teams" each head two
    // menus, one for the folder and one for the node inside it.
    const char *name;
    const char *caption;
    // The order here is the order in the popup.
    std::initializer_list<Item> items;
};

// The names are a contract with other code, while captions can be reworded freely. TreeController
// compares mnuWorkoutList1, mnuWorkoutsEditWorkout, mnuWorkoutsDeleteWorkout and
// mnuTeamWorkoutEditWorkout as strings and otherwise runs the command registered under the item's
// name, so a renamed item would no longer find its action.
const std::initializer_list<MenuDefinition> &definitions()
{
    // Static because the function returns a reference to it and the definitions point into it; it
    // is set up on the first call and then lasts until the program ends.
    static const std::initializer_list<MenuDefinition> list = {
        {"mnuRoot",
         "Root",
         {{"mnuRootList1", "New Training Program..."},
          {"mnuRootList2", "Paste Training Program"},
          {"mnuRootList3", "Import Training Program..."},
          {"mnuRootList4", "Run Setup Assistant..."},
          {"mnuRootList5", "Download All to Mobile Device..."},
          {"mnuRootList6", "Upload from Mobile Device..."}}},
        {"mnuPrograms",
         "Programs",
         {{"mnuProgramsList1", "Edit Training Program..."},
          {"mnuProgramsList2", "Copy Training Program"},
          {"mnuProgramsList3", "Cut Training Program"},
          {"mnuProgramsList4", "Delete Training Program..."},
          {"mnuProgramsList5", "Export Training Program..."},
          {"mnuProgramsList6", "New Sport..."},
          {"mnuProgramsList7", "Paste Sport"},
          {"mnuProgramsList8", "Bar Loading..."},
          {"mnuProgramsList9", "Download This Training Program to Mobile Device..."},
          {"mnuProgramsList10", "Upload from Mobile Device..."}}},
        {"mnuSports",
         "Sports",
         {{"mnuSportsList1", "Edit Sport..."},
          {"mnuSportsList2", "Copy Sport"},
          {"mnuSportsList3", "Cut Sport"},
          {"mnuSportsList4", "Delete Sport..."},
          {"mnuSportsList5", "Paste Team"},
          {"mnuSportsList6", "Positions..."},
          {"mnuSportsList7", "Download This Sport to Mobile Device..."},
          {"mnuSportsList8", "Upload from Mobile Device..."}}},
        {"mnuLogs",
         "Logs",
         {{"mnuLogsList1", "New Log Group..."}, {"mnuLogsList2", "Paste Log Group"}}},
        {"mnuLogsList3",
         "Logs",
         {{"mnuLogsEditLog", "Edit Log Group..."},
          {"mnuLogsCopyLog", "Copy Log Group"},
          {"mnuLogsCutLog", "Cut Log Group"},
          {"mnuLogsDeleteLog", "Delete Log Group..."},
          {"mnuLogsNewSkill", "New Log Template..."},
          {"mnuLogsPasteSkill", "Paste Log Template"}}},
        {"mnuSkills",
         "Skills",
         {{"mnuSkillsEditSkill", "Edit Log Template..."},
          {"mnuSkillsCopySkill", "Copy Log Template"},
          {"mnuSkillsCutSkill", "Cut Log Template"},
          {"mnuSkillsDeleteSkill", "Delete Log Template..."}}},
        {"mnuRankings",
         "Rankings",
         {{"mnuRankingsList1", "New Ranking Group..."},
          {"mnuRankingsList2", "Paste Ranking Group"}}},
        {"mnuRankingsList3",
         "Ranking",
         {{"mnuRankingEditRanking", "Edit Ranking Group..."},
          {"mnuRankingCopyRanking", "Copy Ranking Group"},
          {"mnuRankingCutRanking", "Cut Ranking Group"},
          {"mnuRankingDeleteRanking", "Delete Ranking Group..."},
          {"mnuRankingNewComponent", "New Ranking Template..."},
          {"mnuRankingPasteComponent", "Paste Ranking Template"}}},
        {"mnuComponents",
         "Components",
         {{"mnuComponentsEditComponent", "Edit Ranking Template..."},
          {"mnuComponentsCopyComponent", "Copy Ranking Template"},
          {"mnuComponentsCutComponent", "Cut Ranking Template"},
          {"mnuComponentsDeleteComponent", "Delete Ranking Template..."}}},
        {"mnuWorkout",
         "Reports",
         {{"mnuWorkoutList1", "New Report Template..."},
          {"mnuWorkoutList2", "Paste Report Template"}}},
        {"mnuWorkoutList3",
         "Reports",
         {{"mnuWorkoutsEditWorkout", "Edit Report Template..."},
          {"mnuWorkoutsCopyWorkout", "Copy Report Template"},
          {"mnuWorkoutsCutWorkout", "Cut Report Template"},
          {"mnuWorkoutsDeleteWorkout", "Delete Report Template..."}}},
        {"mnuTeam", "Teams", {{"mnuTeamsList1", "New Team..."}, {"mnuTeamsList2", "Paste Team"}}},
        {"mnuTeamsList3",
         "Teams",
         {{"mnuTeamsEditTeam", "Edit Team..."},
          {"mnuTeamsCopyTeam", "Copy Team"},
          {"mnuTeamsCutTeam", "Cut Team"},
          {"mnuTeamsDeleteTeam", "Delete Team..."},
          {"mnuTeamsDownloadTeam", "Download This Team to Mobile Device..."},
          {"mnuTeamsUploadTeam", "Upload from Mobile Device..."}}},
        {"mnuAthletes",
         "Athletes",
         {{"mnuTeamsNewAthlete", "New Athlete..."},
          {"mnuTeamsPasteAthlete", "Paste Athlete"},
          {"mnuTeamsDeleteAllAthletes", "Delete All Athletes..."},
          {"mnuTeamsImportAthletes", "Import Athletes..."},
          {"mnuTeamsAdvanceGrade", "Advance Grade/Class..."}}},
        {"mnuAthlete",
         "Athlete",
         {{"mnuAthleteEditAthlete", "Edit Athlete..."},
          {"mnuAthleteCopyAthlete", "Copy Athlete"},
          {"mnuAthleteCutAthlete", "Cut Athlete"},
          {"mnuAthleteDeleteAthlete", "Delete Athlete..."},
          {"mnuAthleteMoveAthlete", "Move Athlete..."},
          {"mnuAthleteCopyLogData", "Copy Log Data"},
          {"mnuAthletePasteLogData", "Paste Log Data"}}},
        {"mnuTeamLogAnchor", "Team Log Anchor", {{"mnuTeamsAddLog", "Assign Log Group..."}}},
        {"mnuTeamLog", "Team Log", {{"mnuTeamLogDeleteLog", "Unassign Log Group..."}}},
        {"mnuTeamRankingAnchor",
         "Team Ranking Anchor",
         {{"mnuTeamsAddRanking", "Assign Ranking Group..."},
          {"mnuTeamsRecalculateRankings", "Recalculate All Ranking Groups"}}},
        {"mnuTeamRanking",
         "Team Ranking",
         {{"mnuTeamRankingDeleteRanking", "Unassign Ranking Group..."}}},
        {"mnuTeamWorkoutAnchor",
         "Team Report Anchor",
         {{"mnuTeamsAddWorkout", "Assign Report Template..."}}},
        {"mnuTeamWorkout",
         "Team Report",
         {{"mnuTeamWorkoutDeleteWorkout", "Unassign Report Template..."},
          {"mnuTeamWorkoutEditWorkout", "Edit Report Template..."}}},
    };
    return list;
}

} // namespace

// The menus are children of the owner, which deletes them. The table is read once, here, so each
// TreeMenus builds its own full set of popups.
TreeMenus::TreeMenus(QWidget &owner, Handler handler)
{
    for (const MenuDefinition &definition : definitions()) {
        // fromLatin1 reads one byte as one character, so the names and captions in the table must
        // stay within Latin-1.
        auto *menu = new QMenu(QString::fromLatin1(definition.caption), &owner);
        const QString name = QString::fromLatin1(definition.name);
        menu->setObjectName(name);
        // The menu's own action carries the name too, so a search for a QAction by entry name
        // finds it just as it finds a single item. Disabling that action disables the whole popup.
        menu->menuAction()->setObjectName(name);
        for (const auto &[itemName, caption] : definition.items) {
            QAction *action = menu->addAction(QString::fromLatin1(caption));
            const QString item = QString::fromLatin1(itemName);
            // This name lets SetMenuAccessLevels find the item among the window's descendants and
            // grey it out; a disabled action cannot be triggered, so its command is then out of
            // reach from the popup.
            action->setObjectName(item);
            // The lambda keeps its own copies of the handler and the name, because both locals are
            // gone when an item is chosen. With the menu as context the connection ends when the
            // menu is deleted. Choosing "Edit Team..." calls the handler with mnuTeamsEditTeam.
            QObject::connect(action, &QAction::triggered, menu, [handler, item] { handler(item); });
        }
        // Stored under the popup's name, not its caption; the tree controller asks for a popup by
        // the contextMenu name of the node's kind.
        m_menus.insert(name, menu);
    }
}
