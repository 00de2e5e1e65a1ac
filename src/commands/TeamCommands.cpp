/*
 * Carries out the commands on a team: add, rename, delete, empty of athletes, advance grades and
 * recalculate rankings. Each starts with an access check at level 1 and leaves without a change
 * when it fails. Where a command asks for confirmation, it does so before its transaction opens,
 * and a node is selected afterwards so that the window shows the outcome. Added and renamed teams
 * are stored from inside the dialog's callback, which lets the dialog offer another try.
 */
#include "commands/TeamCommands.h"

#include "commands/AccessListRename.h"
#include "commands/AthleteCommands.h"
#include "commands/CascadeProgress.h"
#include "commands/CommandSteps.h"
#include "commands/CommandWindow.h"
#include "commands/GradeAdvance.h"
#include "commands/NodeAfterDelete.h"
#include "commands/TeamRankings.h"
#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "common/NavigationTree.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/Teams.h"

#include <QStringList>

namespace TeamCommands {

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// Selects the current node again under its own key. The key is copied so that the argument stays
// unchanged if the global one is altered while selectNode runs.
void reselect(CommandWindow &window)
{
    window.selectNode(QString(Global().CurrentNodeKey));
}

// These rules are text only; the new grades come from GradeAdvance::advanced, so a change there
// needs a matching change here. The empty strings become blank lines once the parts are joined.
QString advanceQuestion()
{
    return QStringList{
        QStringLiteral("You are about to advance the grade/classifications of the athletes on "
                       "this team.  Advancement will be done according to the following rules:"),
        QString(),
        QStringLiteral("  - Grades 6-11 will be advanced to the next grade."),
        QStringLiteral("  - Grade 12 will be set to Graduated."),
        QStringLiteral("  - Redshirt athletes - you will be asked how to advance."),
        QStringLiteral("  - College freshman, sophomores and juniors will advance."),
        QStringLiteral("  - College seniors will be set to Graduated."),
        QStringLiteral("  - All Graduated athletes will be unaffected."),
        QString(),
        QStringLiteral("This action cannot be undone.  You should make a copy of this team or "
                       "backup your database before continuing."),
        QString(),
        QStringLiteral("Click Yes to complete the advancement or No to cancel.")}
        .join(LineBreak);
}

} // namespace

TeamClass *NewTeam(CommandWindow &window, TeamDialogHost &dialogs, SportClass &sport)
{
    if (!CheckAccess(1, false, QStringLiteral("Sorry, you are not allowed to add new teams.")))
        return nullptr;
    TeamClass *added = nullptr;
    if (!dialogs.askTeam({0, QString()}, [&](const QString &name) {
            return CommandSteps::storeAnswer([&] {
                added = &sport.Teams().Add(name, 0);
                return true;
            });
        })) {
        reselect(window);
        return nullptr;
    }
    window.selectNode(added->Node);
    return added;
}

void EditTeam(CommandWindow &window, TeamDialogHost &dialogs, TeamClass &team)
{
    if (!CheckAccess(1, false, QStringLiteral("Sorry, you are not allowed to edit teams.")))
        return;
    // A copy, because Edit replaces the description and the access-list entries are looked up by
    // program, sport and old team name.
    const QString oldName = team.Description;
    const SportClass &sport = *team.Sport;
    // The returned optional tells whether a name was stored, not whether it has text; a cancel
    // leaves the selection alone.
    if (dialogs.askTeam({team.ID, oldName}, [&](const QString &name) {
            return CommandSteps::storeAnswer([&] {
                team.Edit({.Description = name});
                AccessListRename::renameTeam(sport.Program->Description, sport.Description, oldName,
                                             name);
                return true;
            });
        }))
        reselect(window);
}

