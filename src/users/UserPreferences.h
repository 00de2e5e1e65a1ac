#pragma once

#include <optional>

// The logged-in user's display preferences (Global(): font sizes, tooltip and
// legend switches, mobile device settings), kept in his Users row.

// Writes the preferences that differ from what the row of Global().UserID
// holds (as last read or written, RememberStoredUserPreferences; all of them
// while that is not known) to that row in the open file, so that a save never
// puts back what another window of the user changed; does nothing while
// nobody is logged in or no file is open. A missing row is no error. Database
// errors reach the caller, and the preferences then count as not stored.
void SaveUserPreferences();
// Takes the preferences the program holds now as those the row of
// Global().UserID in the open file holds: at login, once they are read.
void RememberStoredUserPreferences();

// The point size of a navigation-pane size code: 1 Small 8, 2 Medium 10,
// 3 Large 12; nothing for any other value, which changes no font.
std::optional<int> NavigationFontPoints(float code);
// The point size of a detail-pane size code: 1 XSmall 7, 2 Small 8, 3 Medium
// 10, 4 Large 12; nothing for any other value.
std::optional<int> DetailFontPoints(float code);
