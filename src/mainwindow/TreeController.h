#pragma once

#include "mainwindow/TreeMenus.h"
#include "tree/DropTargets.h"
#include "views/ListPaneActions.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>

#include <functional>

class QDragMoveEvent;
class QHelpEvent;
class QDropEvent;
class QMouseEvent;
class QTreeWidget;
class QTreeWidgetItem;
class TreeWidgetSink;

// The main window's navigation tree at work: selecting a node and resolving
// the current objects, the mouse, keyboard and popup menus that reach each
// node kind's commands, the menus by access level with the pruning of the
// tree, and each user's expanded nodes.
class TreeController : public QObject
{
    Q_OBJECT

public:
    using Command = std::function<void()>;

    // showView draws the selected node's view in the detail pane.
    TreeController(QWidget &window, QTreeWidget &tree, TreeWidgetSink &sink, Command showView);

    // Selects the node, resolves the current objects and shows its view.
    void SelectNode(const QString &key);
    // Runs the command of the Delete column for the selected node's kind.
    void DeleteSelectedNode();
    // Enables the menus for the logged-in user's level, then prunes the tree.
    void SetMenuAccessLevels();
    // Expands the nodes the logged-in user had expanded.
    void SetTreeState();
    // Stores which nodes are expanded in the logged-in user's row.
    void SaveTreeState();
    // While the tree is built or rebuilt its expansions are not stored.
    void setRebuilding(bool rebuilding) { m_rebuilding = rebuilding; }

    // Gives a command (by the main window's operation name, or a menu entry's
    // name) its action. Every name the window runs has one: running a name
    // without one is a programming error, reported as a critical message.
    void setCommand(const QString &name, Command command);
    void runCommand(const QString &name);
    bool hasCommand(const QString &name) const;
    // The commands of the group list pane act on the object of the chosen
    // row (ListPaneAction): one given here gets it; without one, the command
    // given to setCommand runs.
    using ObjectCommand = std::function<void(const ListObject &object)>;
    void setObjectCommand(const QString &name, ObjectCommand command);
    void runCommand(const QString &name, const ListObject &object);
    // Runs when a selection moves into another sport than the one the
    // QuickView's athlete filter lists.
    void setAthleteFilterRefill(Command refill) { m_refillAthleteFilter = std::move(refill); }

    // A node dragged onto another: runs with the target's objects, the
    // dragged node's kind and whether it moves (else it copies).
    using DropCommand =
        std::function<void(const DropTargets::Target &target, int draggedType, bool move)>;
    void setDropCommand(DropCommand command) { m_dropCommand = std::move(command); }
    // The format that carries a dragged node's key.
    static QString dragFormat();

    const TreeMenus &menus() const { return m_menus; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool mousePressed(QMouseEvent &event);
    // Starts a drag of the selected node once the pointer has moved far
    // enough with the left button alone held.
    bool mouseMoved(const QMouseEvent &event);
    // Whether the node under the pointer takes the dragged node; scrolls near
    // the tree's edges.
    bool dragMoved(QDragMoveEvent &event);
    bool dropped(QDropEvent &event);
    void scrollStep();
    // The node's tooltip by its kind, when the user wants tooltips.
    void showToolTip(const QHelpEvent &event);
    void doubleClicked();
    void menuItemChosen(const QString &item);
    // Makes the node current without showing it: the caller shows it.
    void setCurrent(QTreeWidgetItem &node);
    // Parses the node's key into the selection and resolves the current objects.
    void takeSelection(QTreeWidgetItem &node);
    void treeChanged();

    QWidget &m_window;
    QTreeWidget &m_tree;
    QObject *m_viewport; // compared only: events may come while the tree is destroyed
    TreeWidgetSink &m_sink;
    Command m_showView;
    TreeMenus m_menus;
    QHash<QString, Command> m_commands;
    QHash<QString, ObjectCommand> m_objectCommands;
    Command m_refillAthleteFilter;
    DropCommand m_dropCommand;
    QTimer m_scrollTimer; // scrolls a line every 100 ms near an edge while dragging
    int m_scrollDirection = 0;
    QPoint m_lastDragPos;
    bool m_rebuilding = false;
    // Set while the program itself makes a node current.
    bool m_settingCurrent = false;
};
