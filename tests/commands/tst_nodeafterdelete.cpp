/*
 * Checks which node is chosen after a delete by building a small tree, noting the node's place,
 * removing the node and then asking for the key. The order matters: NodeAfterDelete is constructed
 * while the node is still in the tree, and key is called once it is gone.
 */
#include "commands/NodeAfterDelete.h"

#include "support/FakeTreeSink.h"

#include <QTest>

// The node shown after a delete, on a tree of a root with two programs, the
// first with two sports and the second with one.
class tst_NodeAfterDelete : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choosesFromWhereTheNodeStood_data();
    void choosesFromWhereTheNodeStood();
};

void tst_NodeAfterDelete::choosesFromWhereTheNodeStood_data()
{
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("expected");

    QTest::newRow("next sibling") << "SP1"
                                  << "SP2";
    QTest::newRow("last of several: the parent's last child") << "SP2"
                                                              << "SP1";
    QTest::newRow("only child: the parent") << "SP3"
                                            << "PR2";
    QTest::newRow("last program: the one now last") << "PR2"
                                                    << "PR1";
    // RR1 has neither parent nor sibling to fall back on, so the key passed in by the caller comes
    // back.
    QTest::newRow("top level without sibling: the current node") << "RR1"
                                                                 << "current";
}

void tst_NodeAfterDelete::choosesFromWhereTheNodeStood()
{
    QFETCH(QString, deleted);
    QFETCH(QString, expected);

    FakeTreeSink tree;
    // Parents go in before their children, and the order of the calls sets the order of siblings.
    tree.addNode("RR1", QString(), "Vantrel", "1");
    tree.addNode("PR1", "RR1", "Program 1", "2");
    tree.addNode("SP1", "PR1", "Sport 1", "3");
    tree.addNode("SP2", "PR1", "Sport 2", "3");
    tree.addNode("PR2", "RR1", "Program 2", "2");
    tree.addNode("SP3", "PR2", "Sport 3", "3");

    const NodeAfterDelete after(tree, deleted);
    tree.removeNode(deleted);
    QCOMPARE(after.key(tree, "current"), expected);
}

QTEST_GUILESS_MAIN(tst_NodeAfterDelete)
#include "tst_nodeafterdelete.moc"
