#pragma once

class CommandWindow;
class QWidget;
class TreeController;

// Gives the tree's menus, keys and double-clicks, the group list pane and the
// template frames the commands of assignments, log and ranking groups, log,
// ranking and report templates; their dialogs open over the parent.
namespace GroupCommands {

void add(TreeController &tree, CommandWindow &window, QWidget &parent);

} // namespace GroupCommands
