#pragma once

#include <QString>
#include <QStringList>

// The text of the "Access Denied" box when a command gives none of its own.
QString DefaultAccessDeniedMessage();

// True when the logged-in user's level (Global().AccessLevel) is at most the
// required level (0 administrators only, 1 users with edit rights). Otherwise,
// unless silent, shows the message in an "Access Denied" error box, and
// returns false.
bool CheckAccess(int requiredLevel, bool silent = false,
                 const QString &message = DefaultAccessDeniedMessage());

// The entries of a user's access list ("Program - Sport - Team" joined by
// "+"), each without surrounding blanks; an empty or blank list has none.
QStringList SplitAccessList(const QString &list);
