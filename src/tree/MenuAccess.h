#pragma once

#include <QStringList>

// Which menu entries of the main window a user may choose, by access level.
// The commands behind them check the level again themselves: a menu state is
// never the only guard.
namespace MenuAccess {

// Every entry whose enabled state follows the level, by object name, menu bar
// first, then the tree's popup menus.
const QStringList &Entries();
// Whether the entry is enabled at the level; levels other than 0 to 3 count as
// nobody logged in. An entry not in Entries() gives false.
bool IsEnabled(const QString &entry, int accessLevel);

} // namespace MenuAccess
