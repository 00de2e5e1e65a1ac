/*
 * Finds, renames and removes the tree nodes that stand for a group under its teams, and drives the
 * dialogs around adding and deleting one. Renaming and removing both go through assignmentNodes,
 * team by team, with a member pointer picking the folder. A delete takes what it needs from the
 * tree first, then asks, then changes, and selects a node last.
 */
#include "commands/GroupCommandSteps.h"

#include "commands/CommandSteps.h"
#include "commands/CommandWindow.h"
#include "commands/NodeAfterDelete.h"
#include "common/CountedProgress.h"
#include "common/GlobalState.h"
#include "common/NavigationTree.h"
#include "common/NodeKey.h"
#include "common/NumberedError.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/ModelTree.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/organisation/Teams.h"

namespace GroupCommandSteps {

QStringList assignmentNodes(const NavigationTree &tree, const QString &folderKey, int groupID)
{
    QStringList keys;
    if (folderKey.isEmpty())
        return keys;
    for (const QString &child : tree.childKeys(folderKey)) {
        int id = 0;
        int type = 0;
        try {
            ParseNodeKey(child, id, type);
        } catch (const NumberedError &) {
            continue; // not an assignment node
        }
        // The ID alone is not enough: a child whose key parses to the same ID but has no ":" is
        // skipped.
        if (child.contains(QLatin1Char(':')) && id == groupID)
            keys.append(child);
    }
    return keys;
}

void addNamed(CommandWindow &window, const NameDialog &ask,
              const std::function<QString(const QString &name)> &add)
{
    QString node;
    // Tells a Cancel at once from one after a failed store; after the latter neither branch runs
    // and the selection is left alone.
    bool tried = false;
    if (ask([&](const QString &name) {
            tried = true;
            return CommandSteps::storeAnswer([&] {
                node = add(name);
                return true;
            });
        }))
        window.selectNode(node);
    else if (!tried)
        window.selectNode(Global().CurrentNodeKey);
}

const TeamClass *firstTeamWhere(const SportClass &sport,
                                const std::function<bool(const AthleteClass &)> &holds)
{
    for (const TeamClass &team : sport.Teams())
        for (const AthleteClass &athlete : team.Athletes()) {
            if (holds(athlete))
                return &team;
            CountedProgress::keepPainting();
        }
    return nullptr;
}

void renameAssignmentNodes(const NavigationTree &tree, const SportClass &sport,
                           QString TeamClass::*folder, int groupID, const QString &text)
{
    for (const TeamClass &team : sport.Teams())
        for (const QString &key : assignmentNodes(tree, team.*folder, groupID))
            ModelTree().setText(key, text);
}

void removeAssignmentNodes(const NavigationTree &tree, const SportClass &sport,
                           QString TeamClass::*folder, int groupID)
{
    // Each team's key list is complete before its first node goes, so removing does not disturb
    // the search.
    for (const TeamClass &team : sport.Teams())
        for (const QString &key : assignmentNodes(tree, team.*folder, groupID))
            ModelTree().removeNode(key);
}

void runGroupDelete(CommandWindow &window, const GroupDelete &steps, DeleteOptions options)
{
    const NavigationTree &tree = window.navigationTree();
    const QString nodeText = tree.text(steps.node);
    // Must be built while the node is still in the tree; the key is asked for only after the
    // removal.
    const NodeAfterDelete after(tree, steps.node);
    if (options.ask && !CommandSteps::confirm(steps.title, steps.question))
        return;
    try {
        const TeamClass *user = steps.firstUser();
        if (!user || CommandSteps::confirm(steps.title, steps.inUseQuestion(*user))) {
            QString reason;
            {
                // Gone before a reason's or an error's box shows.
                std::optional<CascadeProgress::Shown> shown;
                if (steps.progress)
                    shown.emplace(*steps.progress);
                // Without a using team the check is skipped, reason stays empty and the removal
                // goes ahead.
                if (user && steps.reasonToKeep)
                    reason = steps.reasonToKeep();
                if (reason.isEmpty())
                    inOneTransaction(steps.remove);
            }
            // Keeping the object is not an error: after the message, as after a No to the question
            // of use, control still reaches the selection below.
            if (!reason.isEmpty())
                CommandSteps::tell(reason, steps.title);
        }
    } catch (const NumberedError &error) {
        CommandSteps::showError(error, nodeText, steps.node);
        // Leaves before the selection, which would otherwise follow a failed delete too.
        return;
    }
    if (options.select)
        window.selectNode(after.key(tree, Global().CurrentNodeKey));
}

} // namespace GroupCommandSteps
