#pragma once

#include <QStringList>

// Which command buttons of the detail frames a user may press, by access
// level: each button that writes is enabled only where its command lets the
// user on, as the menus are. The list pane's buttons follow its node type
// (ListPaneActions); Print and the view buttons write nothing and are always
// enabled.
namespace PaneButtonAccess {

// The buttons that write, by object name.
const QStringList &Buttons();
// Whether the button is enabled at the level; levels outside 0 to 3 count as
// nobody logged in. A button not in Buttons() gives true.
bool IsEnabled(const QString &button, int accessLevel);

} // namespace PaneButtonAccess
