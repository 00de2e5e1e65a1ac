/*
 * Creates the teams of one sport, each as a row, a model object and tree nodes. Add takes the ID
 * from the insert or from the caller, files the object under the key made from it, and then adds
 * the nodes. The node keys it stores in the team are the parents under which assigned groups are
 * shown later, so they decide whether those can appear at all.
 */
#include "model/organisation/Teams.h"
#include "common/NodeKey.h"

#include "common/NavigationTreeSink.h"
#include "model/organisation/ModelTree.h"
#include "model/organisation/SportClass.h"

Teams::Teams(SportClass &sport)
    : KeyedCollection<TeamClass>(QStringLiteral("Teams")), m_sport(sport)
{}

TeamClass &Teams::Add(const QString &description, int id, const TeamFlags &flags,
                      bool addSubNodesToTree)
{
    // ID 0 stands for a team not stored yet; the insert returns the ID that the key and the nodes
    // are built from. The row refers to the sport by its ID, so the sport must be stored already.
    if (id == 0) {
        id =
            EntityRow::insert(QStringLiteral("Teams"),
                              {{QStringLiteral("TeamDescription"), description},
                               {QStringLiteral("TeamSportID"), m_sport.ID},
                               {QStringLiteral("TeamExpanded"), flags.Expanded},
                               {QStringLiteral("TeamLogsExpanded"), flags.LogsExpanded},
                               {QStringLiteral("TeamRankingsExpanded"), flags.RankingsExpanded},
                               {QStringLiteral("TeamCardsExpanded"), flags.CardsExpanded},
                               {QStringLiteral("TeamAthletesExpanded"), flags.AthletesExpanded}},
                              name(), description,
                              EntityRow::Parent{QStringLiteral("Sports"), QStringLiteral("SportID"),
                                                m_sport.ID, m_sport.Description});
    } else {
        // Nothing is written for a stored team, but its key must not be filed twice, so this is
        // checked before the object is made.
        checkKeyFree(MakeNodeKey(TeamClass::Prefix, id));
    }
    auto team = std::make_unique<TeamClass>();
    team->ID = id;
    team->Key = MakeNodeKey(TeamClass::Prefix, id);
    team->Description = description;
    team->Sport = &m_sport;
    // The collection owns the team from here on; the local pointer is empty, and the code below
    // uses the reference.
    TeamClass &added = AddToCollection(std::move(team));

    NavigationTreeSink &tree = ModelTree();
    const QString idText = QString::number(id);
    // Needs the sport's Teams node, which Sports::Add makes for every sport.
    tree.addNode(added.Key, m_sport.NodeTeams, description, QStringLiteral("7"));
    added.Node = added.Key;
    if (addSubNodesToTree) {
        // Team 7 gets the folder keys "aa7", "tl7", "tr7" and "tw7". Without sub-nodes these
        // fields stay empty, and TeamFolderNodes::add then adds nothing for the team.
        added.NodeAthletes = QStringLiteral("aa") + idText;
        added.NodeLogs = QStringLiteral("tl") + idText;
        added.NodeRankings = QStringLiteral("tr") + idText;
        added.NodeWorkouts = QStringLiteral("tw") + idText;
        tree.addNode(added.NodeAthletes, added.Node, QStringLiteral("Athletes"),
                     QStringLiteral("7"));
        tree.addNode(added.NodeLogs, added.Node, QStringLiteral("Logs"), QStringLiteral("27"));
        tree.addNode(added.NodeRankings, added.Node, QStringLiteral("Rankings"),
                     QStringLiteral("28"));
        tree.addNode(added.NodeWorkouts, added.Node, QStringLiteral("Reports"),
                     QStringLiteral("26"));
    }
    return added;
}
