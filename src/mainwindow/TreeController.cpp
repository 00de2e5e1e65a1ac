#include "mainwindow/TreeController.h"

#include "common/GlobalState.h"
#include "common/NodeKey.h"
#include "common/NumberedError.h"
#include "common/Prompter.h"
#include "mainwindow/TreeWidgetSink.h"
#include "tree/MenuAccess.h"
#include "tree/NodeKinds.h"
#include "tree/NodeSelection.h"
#include "tree/TreeMemory.h"
#include "tree/TreePruning.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTreeWidget>

namespace {

// The keys of the node and of its ancestors, the node first.
QStringList keyChain(const QTreeWidgetItem *node)
{
    QStringList keys;
    for (; node; node = node->parent())
        keys.append(TreeWidgetSink::keyOf(node));
    return keys;
}

// The report-template items record what runs once their popup has closed.
const QHash<QString, QString> &pendingReportItems()
{
    static const QHash<QString, QString> items{
        {QStringLiteral("mnuWorkoutList1"), QStringLiteral("New")},
        {QStringLiteral("mnuWorkoutsEditWorkout"), QStringLiteral("Edit")},
        {QStringLiteral("mnuWorkoutsDeleteWorkout"), QStringLiteral("Delete")}};
    return items;
}

} // namespace

TreeController::TreeController(QWidget &window, QTreeWidget &tree, TreeWidgetSink &sink,
                               Command showView)
    : QObject(&window), m_window(window), m_tree(tree), m_viewport(tree.viewport()), m_sink(sink),
      m_showView(std::move(showView)),
      m_menus(window, [this](const QString &item) { menuItemChosen(item); })
{
    m_tree.viewport()->installEventFilter(this);
    m_tree.installEventFilter(this);
    // The view follows the selected node however it was chosen: a mouse press
    // selects and shows it (mousePressed), and so does the keyboard.
    connect(&m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        if (node && !m_settingCurrent && !m_rebuilding)
            SelectNode(TreeWidgetSink::keyOf(node));
    });
    connect(&m_tree, &QTreeWidget::itemExpanded, this, &TreeController::treeChanged);
    connect(&m_tree, &QTreeWidget::itemCollapsed, this, &TreeController::treeChanged);
}

void TreeController::SelectNode(const QString &key)
{
    QTreeWidgetItem *node = m_sink.item(key);
    if (!node)
        return;
    m_tree.scrollToItem(node);
    setCurrent(*node);
    try {
        takeSelection(*node);
    } catch (const NumberedError &e) {
        // The tree and the model are out of step: no view is drawn.
        Global().prompter().error(QStringLiteral("Vantrel"), e.description());
        return;
    }
    if (m_showView)
        m_showView();
}

void TreeController::setCurrent(QTreeWidgetItem &node)
{
    const QScopedValueRollback<bool> setting(m_settingCurrent, true);
    m_tree.setCurrentItem(&node);
}

void TreeController::takeSelection(QTreeWidgetItem &node)
{
    GlobalState &g = Global();
    const QString key = TreeWidgetSink::keyOf(&node);
    g.CurrentNodeKey = key;
    ParseNodeKey(key, g.CurrentNodeID, g.CurrentNodeType);
    if (ProcessSelectedNodeType(keyChain(&node)) && m_refillAthleteFilter)
        m_refillAthleteFilter();
}

void TreeController::DeleteSelectedNode()
{
    const QString command = ActionsForNodeType(Global().CurrentNodeType).deleteCommand;
    if (!command.isEmpty())
        runCommand(command);
}

void TreeController::SetMenuAccessLevels()
{
    const GlobalState &g = Global();
    for (const QString &entry : MenuAccess::Entries()) {
        QAction *action = m_window.findChild<QAction *>(entry);
        if (!action)
            if (auto *menu = m_window.findChild<QMenu *>(entry))
                action = menu->menuAction();
        if (action)
            action->setEnabled(MenuAccess::IsEnabled(entry, g.AccessLevel));
    }
    const bool wasRebuilding = m_rebuilding;
    m_rebuilding = true;
    TreePruning::PruneTreeForUser(m_sink, Global().AllPrograms(), g.AccessLevel, g.AccessList,
                                  g.UserName);
    m_rebuilding = wasRebuilding;
}

void TreeController::SetTreeState()
{
    GlobalState &g = Global();
    if (!g.CurrentDatabase)
        return;
    const bool wasRebuilding = m_rebuilding;
    m_rebuilding = true;
    TreeMemory::SetTreeState(*g.CurrentDatabase, g.UserID, m_sink);
    m_rebuilding = wasRebuilding;
}

