#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class SportClass;

// The positions a ranking template can be limited to: those its rows' log
// templates are meant for. "All Positions" stands first in the dialog's list.
namespace ComponentPositions {

inline const QString AllPositions = QStringLiteral("All Positions");

// The positions of the sport's log templates with these IDs (0 and unknown IDs
// add none), each name once, in alphabetical order ignoring case.
QStringList offered(const SportClass &sport, const QList<int> &skillIDs);

// The offered names that a stored list of active positions names: the text
// cut at every "," and each piece compared whole and exactly, so "1B, SS"
// names 1B only.
QStringList named(const QString &activeText, const QStringList &offeredNames);

} // namespace ComponentPositions
