#pragma once

#include <QString>
#include <QStringList>

// The text form of a user's access list and the names of the access levels.
// An entry names one team as "Program - Sport - Team"; the list joins its
// entries with "+" (the empty text is the empty list). SplitAccessList in
// common/AccessCheck.h reads it back.
namespace AccessList {

// One entry: the program's, the sport's and the team's descriptions as stored.
QString entry(const QString &program, const QString &sport, const QString &team);
// The entries joined by "+", without blanks around it.
QString join(const QStringList &entries);
// The choices, in their own order, that equal one of the stored list's entries
// exactly; stored entries that match no choice are dropped.
QStringList checkedChoices(const QStringList &choices, const QString &storedList);
// The list with each entry on a line of its own, for the user list.
QString onLines(const QString &list);

// The name of an access level, the same wherever a level is shown (the user
// editor, the user list, the logged-in caption, the "User Settings" box);
// empty for a code outside 0 to 3.
QString levelName(int level);
// The user editor's choices: the names of the levels 0 to 3, by code.
QStringList levelChoices();
// True for the levels whose access list restricts what the user sees and that
// the user editor therefore offers to edit (Edit and View Only).
bool levelUsesList(int level);

} // namespace AccessList
