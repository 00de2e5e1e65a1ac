#pragma once

class DetailPanes;
class QWidget;
class TreeController;

// The athlete frame's buttons and double-clicks reach their commands: "Edit
// Athlete..." the athlete dialog; "Edit Log Entries..." log data entry for
// all the athlete's log templates; a double-click in the Logs grid the log
// group, the log template or log data entry of its row; a double-click in
// the Rankings grid the ranking group, the ranking template or log data
// entry for the log templates the ranking template draws on. Each refills
// what its command may have changed.
namespace AthleteViewWiring {

void connect(DetailPanes &panes, TreeController &tree, QWidget &parent);

} // namespace AthleteViewWiring
