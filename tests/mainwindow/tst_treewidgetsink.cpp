#include "mainwindow/TreeWidgetSink.h"

#include <QTest>
#include <QTreeWidget>

// The tree seam over the main window's tree widget: a node taken out goes with
// its subtree and comes back to its place, texts and expansion included.
class tst_TreeWidgetSink : public QObject
{
    Q_OBJECT

private:
    // Every node as "key (parent) text", parents first, children in order,
    // with the expanded ones marked.
    static QStringList dump(const TreeWidgetSink &sink)
    {
        QStringList lines;
        for (const QString &key : sink.allKeys()) {
            const QTreeWidgetItem *item = sink.item(key);
            lines << QStringLiteral("%1 (%2) %3%4")
                         .arg(key, TreeWidgetSink::keyOf(item->parent()), item->text(0),
                              sink.isExpanded(key) ? QStringLiteral(" +") : QString());
        }
        return lines;
    }

    // A program with two sports, the first with two teams.
    static void fill(TreeWidgetSink &sink)
    {
        sink.addNode(QStringLiteral("PR1"), {}, QStringLiteral("North High"), QStringLiteral("2"));
        sink.addNode(QStringLiteral("SP1"), QStringLiteral("PR1"), QStringLiteral("Football"),
                     QStringLiteral("3"));
        sink.addNode(QStringLiteral("TE1"), QStringLiteral("SP1"), QStringLiteral("Varsity"),
                     QStringLiteral("7"));
        sink.addNode(QStringLiteral("TE2"), QStringLiteral("SP1"), QStringLiteral("JV"),
                     QStringLiteral("7"));
        sink.addNode(QStringLiteral("SP2"), QStringLiteral("PR1"), QStringLiteral("Golf"),
                     QStringLiteral("3"));
        sink.setExpanded(QStringLiteral("PR1"), true);
        sink.setExpanded(QStringLiteral("SP1"), true);
    }

private Q_SLOTS:
    void aTakenNodeGoesWithItsSubtreeAndComesBackToItsPlace()
    {
        QTreeWidget widget;
        TreeWidgetSink sink(widget);
        fill(sink);
        const QStringList before = dump(sink);

        std::unique_ptr<TakenTreeNode> taken = sink.takeNode(QStringLiteral("SP1"));
        QVERIFY(taken);
        for (const char *key : {"SP1", "TE1", "TE2"})
            QVERIFY(!sink.findNode(QLatin1StringView(key)));
        QCOMPARE(sink.childKeys(QStringLiteral("PR1")), QStringList{QStringLiteral("SP2")});

        taken->putBack();
        QCOMPARE(dump(sink), before);
        QVERIFY(!sink.takeNode(QStringLiteral("missing")));
    }

    void aNodeTakenAndDroppedIsGone()
    {
        QTreeWidget widget;
        TreeWidgetSink sink(widget);
        fill(sink);
        sink.takeNode(QStringLiteral("TE1"));
        sink.removeNode(QStringLiteral("SP2"));
        QCOMPARE(sink.allKeys(), QStringList({QStringLiteral("PR1"), QStringLiteral("SP1"),
                                              QStringLiteral("TE2")}));
        // The key is free again for a new node.
        sink.addNode(QStringLiteral("TE1"), QStringLiteral("SP1"), QStringLiteral("Varsity"),
                     QStringLiteral("7"));
        QCOMPARE(sink.childKeys(QStringLiteral("SP1")),
                 QStringList({QStringLiteral("TE2"), QStringLiteral("TE1")}));
    }

    // With a sort text, a node goes among the siblings of its kind where a
    // load puts it; folders, which have none, keep their order of adding.
    void nodesWithASortTextGoWhereALoadPutsThem()
    {
        QTreeWidget widget;
        TreeWidgetSink sink(widget);
        sink.setSortText([](const QString &key, const QString &text) -> std::optional<QString> {
            if (key.startsWith(QLatin1String("TE")))
                return text;
            return std::nullopt;
        });
        const auto add = [&sink](const char *key, const char *text) {
            sink.addNode(QLatin1String(key), QStringLiteral("SP1"), QLatin1String(text),
                         QStringLiteral("7"));
        };
        sink.addNode(QStringLiteral("SP1"), {}, QStringLiteral("Football"), QStringLiteral("3"));
        add("te1", "Teams");
        add("TE1", "JV");
        add("TE2", "Varsity");
        add("aa1", "Athletes");
        add("TE3", "freshmen");
        add("TE4", "Alumni");
        add("TE5", "jv");
        add("TE6", "Zebras");
        QCOMPARE(sink.childKeys(QStringLiteral("SP1")),
                 QStringList({"te1", "TE4", "TE3", "TE1", "TE5", "TE2", "TE6", "aa1"}));
    }
};

QTEST_MAIN(tst_TreeWidgetSink)
#include "tst_treewidgetsink.moc"
