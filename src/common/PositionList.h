#pragma once

#include <QString>
#include <QStringList>

// Position lists of log and ranking templates: position names joined by ","
// (no spaces); the empty list means all positions. Membership compares whole
// names, so a list holding "Point Guard" does not cover "Guard".
namespace PositionList {

// The names of a list in order; the empty list gives none.
QStringList split(const QString &list);
// The names joined into a list.
QString join(const QStringList &names);
// Whether the list covers the position name: an empty list covers every
// position; otherwise one of its names must equal the name (case-sensitive).
bool covers(const QString &list, const QString &positionName);

} // namespace PositionList
