/*
 * Assigns log groups, ranking groups and report templates to a team, and takes them away again.
 * Assigning checks access and that the team has athletes, asks the dialog host for a choice, then
 * gives each athlete lacking it a member object and the team's folder one node. Unassigning checks
 * access, asks for confirmation, then removes those members and nodes through unassign. Model and
 * tree changes run together inside CommandSteps::storedInTransaction, and the window's selection
 * moves only after that has succeeded.
 */
#include "commands/AssignmentCommands.h"

#include "commands/CommandSteps.h"
#include "commands/CommandWindow.h"
#include "commands/GroupCommandSteps.h"
#include "commands/GroupDialogHost.h"
#include "commands/NodeAfterDelete.h"
#include "commands/RankingMarks.h"
#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "common/NavigationTree.h"
#include "common/NumberedError.h"
#include "logentry/RecalculationScope.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/Sheets.h"
#include "model/logs/Skills.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/GroupAssignments.h"
#include "model/organisation/ModelTree.h"
#include "model/organisation/TeamClass.h"
#include "model/organisation/TeamFolderNodes.h"
#include "model/rankings/Components.h"
#include "model/rankings/MeasureClass.h"
#include "model/rankings/Measures.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Readings.h"
#include "model/reports/CardClass.h"
#include "model/reports/Cards.h"
#include "model/reports/WorkoutClass.h"

using namespace GroupCommandSteps;
using Folder = TeamFolderNodes::Folder;

