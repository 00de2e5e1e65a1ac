#pragma once

class DetailPanes;
class QWidget;
class TreeController;

// The Print buttons of the detail panes and "Print Graph" of the athlete's
// graph: each prints what its pane shows through the print dialog (a printer
// or a PDF file). An error stops the print with a message.
namespace ViewPrintCommands {

void add(TreeController &tree, DetailPanes &panes, QWidget &window);

} // namespace ViewPrintCommands