void TreeController::SaveTreeState()
{
    GlobalState &g = Global();
    if (!g.CurrentDatabase)
        return;
    try {
        TreeMemory::SaveTreeState(*g.CurrentDatabase, g.UserID, m_sink);
    } catch (const NumberedError &) {
        // A file opened read-only keeps the list it has; the tree works on.
    }
}

void TreeController::treeChanged()
{
    if (!m_rebuilding)
        SaveTreeState();
}

void TreeController::setCommand(const QString &name, Command command)
{
    m_commands.insert(name, std::move(command));
}

void TreeController::setObjectCommand(const QString &name, ObjectCommand command)
{
    m_objectCommands.insert(name, std::move(command));
}

void TreeController::runCommand(const QString &name, const ListObject &object)
{
    if (const ObjectCommand command = m_objectCommands.value(name)) {
        command(object);
        return;
    }
    runCommand(name);
}

void TreeController::runCommand(const QString &name)
{
    if (const Command command = m_commands.value(name)) {
        command();
        return;
    }
    notAvailable(name);
}

void TreeController::notAvailable(const QString &name) const
{
    // Named by the caption of the menu item that runs it.
    const auto *item = m_window.findChild<QAction *>(TreeMenus::entryOf(name));
    const QString what =
        item ? QStringLiteral("\"") + item->text().remove(QLatin1Char('&')) + QStringLiteral("\"")
             : QStringLiteral("This command");
    Global().prompter().information(QStringLiteral("Vantrel"),
                                    what + QStringLiteral(" is not yet available."));
}

void TreeController::menuItemChosen(const QString &item)
{
    GlobalState &g = Global();
    if (pendingReportItems().contains(item)) {
        g.PendingReportCommand = pendingReportItems().value(item);
        return;
    }
    if (item == QLatin1String("mnuTeamWorkoutEditWorkout")) {
        g.PendingTeamReportCommand = QStringLiteral("Edit");
        return;
    }
    runCommand(item);
}

bool TreeController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_viewport) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            return mousePressed(static_cast<QMouseEvent &>(*event));
        case QEvent::MouseButtonDblClick:
            doubleClicked();
            return true;
        default:
            return false;
        }
    }
    if (watched == &m_tree && event->type() == QEvent::KeyPress) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        if (key.key() == Qt::Key_Delete) {
            DeleteSelectedNode();
            return true;
        }
        // Typed characters never reach the tree.
        return !key.text().isEmpty() && key.text().at(0).isPrint();
    }
    return false;
}

bool TreeController::mousePressed(QMouseEvent &event)
{
    GlobalState &g = Global();
    QTreeWidgetItem *node = m_tree.itemAt(event.position().toPoint());
    if (!node) {
        g.DragArmed = g.Dragging = false;
        return event.button() != Qt::LeftButton;
    }
    setCurrent(*node);
    g.DragStartX = qRound(event.position().x());
    g.DragStartY = qRound(event.position().y());
    try {
        takeSelection(*node);
    } catch (const NumberedError &) {
        g.DragArmed = g.Dragging = false;
        return true;
    }
    if (m_showView)
        m_showView();
    const NodeKindActions actions = ActionsForNodeType(g.CurrentNodeType);
    if (event.button() == Qt::LeftButton) {
        g.DragArmed = actions.armsDrag;
        return false;
    }
    if (event.button() != Qt::RightButton)
        return true;

    const int type = g.CurrentNodeType;
    if (type == NodeType::ReportTemplatesFolder || type == NodeType::ReportTemplate)
        g.PendingReportCommand = QString();
    if (type == NodeType::TeamReportTemplate)
        g.PendingTeamReportCommand = QString();
    QMenu *menu = m_menus.menu(actions.contextMenu);
    if (!menu)
        return true;
    menu->exec(event.globalPosition().toPoint());
    const QString pending = g.PendingReportCommand.toString();
    if (type == NodeType::ReportTemplatesFolder && pending == QLatin1String("New"))
        runCommand(QStringLiteral("NewReportTemplate"));
    else if (type == NodeType::ReportTemplate && pending == QLatin1String("Edit"))
        runCommand(QStringLiteral("EditReportTemplate"));
    else if (type == NodeType::ReportTemplate && pending == QLatin1String("Delete"))
        runCommand(QStringLiteral("DeleteReportTemplate"));
    else if (type == NodeType::TeamReportTemplate &&
             g.PendingTeamReportCommand.toString() == QLatin1String("Edit"))
        runCommand(QStringLiteral("EditReportTemplate"));
    return true;
}

void TreeController::doubleClicked()
{
    QTreeWidgetItem *node = m_sink.item(Global().CurrentNodeKey);
    if (!node)
        return;
    node->setExpanded(!node->isExpanded());
    const QString command = ActionsForNodeType(Global().CurrentNodeType).doubleClickCommand;
    if (!command.isEmpty())
        runCommand(command);
}
