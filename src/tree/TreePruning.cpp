/*
 * Removes nodes from the tree according to the user's access level, either by matching displayed
 * names with an access list or by following the node keys of the user's own athlete. Both ways
 * first collect the keys to keep and only then remove, so that the decisions rest on the full
 * tree. The model is only read.
 */
#include "tree/TreePruning.h"

#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "common/NavigationTree.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/Programs.h"
#include "model/organisation/Sports.h"
#include "model/organisation/Teams.h"

#include <QSet>

namespace TreePruning {

namespace {

const QString Separator = QStringLiteral(" - ");
const QString TeamsFolderText = QStringLiteral("Teams");

// Removes every child of the parent that is not kept.
void removeOthers(NavigationTree &tree, const QString &parentKey, const QSet<QString> &kept)
{
    for (const QString &child : tree.childKeys(parentKey))
        if (!kept.contains(child))
            tree.removeNode(child);
}

} // namespace

void PruneTreeForUser(NavigationTree &tree, const Programs &programs, int accessLevel,
                      const QString &accessList, const QString &userName)
{
    switch (accessLevel) {
    case AccessLevels::Full:
    case AccessLevels::Edit:
    case AccessLevels::ViewAll:
        // The check matters: with no entries at all PruneByAccessList would keep nothing below the
        // root, while an empty list here means no restriction.
        if (!SplitAccessList(accessList).isEmpty())
            PruneByAccessList(tree, accessList);
        break;
    case AccessLevels::ViewMe:
        PruneForViewMe(tree, programs, userName);
        break;
    default:
        break;
    }
}

void PruneByAccessList(NavigationTree &tree, const QString &accessList)
{
    const QStringList entries = SplitAccessList(accessList);
    const QSet<QString> wanted(entries.cbegin(), entries.cend());
    QSet<QString> kept;
    QSet<QString> keptSports;
    for (const QString &root : tree.childKeys(QString())) {
        for (const QString &program : tree.childKeys(root)) {
            for (const QString &sport : tree.childKeys(program)) {
                // Rebuilds the form of a list entry from the node texts: program "A", sport "B"
                // and team "C" give "A - B - C", which must equal the entry exactly.
                const QString sportName = tree.text(program) + Separator + tree.text(sport);
                for (const QString &folder : tree.childKeys(sport)) {
                    if (tree.text(folder) != TeamsFolderText)
                        continue;
                    for (const QString &team : tree.childKeys(folder)) {
                        if (!wanted.contains(sportName + Separator + tree.text(team)))
                            continue;
                        // The program and the sport are kept along with the team, since removing
                        // either would take the team's branch away. A sport without a matching
                        // team is therefore not kept.
                        kept << program << sport << team;
                        keptSports.insert(sport);
                    }
                }
            }
        }
    }
    // Works from the top down, and the children are asked for again after each removal, so the
    // inner loops meet only programs and sports that stay. Below a sport only the teams folder is
    // thinned out.
    for (const QString &root : tree.childKeys(QString())) {
        removeOthers(tree, root, kept);
        for (const QString &program : tree.childKeys(root)) {
            removeOthers(tree, program, kept);
            for (const QString &sport : tree.childKeys(program))
                for (const QString &folder : tree.childKeys(sport))
                    if (tree.text(folder) == TeamsFolderText)
                        removeOthers(tree, folder, kept);
        }
    }
}

void PruneForViewMe(NavigationTree &tree, const Programs &programs, const QString &userName)
{
    QSet<QString> kept;
    // Positions in the collection count from 1; the count is checked first so that an empty
    // collection is never asked for its first item.
    if (const ProgramClass *program = programs.Count() > 0 ? programs.Item(1) : nullptr) {
        for (const SportClass &sport : program->Sports()) {
            for (const TeamClass &team : sport.Teams()) {
                const AthleteClass *athlete = team.Athletes().Find(userName);
                // An athlete without a node key has no place in the tree, so there is no path to
                // keep.
                if (!athlete || athlete->Node.isEmpty())
                    continue;
                // The whole chain up to the root goes in, so no kept node ever has an ancestor on
                // the removal list. Several teams with such an athlete add their paths to the same
                // set.
                kept << athlete->Node << team.NodeAthletes << team.Node << sport.NodeTeams
                     << sport.Node << program->Node << Programs::RootNodeKey;
            }
        }
    }
    QStringList removals;
    for (const QString &key : tree.allKeys()) {
        if (kept.contains(key))
            tree.setExpanded(key, true);
        else
            removals.append(key);
    }
    // Removal waits until the walk over the keys is done. A key may already have gone together
    // with its parent, so each one is looked up again first.
    for (const QString &key : removals)
        if (tree.findNode(key))
            tree.removeNode(key);
}

} // namespace TreePruning
