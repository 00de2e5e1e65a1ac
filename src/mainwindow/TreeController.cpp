/*
 * Turns mouse, keyboard, drag and menu input on the navigation tree into a selection in the global
 * state and into commands run by name. An event filter sees the input before the tree does; a
 * press or SelectNode makes a node current, parses its key into Global() and draws its view.
 * Double clicks, the Delete key, popups and drags then read the node from those globals, so the
 * selection has to come first. The flags m_settingCurrent and m_rebuilding keep the tree's own
 * signals from selecting again or storing expansions while the program changes the tree.
 */
#include "mainwindow/TreeController.h"

#include "common/AccessCheck.h"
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
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QToolTip>
#include <QTreeWidget>

namespace {

// The keys of the node and of its ancestors, the node first.
QStringList keyChain(const QTreeWidgetItem *node)
{
    // Walks up through parent(), so a node two levels below a top-level item gives three keys: its
    // own, its parent's and the top-level item's. A null node gives an empty list.
    QStringList keys;
    for (; node; node = node->parent())
        keys.append(TreeWidgetSink::keyOf(node));
    return keys;
}

// The report-template items record what runs once their popup has closed.
const QHash<QString, QString> &pendingReportItems()
{
    // The values are the words that mousePressed compares after the popup has closed, so a change
    // here needs the same change there.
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
    // Mouse, tooltip and drag events arrive at the viewport and key presses at the tree widget, so
    // the filter has to sit on both.
    m_tree.viewport()->installEventFilter(this);
    m_tree.installEventFilter(this);
    // The view follows the selected node however it was chosen: a mouse press
    // selects and shows it (mousePressed), and so does the keyboard.
    connect(&m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        // The flags shut out changes made by setCurrent, whose callers select the node themselves,
        // and changes that come from rebuilding or pruning the tree.
        if (node && !m_settingCurrent && !m_rebuilding)
            SelectNode(TreeWidgetSink::keyOf(node));
    });
    m_tree.viewport()->setAcceptDrops(true);
    m_scrollTimer.setInterval(100);
    connect(&m_scrollTimer, &QTimer::timeout, this, &TreeController::scrollStep);
    connect(&m_tree, &QTreeWidget::itemExpanded, this, &TreeController::treeChanged);
    connect(&m_tree, &QTreeWidget::itemCollapsed, this, &TreeController::treeChanged);
}

// An unknown key changes nothing. Otherwise the node is made current before its key is resolved,
// and the view comes last because it draws from the globals that takeSelection fills.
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
    // The rollback puts the former value back when the function returns, after setCurrentItem has
    // emitted currentItemChanged, so the constructor's handler skips that signal and SelectNode
    // does not call itself.
    const QScopedValueRollback<bool> setting(m_settingCurrent, true);
    m_tree.setCurrentItem(&node);
}

// A NumberedError from parsing or resolving passes through to the caller; SelectNode reports it,
// while mousePressed drops it and disarms the drag.
void TreeController::takeSelection(QTreeWidgetItem &node)
{
    GlobalState &g = Global();
    const QString key = TreeWidgetSink::keyOf(&node);
    g.CurrentNodeKey = key;
    ParseNodeKey(key, g.CurrentNodeID, g.CurrentNodeType);
    // ProcessSelectedNodeType stands first in the condition so that it runs even when no refill
    // was given.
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
    // An entry may name an action or a whole menu. A menu is switched through its menuAction.
    for (const QString &entry : MenuAccess::Entries()) {
        QAction *action = m_window.findChild<QAction *>(entry);
        if (!action)
            if (auto *menu = m_window.findChild<QMenu *>(entry))
                action = menu->menuAction();
        if (action)
            action->setEnabled(MenuAccess::IsEnabled(entry, g.AccessLevel));
    }
    // The former value is kept and put back, not simply cleared, so that a caller who has already
    // called setRebuilding(true) stays in that state after the pruning.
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
    // Each node expanded here would otherwise reach treeChanged, which would store the
    // half-restored tree over the user's list.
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
    // A second call with the same name replaces the first command.
    m_commands.insert(name, std::move(command));
}

void TreeController::setObjectCommand(const QString &name, ObjectCommand command)
{
    m_objectCommands.insert(name, std::move(command));
}

void TreeController::runCommand(const QString &name, const ListObject &object)
{
    // A name missing from the table yields an empty std::function, which tests as false and leads
    // on to the plain command. The local copy also stays valid if the command registers a new one
    // under its own name.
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
    qCritical("No command is registered as \"%s\".", qPrintable(name));
}

bool TreeController::hasCommand(const QString &name) const
{
    // Either table counts here, while runCommand without an object looks only in m_commands.
    return bool(m_commands.value(name)) || bool(m_objectCommands.value(name));
}

// Called from within the popup's exec. Report-template choices are only noted here and run by
// mousePressed after exec returns; other items run at once, while exec is still on the stack.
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

