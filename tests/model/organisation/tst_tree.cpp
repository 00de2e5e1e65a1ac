/*
 * Watches what the model tells the navigation tree, using a fake tree that keeps both the current
 * nodes and a log of the calls. One group of checks compares the log, which shows which calls were
 * made and in what order; the other compares the nodes that exist afterwards. The tests add a
 * program, sport, team and athlete, edit them and remove them again, since each of these steps has
 * its own effect on the tree.
 */
#include "OrganisationFile.h"

#include <QTest>

// The navigation tree follows the model: nodes with their keys, parents,
// texts and images are added, renamed and removed as members come and go.
class TestTree : public QObject
{
    Q_OBJECT

private:
    static QString describe(const FakeTreeSink &tree, const QString &key)
    {
        // A key that is not in the tree yields an empty node, so a missing node shows up as a
        // failed comparison and not as a crash.
        const FakeTreeSink::Node node = tree.nodes.value(key);
        return node.parentKey + QLatin1Char('|') + node.text + QLatin1Char('|') + node.image;
    }

private Q_SLOTS:
    void addingMembersAddsTheirNodes()
    {
        OrganisationFixture f;
        ProgramClass &program = Global().AllPrograms().Add(QStringLiteral("North"), 1, 0, false);
        SportClass &sport = program.Sports().Add(QStringLiteral("Track"), 0);
        TeamClass &team = sport.Teams().Add(QStringLiteral("Varsity"), 0);
        AthleteClass &athlete = team.Athletes().Add(
            OrganisationFixture::athlete(QStringLiteral("Ann"), QStringLiteral("Lee")), 0);
        // Keys are a prefix followed by the ID. Case matters: "te1" is the Teams group of sport 1,
        // while "TE1" is team 1 itself.
        const QString p = program.Key, s = QString::number(sport.ID), t = QString::number(team.ID);
        // Parents come before their children, because a node can only be placed under one that is
        // already there.
        QCOMPARE(f.tree.log,
                 QStringList({"add " + p, "add SP" + s, "add ta" + s, "add lo" + s, "add ra" + s,
                              "add wo" + s, "add te" + s, "add TE" + t, "add aa" + t, "add tl" + t,
                              "add tr" + t, "add tw" + t, "add " + athlete.Key}));
        QCOMPARE(describe(f.tree, p), QStringLiteral("RR1|North|2"));
        QCOMPARE(describe(f.tree, "SP" + s), p + QStringLiteral("|Track|3"));
        QCOMPARE(describe(f.tree, "ta" + s), "SP" + s + QStringLiteral("|Templates|15"));
        QCOMPARE(describe(f.tree, "lo" + s), "ta" + s + QStringLiteral("|Log Groups|15"));
        QCOMPARE(describe(f.tree, "ra" + s), "ta" + s + QStringLiteral("|Ranking Groups|17"));
        QCOMPARE(describe(f.tree, "wo" + s), "ta" + s + QStringLiteral("|Report Templates|4"));
        QCOMPARE(describe(f.tree, "te" + s), "SP" + s + QStringLiteral("|Teams|5"));
        QCOMPARE(describe(f.tree, "TE" + t), "te" + s + QStringLiteral("|Varsity|7"));
        QCOMPARE(describe(f.tree, "aa" + t), "TE" + t + QStringLiteral("|Athletes|7"));
        QCOMPARE(describe(f.tree, "tl" + t), "TE" + t + QStringLiteral("|Logs|27"));
        QCOMPARE(describe(f.tree, "tr" + t), "TE" + t + QStringLiteral("|Rankings|28"));
        QCOMPARE(describe(f.tree, "tw" + t), "TE" + t + QStringLiteral("|Reports|26"));
        QCOMPARE(describe(f.tree, athlete.Key), "aa" + t + QStringLiteral("|Ann Lee|8"));
        // Members remember the keys of their group nodes, which is where later additions are
        // attached.
        QCOMPARE(sport.NodeLogs, "lo" + s);
        QCOMPARE(team.NodeAthletes, "aa" + t);
        QCOMPARE(athlete.Node, athlete.Key);
    }

