/*
 * Checks which menu entries are enabled at each access level, how the organisation tree is cut
 * down for a user, and how expanded nodes are stored and restored. The pruning and memory tests
 * build a TwoPrograms fixture, which fills the model in Global() and a tree, then change the tree
 * and compare the nodes that are left. Pruning must leave the model alone, so its objects can
 * still supply node keys afterwards. Global() is reset before each test, and the fixture has to be
 * built after that reset because it adds to the same model.
 */
#include "common/GlobalState.h"
#include "model/organisation/OrganisationFile.h"
#include "tree/MenuAccess.h"
#include "tree/TreeMemory.h"
#include "tree/TreePruning.h"

#include <QTest>

namespace {

// A second program "South High" with sport "Football" and team "Varsity",
// beside the fixture's North High.
struct TwoPrograms : OrganisationFixture
{
    // Both pointers lead to objects that belong to the model in Global(), not to this fixture.
    ProgramClass *south = nullptr;
    TeamClass *southVarsity = nullptr;

    TwoPrograms()
    {
        // The root goes in before the programs because they are its children; the tests read them
        // back with childrenOf(RootNodeKey).
        tree.addNode(Programs::RootNodeKey, QString(), QStringLiteral("Vantrel"),
                     QStringLiteral("1"));
        addOrganisation();
        south = &Global().AllPrograms().Add(QStringLiteral("South High"), 1, 0, false);
        SportClass &football = south->Sports().Add(QStringLiteral("Football"), 0);
        southVarsity = &football.Teams().Add(QStringLiteral("Varsity"), 0);
    }
};

} // namespace