bool DeleteTeam(CommandWindow &window, TeamClass &team, bool doSelect, bool prompt)
{
    if (!CheckAccess(1, false, QStringLiteral("You are not allowed to delete teams.")))
        return false;
    const NavigationTree &tree = window.navigationTree();
    const QString node = team.Node;
    // The neighbours are noted while the node still exists. Key and collection are likewise
    // fetched before Remove, after which `team` must not be used.
    const NodeAfterDelete after(tree, node);
    if (prompt && !CommandSteps::confirm(QStringLiteral("Delete Team"),
                                         QStringLiteral("Are you sure you want to delete team ") +
                                             team.Description + QLatin1Char('?')))
        return false;
    const QString key = team.Key;
    Teams &teams = team.Sport->Teams();
    if (!CommandSteps::deleteInTransaction(
            tree.text(node), node,
            [&] {
                teams.Remove(key);
                return true;
            },
            CascadeProgress::deleting(team)))
        return false;
    if (doSelect)
        window.selectNode(after.key(tree, Global().CurrentNodeKey));
    return true;
}

void DeleteAllAthletes(CommandWindow &window, TeamClass &team)
{
    if (!CheckAccess(1, false, QStringLiteral("Sorry, you cannot delete athletes.")))
        return;
    if (!CommandSteps::confirm(
            QStringLiteral("Delete All Athletes"),
            QStringLiteral("You are about to delete all athetes on this team.  This action is "
                           "permanent and canot be undone.") +
                LineBreak + LineBreak +
                QStringLiteral("Are you sure you want to delete all of these athletes?")))
        return;
    // An empty team ends here, with no transaction and no change of selection.
    if (team.Athletes().Count() == 0)
        return;
    if (CommandSteps::inTransaction(
            [&] {
                // Positions start at 1 and close up as athletes leave, so the first is taken until
                // Item(1) gives null: with three athletes the body runs three times. The loop ends
                // only because RemoveFromTeam shrinks this collection.
                while (AthleteClass *athlete = team.Athletes().Item(1))
                    AthleteCommands::RemoveFromTeam(window.navigationTree(), *athlete);
                return true;
            },
            CascadeProgress::deletingAthletes(team)))
        window.selectNode(team.NodeAthletes);
}

void AdvanceGrade(CommandWindow &window, TeamClass &team)
{
    if (!CheckAccess(1, false, QStringLiteral("Sorry, you are not allowed to advance athletes.")))
        return;
    if (!CommandSteps::confirm(QStringLiteral("Advance Grade/Classification"), advanceQuestion()))
        return;
    // Every question first, so that the change itself runs without a pause.
    QList<std::pair<AthleteClass *, qint16>> grades;
    for (AthleteClass &athlete : team.Athletes()) {
        // The question appears only for a red shirt, as && stops at the first false; for any other
        // grade advanced() receives false.
        const bool advanceRedShirt =
            athlete.Grade == GradeAdvance::RedShirt &&
            CommandSteps::confirm(QStringLiteral("Red shirt"),
                                  athlete.FullName() +
                                      QStringLiteral(" is currently red-shirted.  Do you want to "
                                                     "advance to Freshman?"));
        // The list holds pointers, so the athletes must stay in the model until the transaction
        // below has used them.
        grades.append({&athlete, GradeAdvance::advanced(athlete.Grade, advanceRedShirt)});
    }
    CommandSteps::inTransaction([&grades] {
        for (const auto &[athlete, grade] : grades)
            athlete->Edit({.Grade = grade});
        return true;
    });
    reselect(window);
}

void RecalculateRankings(CommandWindow &window, TeamClass &team)
{
    if (!CheckAccess(1, false,
                     QStringLiteral("Sorry, you are not allowed to recalculate rankings.")))
        return;
    if (team.Athletes().Count() == 0)
        return;
    // A false from recalculate makes the transaction fail and take back the templates already
    // done; the node is selected again either way.
    CommandSteps::inTransaction([&team] { return TeamRankings::recalculate(team); });
    reselect(window);
}

} // namespace TeamCommands
