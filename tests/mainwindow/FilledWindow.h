#pragma once

#include "model/organisation/FilledFixture.h"

#include "common/GlobalState.h"
#include "mainwindow/TreeWidgetSink.h"
#include "mainwindow/frmMain.h"
#include "support/FakePrompter.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

// The main window over the filled fixture's file and model, the tree filled
// from the fixture's nodes, an administrator logged in.
struct FilledWindow
{
    FilledFixture f;
    frmMain window;
    FakePrompter prompter; // after the window, which installs its own

    FilledWindow()
    {
        NavigationTreeSink &tree = Global().tree();
        tree.addNode(Programs::RootNodeKey, QString(), QStringLiteral("Vantrel"),
                     QStringLiteral("1"));
        for (const QString &key : f.tree.order) {
            const FakeTreeSink::Node &node = f.tree.nodes.value(key);
            tree.addNode(key, node.parentKey, node.text, node.image);
        }
        Global().AccessLevel = AccessLevels::Full;
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // The key of a fixture's node as a test's table names it; the tree's
    // root for any other name.
    QString nodeKey(const QString &name) const
    {
        if (name == QLatin1String("program"))
            return f.program->Node;
        if (name == QLatin1String("sport"))
            return f.sport->Node;
        if (name == QLatin1String("varsity"))
            return f.varsity->Node;
        if (name == QLatin1String("teams"))
            return f.sport->NodeTeams;
        if (name == QLatin1String("athletes"))
            return f.varsity->NodeAthletes;
        if (name == QLatin1String("strength"))
            return f.strength->Node;
        if (name == QLatin1String("bench"))
            return f.bench->Node;
        if (name == QLatin1String("combine"))
            return f.combine->Node;
        if (name == QLatin1String("power"))
            return f.power->Node;
        return Programs::RootNodeKey;
    }
    QTreeWidgetItem *node(const QString &key) const
    {
        const QList<QTreeWidgetItem *> found =
            window.tvwPI()->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
        for (QTreeWidgetItem *item : found)
            if (TreeWidgetSink::keyOf(item) == key)
                return item;
        return nullptr;
    }
    QPoint centreOf(const QString &key) const
    {
        QTreeWidget &tree = *window.tvwPI();
        tree.scrollToItem(node(key));
        return tree.visualItemRect(node(key)).center();
    }
    // The texts of the node's children in the tree widget.
    QStringList childTexts(const QString &key) const
    {
        QStringList texts;
        const QTreeWidgetItem *parent = node(key);
        for (int i = 0; parent && i < parent->childCount(); ++i)
            texts.append(parent->child(i)->text(0));
        return texts;
    }
    // Right-clicks the node and chooses the item of its popup menu; before
    // the item runs, beforeChoosing may wait for the dialog it opens.
    void chooseFromPopup(const QString &key, const char *item,
                         const std::function<void()> &beforeChoosing = {})
    {
        QTimer::singleShot(0, [item, beforeChoosing] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            auto *action = menu->findChild<QAction *>(QLatin1String(item));
            QVERIFY(action && action->isVisible());
            menu->setActiveAction(action);
            if (beforeChoosing)
                beforeChoosing();
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::mouseClick(window.tvwPI()->viewport(), Qt::RightButton, {}, centreOf(key));
    }
};
