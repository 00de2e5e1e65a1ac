#pragma once

#include <functional>

class QWidget;

// The Tools menu's commands on users and options, for the main window's menu
// handlers. Each checks who is logged in itself before it opens its window.
namespace AccountCommands {

// "Account Management...": the user list, for a logged-in administrator.
void ManageUsers(QWidget *owner);
// "User Options...": the display options; `apply` runs after every Apply so
// that the main window takes the new fonts, tooltips and legends.
void ShowUserOptions(QWidget *owner, const std::function<void()> &apply);
// "Administrative Options...": the backup settings, for a logged-in administrator.
void ShowAdminOptions(QWidget *owner);

} // namespace AccountCommands
