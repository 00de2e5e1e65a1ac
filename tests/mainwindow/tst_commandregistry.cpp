#include "mainwindow/FilledWindow.h"

#include "common/NodeKey.h"
#include "mainwindow/DetailPanes.h"
#include "tree/NodeKinds.h"

#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// The messages that name a command nobody registered.
QStringList &unregistered()
{
    static QStringList messages;
    return messages;
}

QtMessageHandler previousHandler = nullptr;

void recordUnregistered(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.startsWith(QLatin1String("No command is registered")))
        unregistered().append(text);
    previousHandler(type, context, text);
}

// Every action of a menu and of its submenus.
void collect(const QMenu &menu, QList<QAction *> &actions)
{
    for (QAction *action : menu.actions()) {
        if (action->isSeparator())
            continue;
        if (const QMenu *sub = action->menu())
            collect(*sub, actions);
        else
            actions.append(action);
    }
}

// Answers every question with Cancel and keeps no box: the buttons are
// pressed for where they lead, not for what they ask.
class CancellingPrompter final : public Prompter
{
public:
    Button question(const QString &, const QString &, Buttons buttons, Icon, Button) override
    {
        return buttons == Buttons::YesNo ? No : buttons == Buttons::Ok ? Ok : Cancel;
    }
    void information(const QString &, const QString &) override {}
    void warning(const QString &, const QString &) override {}
    void error(const QString &, const QString &) override {}
};

} // namespace

// Every menu item, key and button of the main window reaches a command that
// is registered: nothing answers that it is not available.
class tst_CommandRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        unregistered().clear();
        previousHandler = qInstallMessageHandler(recordUnregistered);
    }
    void cleanup()
    {
        qInstallMessageHandler(previousHandler);
        Global().reset();
    }

    void everyPopupItemAndNodeCommandIsRegistered();
    void everyMenuBarItemRunsSomething();
    void everyPaneButtonReachesARegisteredCommand();
    void anUnregisteredCommandIsReportedAndRunsNothing();
};

void tst_CommandRegistry::everyPopupItemAndNodeCommandIsRegistered()
{
    FilledWindow w;
    // The report-template items record what runs once the popup has closed.
    const QHash<QString, QString> pending = {
        {QStringLiteral("mnuWorkoutList1"), QStringLiteral("NewReportTemplate")},
        {QStringLiteral("mnuWorkoutsEditWorkout"), QStringLiteral("EditReportTemplate")},
        {QStringLiteral("mnuWorkoutsDeleteWorkout"), QStringLiteral("DeleteReportTemplate")},
        {QStringLiteral("mnuTeamWorkoutEditWorkout"), QStringLiteral("EditReportTemplate")}};
    QVERIFY(!w.window.tree().menus().all().isEmpty());
    for (const QMenu *menu : w.window.tree().menus().all())
        for (const QAction *item : menu->actions()) {
            const QString name = pending.value(item->objectName(), item->objectName());
            QVERIFY2(w.window.tree().hasCommand(name), qPrintable(name));
        }
    // The Delete key and the double-click of every node kind.
    for (int type = 0; type <= NodeType::Unknown; ++type) {
        const NodeKindActions actions = ActionsForNodeType(type);
        for (const QString &command : {actions.deleteCommand, actions.doubleClickCommand})
            QVERIFY2(command.isEmpty() || w.window.tree().hasCommand(command), qPrintable(command));
    }
}

void tst_CommandRegistry::everyMenuBarItemRunsSomething()
{
    FilledWindow w;
    QList<QAction *> actions;
    for (QAction *head : w.window.menuBar()->actions()) {
        if (const QMenu *menu = head->menu())
            collect(*menu, actions);
        else
            actions.append(head);
    }
    // The main window's own operations; every other item runs a registered
    // command of the tree.
    const QStringList own = {"mnuFileList1",   "mnuFileList2",   "mnuFileList3",
                             "mnuFileList4",   "mnuFileList6",   "mnuFileList8",
                             "mnuFileRecent0", "mnuFileRecent1", "mnuFileRecent2",
                             "mnuFileRecent3", "mnuFileRecent4", "mnuFileRecent5",
                             "mnuFileList12",  "mnuEditList1",   "mnuToolsList1",
                             "mnuToolsList2",  "mnuToolsList3",  "mnuToolsList4",
                             "mnuResetPanes",  "mnuHelpDemos",   "mnuHelpDemoAddProgram",
                             "mnuHelpAbout",   "mnuLoggedIn",    "mnuLogOut",
                             "mnuLogIn"};
    QVERIFY(!actions.isEmpty());
    for (const QAction *action : std::as_const(actions)) {
        const QString name = action->objectName();
        QVERIFY2(own.contains(name) || w.window.tree().hasCommand(name), qPrintable(name));
    }
    // And the menu bar's Tools hold one of those.
    QVERIFY(w.window.tree().hasCommand(QStringLiteral("mnuToolsList5")));
}

void tst_CommandRegistry::everyPaneButtonReachesARegisteredCommand()
{
    FilledWindow w;
    // Nobody logged in: every command that writes refuses, so none opens a
    // window; a printout's preview is closed as soon as it shows.
    Global().AccessLevel = AccessLevels::NobodyLoggedIn;
    CancellingPrompter cancelling;
    Global().setPrompter(&cancelling);
    const auto restore = qScopeGuard([&w] { Global().setPrompter(&w.prompter); });
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(20);
    QStringList keys;
    for (const QTreeWidgetItem *node :
         w.window.tvwPI()->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
        keys.append(TreeWidgetSink::keyOf(node));
    int pressed = 0;
    for (const QString &key : std::as_const(keys)) {
        w.window.tree().SelectNode(key);
        const QList<QPushButton *> buttons = w.window.detailPanes().findChildren<QPushButton *>();
        for (QPushButton *button : buttons) {
            if (!button->isVisibleTo(&w.window))
                continue;
            Q_EMIT button->clicked();
            ++pressed;
            QVERIFY2(unregistered().isEmpty(),
                     qPrintable(key + QStringLiteral(": ") + button->objectName() +
                                QStringLiteral(": ") + unregistered().join(QLatin1Char(' '))));
        }
    }
    QVERIFY(pressed > keys.size());
}

void tst_CommandRegistry::anUnregisteredCommandIsReportedAndRunsNothing()
{
    FilledWindow w;
    w.prompter.allowMessages = false;
    w.window.tree().runCommand(QStringLiteral("NoSuchCommand"));
    QCOMPARE(unregistered(), QStringList{"No command is registered as \"NoSuchCommand\"."});
}

QTEST_MAIN(tst_CommandRegistry)
#include "tst_commandregistry.moc"