// Returning true ends the event here; returning false lets the tree handle it as well. The event's
// type decides its class, which is what makes the static_casts valid.
bool TreeController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_viewport) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            return mousePressed(static_cast<QMouseEvent &>(*event));
        // Swallowed because doubleClicked toggles the node itself; the tree's own double-click
        // expansion would toggle it straight back.
        case QEvent::MouseButtonDblClick:
            doubleClicked();
            return true;
        case QEvent::MouseMove:
            return mouseMoved(static_cast<const QMouseEvent &>(*event));
        case QEvent::ToolTip:
            showToolTip(static_cast<const QHelpEvent &>(*event));
            return true;
        case QEvent::MouseButtonRelease:
            Global().DragArmed = Global().Dragging = false;
            m_scrollTimer.stop();
            return false;
        case QEvent::DragEnter: {
            auto &enter = static_cast<QDragEnterEvent &>(*event);
            // Only a drag that carries a tree node's key is accepted; text or files dragged from
            // elsewhere are turned away.
            if (enter.mimeData()->hasFormat(dragFormat()))
                enter.acceptProposedAction();
            return true;
        }
        case QEvent::DragMove:
            return dragMoved(static_cast<QDragMoveEvent &>(*event));
        case QEvent::DragLeave:
            m_scrollTimer.stop();
            return true;
        case QEvent::Drop:
            return dropped(static_cast<QDropEvent &>(*event));
        default:
            return false;
        }
    }
    // Arrow keys carry no text and Enter carries a control character, so both go on to the tree.
    // Letters, digits and the space are printable and stop here, which turns off the tree's search
    // by typing.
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

// Selects the pressed node for every button, then arms a drag for the left button or opens the
// kind's popup for the right one. A press on the already current node draws its view again.
bool TreeController::mousePressed(QMouseEvent &event)
{
    GlobalState &g = Global();
    QTreeWidgetItem *node = m_tree.itemAt(event.position().toPoint());
    if (!node) {
        g.DragArmed = g.Dragging = false;
        // On empty space a left press goes on to the tree; other buttons end here.
        return event.button() != Qt::LeftButton;
    }
    setCurrent(*node);
    // mouseMoved measures the drag distance from this point.
    g.DragStartX = qRound(event.position().x());
    g.DragStartY = qRound(event.position().y());
    try {
        takeSelection(*node);
    } catch (const NumberedError &) {
        // The key could not be resolved, so there is nothing to drag, show or open a menu for.
        g.DragArmed = g.Dragging = false;
        return true;
    }
    if (m_showView)
        m_showView();
    const NodeKindActions actions = ActionsForNodeType(g.CurrentNodeType);
    if (event.button() == Qt::LeftButton) {
        g.DragArmed = actions.armsDrag;
        // The tree still needs the left press, for instance to open a branch by its arrow. The
        // node is already current by then, so no second selection follows.
        return false;
    }
    if (event.button() != Qt::RightButton)
        return true;

    // Kept in a local because a command run from the popup may select another node before exec
    // returns.
    const int type = g.CurrentNodeType;
    // Clears an earlier choice. Without this, choosing Edit once and later closing the popup with
    // Escape would run Edit again.
    if (type == NodeType::ReportTemplatesFolder || type == NodeType::ReportTemplate)
        g.PendingReportCommand = QString();
    if (type == NodeType::TeamReportTemplate)
        g.PendingTeamReportCommand = QString();
    QMenu *menu = m_menus.menu(actions.contextMenu);
    if (!menu)
        return true;
    menu->exec(event.globalPosition().toPoint());
    // exec returns only after the popup has closed, so the choice noted by menuItemChosen can be
    // read now. It counts only with the matching kind: New for the folder, Edit and Delete for a
    // template.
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
    // The first press of the double click has already selected the node, so its key is taken from
    // the globals, not from the pointer's position.
    QTreeWidgetItem *node = m_sink.item(Global().CurrentNodeKey);
    if (!node)
        return;
    node->setExpanded(!node->isExpanded());
    const QString command = ActionsForNodeType(Global().CurrentNodeType).doubleClickCommand;
    if (!command.isEmpty())
        runCommand(command);
}

void TreeController::showToolTip(const QHelpEvent &event)
{
    QTreeWidgetItem *node = m_tree.itemAt(event.pos());
    if (!Global().NavigationTooltipsActive || !node) {
        QToolTip::hideText();
        return;
    }
    int id = 0;
    int type = 0;
    try {
        ParseNodeKey(TreeWidgetSink::keyOf(node), id, type);
    } catch (const NumberedError &) {
        return;
    }
    const QString tip = ToolTipForNodeType(type);
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event.globalPos(), tip, m_tree.viewport());
}

QString TreeController::dragFormat()
{
    return QStringLiteral("application/x-vantrel-tree-node");
}

