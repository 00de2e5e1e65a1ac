#pragma once

class DetailPanes;
class QWidget;
class TreeController;

// The commands of log data entry in the main window: "Edit Log Entries..."
// of the QuickView and team report panes open the log data editor for the
// selected node, "Move Log Data..." opens the move window for the current
// team. Each is a tree command ("EditLogEntries", "EditCardLogEntries",
// "MoveLogData") that the panes' buttons run; after an apply the selected
// node is shown anew.
namespace LogEntryCommands {

void add(TreeController &tree, DetailPanes &panes, QWidget &parent);

} // namespace LogEntryCommands
