#pragma once

#include "commands/AnswerStore.h"
#include "commands/CascadeProgress.h"
#include "common/NumberedError.h"
#include "common/Prompter.h"
#include "engine/Database.h"
#include "model/organisation/EntityRow.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class AthleteClass;
class CommandWindow;
class NavigationTree;
class SportClass;
class TeamClass;

// The steps the group and template commands share besides CommandSteps: the
// team folder nodes that stand for an assignment and the delete of a group or
// template that teams may hold.
namespace GroupCommandSteps {

// How a delete command is run: from a menu, key or button it selects a
// neighbouring node afterwards and asks first; the list pane selects itself,
// and completing a move does not ask.
struct DeleteOptions
{
    bool select = true;
    bool ask = true;
};

// Runs the change as one transaction of the open file. On an error the file,
// the model and the tree are as they were before, and the error goes on to
// the caller.
template <typename Change> void inOneTransaction(Change &&change)
{
    Transaction transaction(EntityRow::database());
    change();
    transaction.commit();
}

// A new group with the name from its dialog, which `ask` shows with the
// store it is given. `add` adds the group and gives its node, which is
// shown; Cancel at once shows the current node afresh.
using NameDialog = std::function<std::optional<QString>(const AnswerStore<QString> &store)>;
void addNamed(CommandWindow &window, const NameDialog &ask,
              const std::function<QString(const QString &name)> &add);

// The children of a team folder node that stand for the group with the ID:
// matched by the ID after the ":" of their key, never by their text.
QStringList assignmentNodes(const NavigationTree &tree, const QString &folderKey, int groupID);

// The first team of the sport, in order, with an athlete for whom `holds` is
// true; none when no athlete is. Under a progress dialog the window keeps
// painting meanwhile.
const TeamClass *firstTeamWhere(const SportClass &sport,
                                const std::function<bool(const AthleteClass &)> &holds);

// Renames, or removes, the group's nodes in the given folder of every team of
// the sport (TeamClass::NodeLogs, NodeRankings or NodeWorkouts), following the
// open transaction.
void renameAssignmentNodes(const NavigationTree &tree, const SportClass &sport,
                           QString TeamClass::*folder, int groupID, const QString &text);
void removeAssignmentNodes(const NavigationTree &tree, const SportClass &sport,
                           QString TeamClass::*folder, int groupID);

// A delete of a group or template that teams may hold.
struct GroupDelete
{
    QString title;    // of every question
    QString question; // asked first, unless the options skip it
    QString node;     // the object's node
    // The first team holding the object, none when no team does.
    std::function<const TeamClass *()> firstUser;
    // Asked when a team holds the object; No keeps it.
    std::function<QString(const TeamClass &user)> inUseQuestion;
    // Checked after the question of use: why the object stays, or empty.
    // Optional.
    std::function<QString()> reasonToKeep;
    // Removes the object and its nodes; runs as one transaction.
    std::function<void()> remove;
    // Shown while the check for a reason to keep, the remove and its commit
    // run, where they can take long; a reason shows once it is gone.
    std::optional<CascadeProgress> progress = std::nullopt;
};

// Access is checked by the caller. Notes the node to select, asks, removes
// the object as one transaction and selects that node (as the options say),
// also when the user kept the object. An error shows its box, changes
// nothing and selects nothing.
void runGroupDelete(CommandWindow &window, const GroupDelete &steps, DeleteOptions options);

} // namespace GroupCommandSteps