// The tree does not see the moves that are handled here. The drag itself runs inside this call,
// since exec returns only when it has ended.
bool TreeController::mouseMoved(const QMouseEvent &event)
{
    GlobalState &g = Global();
    if (event.buttons() != Qt::LeftButton || !g.DragArmed)
        return false;
    // 60 twips, 15 twips to the pixel: 4 pixels.
    constexpr int Threshold = 4;
    const QPoint at = event.position().toPoint();
    // Both distances must stay within the threshold to hold the drag back: from (100, 50), a move
    // to (104, 54) does nothing and one to (105, 50) starts it.
    if (std::abs(g.DragStartX - at.x()) <= Threshold &&
        std::abs(g.DragStartY - at.y()) <= Threshold)
        return false;
    g.Dragging = true;
    // Control has to be the only modifier for a copy; Control with Shift moves.
    g.DragCopy = event.modifiers() == Qt::ControlModifier;
    g.DragMove = !g.DragCopy;
    const int type = g.CurrentNodeType;
    const std::optional<int> level = DropTargets::DragAccessLevel(type);
    // A kind without a level skips the access check and, below, is dragged without a picture.
    // After a refusal the drag is disarmed, so further moves of the same press do not ask again.
    if (level && !CheckAccess(*level, true)) {
        g.DragArmed = g.DragCopy = g.DragMove = false;
        return true;
    }
    g.DragArmed = false;
    // The drag takes ownership of the data, so neither object is deleted here.
    auto *data = new QMimeData;
    data->setData(dragFormat(), g.CurrentNodeKey.toUtf8());
    auto *drag = new QDrag(&m_tree);
    drag->setMimeData(data);
    if (const QTreeWidgetItem *node = m_sink.item(g.CurrentNodeKey); node && level)
        drag->setPixmap(node->icon(0).pixmap(m_tree.iconSize()));
    // One action alone is offered, and dropped reads it back to tell a copy from a move.
    drag->exec(g.DragCopy ? Qt::CopyAction : Qt::MoveAction);
    // A drag may also be cancelled or end outside the tree, so the state is cleared here as well
    // as in dropped.
    g.Dragging = false;
    m_scrollTimer.stop();
    return true;
}

bool TreeController::dragMoved(QDragMoveEvent &event)
{
    if (!event.mimeData()->hasFormat(dragFormat()))
        return true;
    const QPoint at = event.position().toPoint();
    m_lastDragPos = at;
    // Near the top or bottom edge the tree scrolls a line at a time.
    constexpr int Edge = 7; // pixels: 100 twips at the top, 200 at the bottom
    const int height = m_tree.viewport()->height();
    // In a viewport 300 pixels high, y below 7 scrolls up, y above 286 scrolls down, and anything
    // between stops the timer.
    m_scrollDirection = at.y() < Edge ? -1 : at.y() > height - 2 * Edge ? 1 : 0;
    if (m_scrollDirection == 0)
        m_scrollTimer.stop();
    else if (!m_scrollTimer.isActive())
        m_scrollTimer.start();
    QTreeWidgetItem *node = m_tree.itemAt(at);
    int id = 0;
    int type = 0;
    if (node)
        ParseNodeKey(TreeWidgetSink::keyOf(node), id, type);
    GlobalState &g = Global();
    // Over empty space the key is empty and type and id are 0.
    g.DragOverNodeKey = node ? TreeWidgetSink::keyOf(node) : QString();
    g.DragOverNodeType = type;
    g.DragOverNodeID = id;
    if (node && DropTargets::IsDropPair(type, g.CurrentNodeType))
        event.acceptProposedAction();
    else
        event.ignore();
    return true;
}

void TreeController::scrollStep()
{
    QScrollBar *bar = m_tree.verticalScrollBar();
    bar->triggerAction(m_scrollDirection < 0 ? QAbstractSlider::SliderSingleStepSub
                                             : QAbstractSlider::SliderSingleStepAdd);
}

bool TreeController::dropped(QDropEvent &event)
{
    GlobalState &g = Global();
    // Cleared before the early returns, so the drag is over however the drop turns out.
    g.DragArmed = g.Dragging = false;
    m_scrollTimer.stop();
    if (!event.mimeData()->hasFormat(dragFormat()))
        return true;
    QTreeWidgetItem *node = m_tree.itemAt(event.position().toPoint());
    if (!node || !m_dropCommand)
        return true;
    // Read before setDropAction changes the event. Whatever is not a copy counts as a move.
    const bool move = event.dropAction() != Qt::CopyAction;
    try {
        g.DropNodeKey = TreeWidgetSink::keyOf(node);
        ParseNodeKey(g.DropNodeKey, g.DropNodeID, g.DropNodeType);
        // Tested again for the node under the drop itself. CurrentNodeType is the dragged node's
        // kind, as the press that began the drag selected it.
        if (!DropTargets::IsDropPair(g.DropNodeType, g.CurrentNodeType))
            return true;
        const DropTargets::Target target = DropTargets::Resolve(g.DropNodeType, keyChain(node));
        event.setDropAction(move ? Qt::MoveAction : Qt::CopyAction);
        event.accept();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Restores the cursor on return and also when the command throws, before the catch below
        // is reached.
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        m_dropCommand(target, g.CurrentNodeType, move);
    } catch (const NumberedError &) {
        // A target the model does not hold: the drop ends without a word.
    }
    return true;
}
