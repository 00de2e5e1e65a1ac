#pragma once

class CommandWindow;
class DetailPanes;
class QWidget;
class TreeController;

// The buttons of the report panes, each a tree command of its own:
// - the team report frame: "Print All" / "Print" prints the report as
//   previewed, the selected thumbnail's report for the team's selected
//   athletes, or the Log Data grid as a table; "Print Page" the page shown;
// - the report template frame: "New...", "Edit..." and "Delete..." act on the
//   selected thumbnail (or the template shown) and keep the thumbnail place
//   selected; "Print" prints the selected or shown report template;
// - the athlete Reports tab: "View Report" / "View Thumbnails" and "Print".
// A double-click on a report thumbnail of either folder, or on the report
// template shown, edits that report. Printing goes through the print dialog,
// whose printer (or PDF file), range and copies hold.
namespace ReportPaneCommands {

void add(TreeController &tree, CommandWindow &window, DetailPanes &panes, QWidget &parent);

} // namespace ReportPaneCommands
