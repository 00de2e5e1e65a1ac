#include "mainwindow/TreeWidgetSink.h"
#include "support/RegionalSettings.h"

#include <QTest>
#include <QTreeWidget>

#include <algorithm>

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

    // Athletes stand by last name, then first name, as the user's language
    // sorts them, letter case aside; a load in any order and nodes added
    // later find the same places.
    void athletesStandInTheOrderOfTheUsersLanguage()
    {
        const RegionalSettings german(QStringLiteral("de_DE"));
        QTreeWidget widget;
        TreeWidgetSink sink(widget);
        sink.setSortText([](const QString &key, const QString &text) -> std::optional<QString> {
            if (key.startsWith(QLatin1String("AT")))
                return text.section(u' ', 1) + QChar(0x01) + text.section(u' ', 0, 0);
            return std::nullopt;
        });
        sink.addNode(QStringLiteral("aa1"), {}, QStringLiteral("Athletes"), QStringLiteral("5"));
        const QStringList added{"Anna Weiß", "Zed Smith", "Cem Öztürk", "Al Smith Jr",
                                "Bert Ähnlich", "ann lee", "Łukasz Łęcki", "Dee adams"};
        for (int n = 0; n < added.size(); ++n)
            sink.addNode(QStringLiteral("AT%1").arg(n), QStringLiteral("aa1"), added.at(n),
                         QStringLiteral("8"));
        QStringList shown;
        for (const QString &key : sink.childKeys(QStringLiteral("aa1")))
            shown.append(sink.item(key)->text(0));
        QCOMPARE(shown, (QStringList{"Dee adams", "Bert Ähnlich", "Łukasz Łęcki", "ann lee",
                                     "Cem Öztürk", "Zed Smith", "Al Smith Jr", "Anna Weiß"}));
    }

    // Many nodes of one kind added out of order, as an import adds athletes,
    // stand as a load would put them, also after a node was taken out and
    // put back, or a node of another kind came between them.
    void manyNodesAddedOutOfOrderStandInOrder()
    {
        QTreeWidget widget;
        TreeWidgetSink sink(widget);
        sink.setSortText([](const QString &key, const QString &text) -> std::optional<QString> {
            if (key.startsWith(QLatin1String("AT")))
                return text;
            return std::nullopt;
        });
        sink.addNode(QStringLiteral("aa1"), {}, QStringLiteral("Athletes"), QStringLiteral("5"));
        QList<std::pair<QString, QString>> added; // key, text
        const auto add = [&](int n, const QString &text) {
            const QString key = QStringLiteral("AT%1").arg(n);
            sink.addNode(key, QStringLiteral("aa1"), text, QStringLiteral("8"));
            added.append({key, text});
        };
        // Names repeat, in both letter cases: equal ones keep their order.
        const QStringList names{"moss", "Ames", "Zorn", "lee", "Lee", "Baker", "ames", "Ng"};
        for (int n = 1; n <= 200; ++n)
            add(n, names.at((n * 7) % names.size()) + QString::number((n * 37) % 23));
        std::unique_ptr<TakenTreeNode> taken = sink.takeNode(QStringLiteral("AT5"));
        add(201, QStringLiteral("Lee3"));
        taken->putBack();
        add(202, QStringLiteral("Baker1"));
        const auto expected = [&] {
            QList<std::pair<QString, QString>> sorted = added;
            std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) {
                return QString::compare(a.second, b.second, Qt::CaseInsensitive) < 0;
            });
            QStringList keys;
            for (const auto &[key, text] : sorted)
                keys.append(key);
            return keys;
        };
        QCOMPARE(sink.childKeys(QStringLiteral("aa1")), expected());

        // A folder among them: the athletes keep their order around it.
        sink.addNode(QStringLiteral("fo1"), QStringLiteral("aa1"), QStringLiteral("Folder"),
                     QStringLiteral("4"));
        add(203, QStringLiteral("Ames0"));
        QStringList keys = sink.childKeys(QStringLiteral("aa1"));
        QCOMPARE(keys.takeAt(keys.indexOf(QStringLiteral("fo1"))), QStringLiteral("fo1"));
        QCOMPARE(keys, expected());
    }
};

QTEST_MAIN(tst_TreeWidgetSink)
#include "tst_treewidgetsink.moc"
