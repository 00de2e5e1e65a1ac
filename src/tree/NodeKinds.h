#pragma once

#include <QString>

// What the tree does with a node of each kind: the popup menu a right click
// shows (empty: none), whether a left press arms a drag, and the commands the
// Delete key and a double-click run (empty: none). Commands are named by the
// main window's operations.
struct NodeKindActions
{
    QString contextMenu;
    bool armsDrag = true;
    QString deleteCommand;
    QString doubleClickCommand;
};

NodeKindActions ActionsForNodeType(int nodeType);

// The tree's tooltip over a node of the kind: how to select it and whether it
// has a popup menu; empty for kinds that show none.
QString ToolTipForNodeType(int nodeType);
