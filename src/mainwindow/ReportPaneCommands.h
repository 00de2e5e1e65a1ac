#pragma once

class CommandWindow;
class DetailPanes;
class QWidget;
class TreeController;

// The buttons of the report panes: printing what the team report frame shows
// ("Print All" or "Print" for the report, the selected thumbnail's report or
// the Log Data grid, "Print Page" for the page shown), and editing the report
// of the selected thumbnail of a team's "Reports" folder (its "Edit..." and a
// double-click on the thumbnail). Printing goes through the print dialog.
namespace ReportPaneCommands {

void add(TreeController &tree, CommandWindow &window, DetailPanes &panes, QWidget &parent);

} // namespace ReportPaneCommands