    void groupNodesCanBeLeftOut()
    {
        OrganisationFixture f;
        ProgramClass &program = Global().AllPrograms().Add(QStringLiteral("North"), 1, 0, false);
        SportClass &sport = program.Sports().Add(QStringLiteral("Track"), 0, {}, false);
        TeamClass &team = sport.Teams().Add(QStringLiteral("Relay"), 0, {}, false);
        AthleteClass &athlete = team.Athletes().Add(
            OrganisationFixture::athlete(QStringLiteral("A"), QStringLiteral("B")), 0, false);
        const QString s = QString::number(sport.ID);
        // The "te" node is added even without the other groups, since the team needs it as its
        // parent.
        QCOMPARE(f.tree.log, QStringList({"add " + program.Key, "add SP" + s, "add te" + s,
                                          "add " + team.Key}));
        // An empty key records that the node does not exist, and the removal below relies on this
        // to skip it.
        QVERIFY(sport.NodeTemplates.isEmpty() && sport.NodeLogs.isEmpty() &&
                sport.NodeRankings.isEmpty() && sport.NodeWorkouts.isEmpty());
        QVERIFY(team.NodeAthletes.isEmpty());
        QVERIFY(athlete.Node.isEmpty());

        // Such a sport can still be removed: only the nodes it has are taken out.
        program.Sports().Remove(sport.Key);
        QCOMPARE(f.tree.nodes.keys(), QStringList({program.Key}));
    }

    void editsRenameTheNodes()
    {
        OrganisationFixture f;
        f.addOrganisation();
        AthleteClass *ann = f.varsity->Athletes().Item(1);
        // Program and sport keep their names in these edits, yet each still sends its text to the
        // tree once.
        f.program->Edit({.ProgramType = 2});
        f.sport->Edit({.Expanded = true});
        f.jv->Edit({.Description = QStringLiteral("Junior Varsity")});
        ann->Edit({.LastName = QStringLiteral("Smith")});
        ann->EditContactInfo({.City = QStringLiteral("Springfield")});
        f.receiver->Edit({.Description = QStringLiteral("End")});
        // Six edits give four calls: contact details and positions have no text in the tree. The
        // exact match also shows that addOrganisation() leaves an empty log behind.
        QCOMPARE(f.tree.log, QStringList({"text " + f.program->Key, "text " + f.sport->Key,
                                          "text " + f.jv->Key, "text " + ann->Key}));
        QCOMPARE(f.tree.nodes[f.program->Key].text, QStringLiteral("North High"));
        QCOMPARE(f.tree.nodes[f.jv->Key].text, QStringLiteral("Junior Varsity"));
        QCOMPARE(f.tree.nodes[ann->Key].text, QStringLiteral("Ann Smith"));
    }

    void removingASportTakesItsNodesChildrenFirst()
    {
        OrganisationFixture f;
        f.addOrganisation();
        // The ID is read now because the sport no longer exists when the lists are compared.
        const QString s = QString::number(f.sport->ID);
        QStringList expected;
        // Within a team the athletes go first and then the team, and the sport's own node goes
        // last of all.
        for (TeamClass *team : {f.varsity, f.jv}) {
            for (const AthleteClass &athlete : team->Athletes())
                expected.append("remove " + athlete.Key);
            expected.append("remove " + team->Key);
        }
        expected << "remove wo" + s << "remove lo" + s << "remove te" + s << "remove SP" + s;
        f.program->Sports().Remove(f.sport->Key);
        // The fake logs the nodes that go with a removed node as well; keep the
        // calls the model made.
        QStringList calls;
        // Only the first occurrence of a line counts, and lines that are not expected are skipped.
        // This loop therefore checks the order of the listed calls and would not notice an
        // additional one.
        for (const QString &line : f.tree.log)
            if (expected.contains(line) && !calls.contains(line))
                calls.append(line);
        QCOMPARE(calls, expected);
        // Covers the group nodes that are not in the expected list: whichever call took them out,
        // they must be gone.
        QCOMPARE(f.tree.nodes.keys(), QStringList({f.program->Key}));
    }
};

// The tree is a fake without widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestTree)
#include "tst_tree.moc"