namespace AssignmentCommands {

namespace {

constexpr int EditAccess = 1;

// Reports leaves the switch for the final return, so the function returns a key on every path.
QString folderOf(const TeamClass &team, Folder folder)
{
    switch (folder) {
    case Folder::Logs:
        return team.NodeLogs;
    case Folder::Rankings:
        return team.NodeRankings;
    case Folder::Reports:
        break;
    }
    return team.NodeWorkouts;
}

// Whether the athlete holds a member (book, measure, card) of the group.
template <typename Members, typename Member, typename Group>
bool holds(const AthleteClass &athlete, Members &(AthleteClass::*members)() const,
           Group *Member::*assigned, const Group &group)
{
    // The two member pointers let one template serve all three kinds: &AthleteClass::Books with
    // &BookClass::Log asks whether a book of the athlete belongs to this log group. No matching
    // keys means the athlete does not hold it.
    return !GroupAssignments::keysOf((athlete.*members)(), assigned, group).isEmpty();
}

// Takes every member of the group out of every athlete of the team.
template <typename Members, typename Member, typename Group>
void removeHeld(const TeamClass &team, Members &(AthleteClass::*members)() const,
                Group *Member::*assigned, const Group &group)
{
    for (const AthleteClass &athlete : team.Athletes()) {
        Members &held = (athlete.*members)();
        // keysOf gathers the keys before the first Remove, so the collection is not changed while
        // it is being searched. An athlete without the group yields no keys and is passed over.
        for (const QString &key : GroupAssignments::keysOf(held, assigned, group))
            held.Remove(key);
    }
}

// Gives every athlete of the team that lacks it a member of the group, and
// the folder its node unless it shows one already; returns the node's key.
template <typename Give>
QString assign(CommandWindow &window, const TeamClass &team, Folder folder, int groupID,
               const QString &text, Give give)
{
    // The callback decides for itself whether an athlete still needs the member, so running this
    // again on a partly assigned team fills only the gaps.
    for (AthleteClass &athlete : team.Athletes())
        give(athlete);
    // A group that already has a node in the folder gets no second one; the key of the first node
    // found is returned for selection.
    const QStringList shown =
        assignmentNodes(window.navigationTree(), folderOf(team, folder), groupID);
    if (!shown.isEmpty())
        return shown.first();
    // Item counts from 1, so this is the first athlete's ID. It needs a team with at least one
    // athlete, which mayAssign has established before any caller gets here.
    return TeamFolderNodes::add(team, folder, team.Athletes().Item(1)->ID, groupID, text);
}

// Access is checked first, so a user without it is not told about the team's athletes. True means
// both conditions hold; on false the command must stop before opening its dialog.
bool mayAssign(const TeamClass &team, const QString &refusal, const QString &what)
{
    if (!CheckAccess(EditAccess, false, refusal))
        return false;
    if (team.Athletes().Count() > 0)
        return true;
    CommandSteps::tell(
        QStringLiteral("There must be at least one athlete on the team before %1 can be "
                       "assigned.")
            .arg(what),
        QStringLiteral("No Athletes"));
    return false;
}

// Both names go into one arg call, so a "%2" inside the first name is not taken for a placeholder.
// The detail is appended afterwards for the same reason: its text is not searched for placeholders
// again.
QString removalQuestion(const QString &name, const TeamClass &team, const QString &detail)
{
    return QStringLiteral("Are you sure you want to remove %1 from %2?\r\n\r\n")
               .arg(name, team.Description) +
           detail;
}

// Removes the group's nodes from the team's folder and selects the node that
// follows; on an error nothing is removed.
template <typename Change>
void unassign(CommandWindow &window, const TeamClass &team, Folder folder, int groupID,
              const QString &node, Change change)
{
    // This is built while the node is still in the tree, and asked for its key only after the
    // removal, when the node itself can no longer be selected.
    const NodeAfterDelete after(window.navigationTree(), node);
    if (!CommandSteps::storedInTransaction([&] {
            change();
            // The nodes are looked up by group, so any further nodes of the same group in this
            // folder go too, not just the one the command was called on.
            const QStringList nodes =
                assignmentNodes(window.navigationTree(), folderOf(team, folder), groupID);
            for (const QString &key : nodes)
                ModelTree().removeNode(key);
            // The node the command was called on may not be among those found. It is then removed
            // separately, provided the tree still has it, so that no key is removed twice.
            if (!nodes.contains(node) && window.navigationTree().findNode(node))
                ModelTree().removeNode(node);
        }))
        return;
    // Reached only when the transaction succeeded; otherwise the early return leaves the selection
    // where it was.
    window.selectNode(after.key(window.navigationTree(), Global().CurrentNodeKey));
}

} // namespace

// Several log groups can be assigned in one go, all in one transaction: if one fails, none is
// kept. An empty choice ends the command without a message.
void AssignLogGroup(CommandWindow &window, GroupDialogHost &dialogs, TeamClass &team)
{
    if (!mayAssign(team, QStringLiteral("Sorry, you are not allowed to assign log groups."),
                   QStringLiteral("a log group")))
        return;
    const QList<LogClass *> chosen = dialogs.chooseLogGroups(team);
    if (chosen.isEmpty())
        return;
    // Each pass overwrites this, so with three groups chosen the node of the third is selected at
    // the end. The lambdas set it by reference and it is read only after success.
    QString last;
    if (!CommandSteps::storedInTransaction([&] {
            for (LogClass *log : chosen)
                last = assign(window, team, Folder::Logs, log->ID, log->Description,
                              [log](AthleteClass &athlete) {
                                  // The check is made per athlete. On a team of 20 where 18
                                  // already hold the log, two get a new book and the others keep
                                  // theirs with its sheets.
                                  if (holds(athlete, &AthleteClass::Books, &BookClass::Log, *log))
                                      return;
                                  // A new book starts with one sheet for each skill of the log,
                                  // added in the same transaction so that no book is stored
                                  // without its sheets.
                                  BookClass &book = athlete.Books().Add(*log, 0);
                                  for (SkillClass &skill : log->Skills())
                                      book.Sheets().Add(skill, 0);
                              });
        }))
        return;
    window.selectNode(last);
}

// Works as AssignLogGroup does, with a measure in place of the book and one reading per component
// in place of the sheets, and then calculates the scores once the assignment is stored.
void AssignRankingGroup(CommandWindow &window, GroupDialogHost &dialogs, TeamClass &team)
{
    if (!mayAssign(team, QStringLiteral("Sorry, you are not allowed to assign ranking groups."),
                   QStringLiteral("a ranking group")))
        return;
    const QList<RankingClass *> chosen = dialogs.chooseRankingGroups(team);
    if (chosen.isEmpty())
        return;
    QString last;
    if (!CommandSteps::storedInTransaction([&] {
            for (RankingClass *ranking : chosen)
                last = assign(window, team, Folder::Rankings, ranking->ID, ranking->Description,
                              [ranking](AthleteClass &athlete) {
                                  if (holds(athlete, &AthleteClass::Measures,
                                            &MeasureClass::Ranking, *ranking))
                                      return;
                                  // The measure and its readings must be stored before the
                                  // calculation below, which works on the team's readings.
                                  MeasureClass &measure = athlete.Measures().Add(*ranking, 0);
                                  for (ComponentClass &component : ranking->Components())
                                      measure.Readings().Add(component, 0);
                              });
        }))
        return;
    // The new readings get their scores and places at once. A template's
    // recalculation flag stays as it was: other teams may still wait for it.
    // A template whose calculation failed (it has said why) is flagged, so
    // that the next catch-up scores the new readings.
    QList<ComponentClass *> failed;
    // A failure does not end the loop: with four components of which the second fails, the third
    // and fourth are still calculated and only the second is marked.
    for (RankingClass *ranking : chosen)
        for (ComponentClass &component : ranking->Components())
            if (!component.CalculateRanking(team, &Global().progress()))
                failed.append(&component);
    // The marking has a transaction of its own. The assignment is already stored by then and
    // stays, whatever becomes of the calculation.
    if (!failed.isEmpty())
        CommandSteps::storedInTransaction([&failed] { RecalculationScope::Mark(failed); });
    window.selectNode(last);
}

// Unlike the two commands above, this one takes a single template, and a null choice ends it
// without a message.
void AssignReportTemplate(CommandWindow &window, GroupDialogHost &dialogs, TeamClass &team)
{
    if (!mayAssign(team, QStringLiteral("Sorry, you are not allowed to assign reports."),
                   QStringLiteral("a report")))
        return;
    WorkoutClass *workout = dialogs.chooseReportTemplate(team);
    if (!workout)
        return;
    // The first athlete stands for the whole team here: if that one holds the report, it counts as
    // in use and nothing is changed. Item(1) exists because mayAssign refused an empty team.
    if (holds(*team.Athletes().Item(1), &AthleteClass::Cards, &CardClass::Workout, *workout)) {
        CommandSteps::tell(workout->Description + QStringLiteral(" is already in use."));
        return;
    }
    QString node;
    if (!CommandSteps::storedInTransaction([&] {
            node =
                assign(window, team, Folder::Reports, workout->ID, workout->Description,
                       [workout](AthleteClass &athlete) {
                           // Athletes after the first may hold a card of this template even when
                           // the first does not, so each is checked to avoid giving them a second
                           // one.
                           if (!holds(athlete, &AthleteClass::Cards, &CardClass::Workout, *workout))
                               athlete.Cards().Add(*workout, 0);
                       });
        }))
        return;
    window.selectNode(node);
}

// Asks twice, because removing the books deletes the athletes' log history. The second question
// appears only if the first was confirmed, and declining either one leaves everything as it was.
void UnassignLogGroup(CommandWindow &window, TeamClass &team, LogClass &log, const QString &node)
{
    if (!CheckAccess(EditAccess, false, QStringLiteral("Sorry, you cannot remove this log group.")))
        return;
    const QString title = QStringLiteral("Unassign Logs");
    if (!CommandSteps::confirm(
            title, removalQuestion(log.Description, team,
                                   QStringLiteral("This action will  detach the log group from "
                                                  "this team.  %1 and its templates will not be "
                                                  "deleted from this sport but can be "
                                                  "re-assigned to a team at any time.")
                                       .arg(log.Description))) ||
        !CommandSteps::confirm(
            title,
            QStringLiteral("WARNING:  This action WILL delete all log history for this "
                           "log group for the athletes on this team.\r\n\r\nIF YOU "
                           "CONTINUE, THIS DATA WILL BE LOST FOREVER!\r\n\r\nAre you sure "
                           "you want to continue?"),
            Prompter::Icon::Critical))
        return;
    // The books go first and the marks second, both inside the transaction unassign opens, so a
    // failure undoes them together and no template stays marked for a removal that did not happen.
    unassign(window, team, Folder::Logs, log.ID, node, [&] {
        removeHeld(team, &AthleteClass::Books, &BookClass::Log, log);
        // The History taken away changes the scores that drew on it.
        RankingMarks::markTemplatesDrawingOn(log);
    });
}

// One question is enough here, as the log history that scores are calculated from is not touched.
// For the same reason no template is marked for recalculation.
void UnassignRankingGroup(CommandWindow &window, TeamClass &team, RankingClass &ranking,
                          const QString &node)
{
    if (!CheckAccess(EditAccess, false,
                     QStringLiteral("Sorry, you cannot remove this ranking group.")))
        return;
    if (!CommandSteps::confirm(
            QStringLiteral("Unassign Rankings"),
            removalQuestion(ranking.Description, team,
                            QStringLiteral("This action will simply detach the ranking "
                                           "group from this team.  %1 and its templates "
                                           "will not be deleted from this sport and can "
                                           "be re-assigned to a team at any time.")
                                .arg(ranking.Description))))
        return;
    unassign(window, team, Folder::Rankings, ranking.ID, node,
             [&] { removeHeld(team, &AthleteClass::Measures, &MeasureClass::Ranking, ranking); });
}

// Takes the cards from each athlete and the report's nodes from the folder; the template itself is
// not removed, so it can be assigned again later.
void UnassignReportTemplate(CommandWindow &window, TeamClass &team, WorkoutClass &workout,
                            const QString &node)
{
    if (!CheckAccess(EditAccess, false, QStringLiteral("You are not allowed to delete reports.")))
        return;
    if (!CommandSteps::confirm(
            QStringLiteral("Unassign Reports"),
            removalQuestion(workout.Description, team,
                            QStringLiteral("This action will simply detach the report "
                                           "from this team.  %1 will not be deleted from "
                                           "this sport and can be re-assigned to a team "
                                           "at any time.")
                                .arg(workout.Description))))
        return;
    unassign(window, team, Folder::Reports, workout.ID, node,
             [&] { removeHeld(team, &AthleteClass::Cards, &CardClass::Workout, workout); });
}

} // namespace AssignmentCommands
