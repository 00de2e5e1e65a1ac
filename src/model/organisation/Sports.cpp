/*
 * Creates the sports of one program, each as a row, a model object and a set of tree nodes. Add
 * first settles the ID, from the insert or from the caller, because the sport's key and its node
 * keys are built from it. The object is then filed in the collection, and the nodes come last,
 * each parent before its children.
 */
#include "model/organisation/Sports.h"
#include "common/NodeKey.h"
#include "common/Today.h"

#include "common/NavigationTreeSink.h"
#include "model/organisation/ModelTree.h"
#include "model/organisation/ProgramClass.h"

Sports::Sports(ProgramClass &program)
    : KeyedCollection<SportClass>(QStringLiteral("Sports")), m_program(program)
{}

SportClass &Sports::Add(const QString &description, int id, const SportFlags &flags,
                        bool addSubNodesToTree)
{
    // Read once and used for both the row and the object, so that the two cannot hold different
    // days when the call runs across midnight.
    const SeasonDates today = SeasonDates::allOn(Today());
    if (id == 0) {
        EntityRow::Assignments columns{
            {QStringLiteral("SportDescription"), description},
            {QStringLiteral("SportProgramID"), m_program.ID},
            {QStringLiteral("SportExpanded"), flags.Expanded},
            {QStringLiteral("SportTemplatesExpanded"), flags.TemplatesExpanded},
            {QStringLiteral("SportLogsExpanded"), flags.LogsExpanded},
            {QStringLiteral("SportRankingsExpanded"), flags.RankingsExpanded},
            {QStringLiteral("SportCardsExpanded"), flags.CardsExpanded},
            {QStringLiteral("SportTeamsExpanded"), flags.TeamsExpanded}};
        // The same dates are written twice, once for each season; only the column prefix passed in
        // tells the two sets apart.
        for (auto &column : today.columns(QStringLiteral("SportThis")))
            columns.push_back(std::move(column));
        for (auto &column : today.columns(QStringLiteral("SportLast")))
            columns.push_back(std::move(column));
        id = EntityRow::insert(QStringLiteral("Sports"), columns, name(), description,
                               EntityRow::Parent{QStringLiteral("Programs"),
                                                 QStringLiteral("ProgramID"), m_program.ID,
                                                 m_program.Description});
    } else {
        // A stored ID comes from the caller and could already be filed, so its key is checked
        // before an object or a node is made for it.
        checkKeyFree(MakeNodeKey(SportClass::Prefix, id));
    }

    auto sport = std::make_unique<SportClass>();
    sport->ID = id;
    sport->Key = MakeNodeKey(SportClass::Prefix, id);
    sport->Description = description;
    sport->ThisSeason = today;
    sport->LastSeason = today;
    sport->Program = &m_program;
    // Ownership passes to the collection here. Key is set by then, and the rest of the method
    // works through the returned reference.
    SportClass &added = AddToCollection(std::move(sport));

    NavigationTreeSink &tree = ModelTree();
    const QString idText = QString::number(id);
    tree.addNode(added.Key, m_program.Node, description, QStringLiteral("3"));
    added.Node = added.Key;
    if (addSubNodesToTree) {
        // Group node keys are a two-letter prefix and the sport's ID: sport 12 gets "ta12",
        // "lo12", "ra12" and "wo12". The last three hang under the Templates node, so that one has
        // to be added first.
        added.NodeTemplates = QStringLiteral("ta") + idText;
        added.NodeLogs = QStringLiteral("lo") + idText;
        added.NodeRankings = QStringLiteral("ra") + idText;
        added.NodeWorkouts = QStringLiteral("wo") + idText;
        tree.addNode(added.NodeTemplates, added.Node, QStringLiteral("Templates"),
                     QStringLiteral("15"));
        tree.addNode(added.NodeLogs, added.NodeTemplates, QStringLiteral("Log Groups"),
                     QStringLiteral("15"));
        tree.addNode(added.NodeRankings, added.NodeTemplates, QStringLiteral("Ranking Groups"),
                     QStringLiteral("17"));
        tree.addNode(added.NodeWorkouts, added.NodeTemplates, QStringLiteral("Report Templates"),
                     QStringLiteral("4"));
    }
    // Made even without the other sub-nodes, because Teams::Add hangs each team's node under
    // NodeTeams.
    added.NodeTeams = QStringLiteral("te") + idText;
    tree.addNode(added.NodeTeams, added.Node, QStringLiteral("Teams"), QStringLiteral("5"));
    return added;
}
