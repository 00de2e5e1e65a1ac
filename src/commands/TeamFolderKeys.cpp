/*
 * Keeps the keys of a team's assignment nodes in step with its first athlete, whose ID is part of
 * each key. Both entry points walk the same folder list, reading children from the given tree and
 * sending removals and additions to ModelTree(). A folder with an empty key is passed over.
 */
#include "commands/TeamFolderKeys.h"

#include "common/NavigationTree.h"
#include "model/organisation/ModelTree.h"
#include "model/organisation/TeamClass.h"

#include <algorithm>
#include <array>

namespace TeamFolderKeys {

namespace {

struct Folder
{
    QString key;
    QString prefix;
    QString image;
};

std::array<Folder, 3> folders(const TeamClass &team)
{
    return {{{team.NodeLogs, QStringLiteral("TL"), QStringLiteral("24")},
             {team.NodeRankings, QStringLiteral("TR"), QStringLiteral("25")},
             {team.NodeWorkouts, QStringLiteral("TW"), QStringLiteral("23")}}};
}

} // namespace

void rekey(const NavigationTree &tree, const TeamClass &team, int oldAthleteID, int newAthleteID)
{
    NavigationTreeSink &changed = ModelTree();
    for (const Folder &folder : folders(team)) {
        if (folder.key.isEmpty())
            continue;
        // The colon closes the ID, so old ID 11 gives "TL11:", which does not match "TL117:8".
        // Going from 117 to 120, that node becomes "TL120:8".
        const QString oldLead = folder.prefix + QString::number(oldAthleteID) + QLatin1Char(':');
        const QString newLead = folder.prefix + QString::number(newAthleteID) + QLatin1Char(':');
        // Every child is taken out and put back in order, so that the
        // re-keyed nodes keep their places.
        const QStringList children = tree.childKeys(folder.key);
        // Without a match the folder is left alone, sparing its nodes a pointless removal and
        // return.
        if (std::none_of(children.begin(), children.end(),
                         [&oldLead](const QString &child) { return child.startsWith(oldLead); }))
            continue;
        QList<std::pair<QString, QString>> kept;
        for (const QString &child : children) {
            const QString key =
                child.startsWith(oldLead) ? newLead + child.mid(oldLead.size()) : child;
            // The text is read before the node is removed, as it is needed to add it again.
            kept.append({key, tree.text(child)});
            changed.removeNode(child);
        }
        for (const auto &[key, text] : kept)
            changed.addNode(key, folder.key, text, folder.image);
    }
}

void clear(const NavigationTree &tree, const TeamClass &team)
{
    NavigationTreeSink &changed = ModelTree();
    for (const Folder &folder : folders(team))
        if (!folder.key.isEmpty())
            for (const QString &child : tree.childKeys(folder.key))
                changed.removeNode(child);
}

} // namespace TeamFolderKeys