class tst_TreeAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Global().reset(); }

    void menusFollowTheAccessLevel_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("states"); // levels 0, 1, 2, 3, 99
        QTest::newRow("open file for everyone") << "mnuFileList2"
                                                << "11111";
        QTest::newRow("new file for editors") << "mnuFileList1"
                                              << "11000";
        // Read the states by position: 11001 is enabled at levels 0 and 1, disabled at 2 and 3,
        // and enabled again at 99.
        QTest::newRow("recent files not for viewers") << "mnuFileList10"
                                                      << "11001";
        QTest::newRow("password only logged in") << "mnuFileList6"
                                                 << "11110";
        QTest::newRow("setup assistant for administrators") << "mnuRunAssistant"
                                                            << "10000";
        QTest::newRow("sport popup head off for editors") << "mnuSports"
                                                          << "10000";
        QTest::newRow("positions for editors") << "mnuSportsList6"
                                               << "11000";
        QTest::newRow("bar loading for editors") << "mnuProgramsList8"
                                                 << "11000";
        QTest::newRow("new log group at every level") << "mnuLogsList1"
                                                      << "11111";
        QTest::newRow("log group edit for administrators") << "mnuLogsEditLog"
                                                           << "10000";
        QTest::newRow("assign log group for editors") << "mnuTeamsAddLog"
                                                      << "11000";
        // Entries that write follow their commands' own check.
        QTest::newRow("upload for editors") << "mnuRootList6"
                                            << "11000";
        QTest::newRow("delete all athletes for editors") << "mnuTeamsDeleteAllAthletes"
                                                         << "11000";
        // A name that belongs to no menu entry must come back disabled at every level.
        QTest::newRow("unknown entry") << "mnuNothing"
                                       << "00000";
    }
    void menusFollowTheAccessLevel()
    {
        QFETCH(QString, entry);
        QFETCH(QString, states);
        // The order here must match the digits in the states column: digit i is the expected
        // result for levels[i], so each row needs five digits.
        const int levels[] = {0, 1, 2, 3, 99};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(MenuAccess::IsEnabled(entry, levels[i]), states.at(i) == QLatin1Char('1'));
        // Level -1 must give the same answer as 99, whatever the row expects there.
        QCOMPARE(MenuAccess::IsEnabled(entry, -1), MenuAccess::IsEnabled(entry, 99));
    }

    void everyLevelSetsTheSameEntries()
    {
        QCOMPARE(MenuAccess::Entries().size(), 122);
        // The set drops duplicates, so an equal size proves that all 122 names are distinct.
        // Adding or removing an entry means changing both numbers.
        QCOMPARE(QSet<QString>(MenuAccess::Entries().cbegin(), MenuAccess::Entries().cend()).size(),
                 122);
    }

    void accessListKeepsTheTeamsItNames_data()
    {
        // A list holds entries of the form "Program - Sport - Team", joined by "+".
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("programs");
        QTest::addColumn<bool>("jvShown");
        QTest::newRow("one team") << "North High - Football - Varsity" << QStringList{"North High"}
                                  << false;
        QTest::newRow("two teams") << "North High - Football - Varsity+North High - Football - JV"
                                   << QStringList{"North High"} << true;
        // The list names South High first but North High is expected first, because the result
        // follows the order of the tree and not that of the list.
        QTest::newRow("programs of two entries")
            << "South High - Football - Varsity+North High - Football - JV"
            << QStringList{"North High", "South High"} << true;
        // The program and sport exist here, but without the team the entry matches nothing, so
        // North High goes as well.
        QTest::newRow("a missing team keeps nothing")
            << "North High - Football - Freshmen" << QStringList{} << false;
        QTest::newRow("names compare with case")
            << "north high - Football - Varsity" << QStringList{} << false;
        QTest::newRow("a program alone keeps nothing") << "North High" << QStringList{} << false;
    }
    void accessListKeepsTheTeamsItNames()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, programs);
        QFETCH(bool, jvShown);
        TwoPrograms f;
        TreePruning::PruneTreeForUser(f.tree, Global().AllPrograms(), AccessLevels::ViewAll, list,
                                      QString());
        QStringList shown;
        for (const QString &key : f.tree.childrenOf(Programs::RootNodeKey))
            shown.append(f.tree.text(key));
        QCOMPARE(shown, programs);
        // The JV key is read from the model after pruning, which works because only tree nodes are
        // removed.
        QCOMPARE(f.tree.findNode(f.jv->Node), jvShown);
        // The root stays even when no entry matches and it has no children left.
        QVERIFY(f.tree.findNode(Programs::RootNodeKey));
        // The model keeps everything.
        QCOMPARE(Global().AllPrograms().Count(), 2);
        // A sport that is kept also keeps its templates node, although the list names only teams.
        if (programs.contains(QStringLiteral("North High")))
            QVERIFY(f.tree.findNode(f.sport->NodeTemplates));
    }

    void emptyListOrNobodyKeepsTheWholeTree()
    {
        TwoPrograms f;
        const int before = f.tree.nodes.size();
        TreePruning::PruneTreeForUser(f.tree, Global().AllPrograms(), AccessLevels::Full, QString(),
                                      QString());
        // With nobody logged in, even a list that names a real team must not remove a node.
        TreePruning::PruneTreeForUser(f.tree, Global().AllPrograms(), AccessLevels::NobodyLoggedIn,
                                      QStringLiteral("North High - Football - JV"), QString());
        QCOMPARE(f.tree.nodes.size(), before);
    }

    void viewMeKeepsThePathToTheOwnAthlete()
    {
        TwoPrograms f;
        const AthleteClass &bo = *f.varsity->Athletes().Find(QStringLiteral("Bo Park"));
        TreePruning::PruneForViewMe(f.tree, Global().AllPrograms(), QStringLiteral("Bo Park"));
        // Only the chain from the root down to the athlete may remain, seven nodes in tree order.
        // South High, JV and the templates node, which a team list could keep, must all be gone.
        QCOMPARE(f.tree.order, QStringList({Programs::RootNodeKey, f.program->Node, f.sport->Node,
                                            f.sport->NodeTeams, f.varsity->Node,
                                            f.varsity->NodeAthletes, bo.Node}));
        // Pruning must also open the athletes node, so that the user's own entry is visible.
        QVERIFY(f.tree.isExpanded(f.varsity->NodeAthletes));
    }

    void viewMeWithoutOwnAthleteEmptiesTheTree()
    {
        TwoPrograms f;
        // The name differs from "Bo Park" only in case and must not match. Unlike pruning by team
        // list, this removes the root too.
        TreePruning::PruneForViewMe(f.tree, Global().AllPrograms(), QStringLiteral("bo park"));
        QVERIFY(f.tree.nodes.isEmpty());
    }

    void expandedNodesSurviveAReopen()
    {
        TwoPrograms f;
        // The apostrophe in the user ID checks that saving and restoring cope with a quote
        // character in the key.
        f.db.execute(QStringLiteral("INSERT INTO Users (UserID, ExpandedNodes) VALUES (?, ?)"),
                     {QStringLiteral("o'neil"), QString()});
        f.tree.setExpanded(Programs::RootNodeKey, true);
        f.tree.setExpanded(f.sport->Node, true);
        f.tree.setExpanded(f.jv->NodeLogs, true); // no children: not kept
        // Keys are separated by one blank. The program between root and sport is not in the text,
        // so a node can be listed without its parent.
        QCOMPARE(TreeMemory::ExpandedNodesText(f.tree),
                 Programs::RootNodeKey + QLatin1Char(' ') + f.sport->Node);
        TreeMemory::SaveTreeState(f.db, QStringLiteral("o'neil"), f.tree);

        // Clearing the set ensures that what is expanded below comes from the stored text alone.
        // Removing the sport leaves a stored key without a node, which restoring must skip.
        f.tree.expanded.clear();
        f.tree.removeNode(f.sport->Node);
        TreeMemory::SetTreeState(f.db, QStringLiteral("o'neil"), f.tree);
        QCOMPARE(f.tree.expanded, QSet<QString>{Programs::RootNodeKey});
    }
};

// Runs without a GUI application object, so these tests must not create widgets. The .moc file is
// included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_TreeAccess)
#include "tst_treeaccess.moc"
