#pragma once

#include "users/UserRecord.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The user list's grid as texts: headings, widths and one row per user. The
// password column tells only whether a password is set or has expired.
namespace UserListRows {

inline constexpr int HeadingHeight = 850; // twips

QStringList headings();
QList<int> widths(); // twips, by column
// The columns whose texts are centred (the others are left-aligned).
QList<int> centredColumns();

QStringList cells(const UserRecord &user, const QDate &today);
// 240 twips, plus 200 for every further access-list entry.
int rowHeight(const UserRecord &user);

} // namespace UserListRows
