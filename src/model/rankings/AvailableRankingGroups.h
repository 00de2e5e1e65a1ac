#pragma once

#include <QList>

class RankingClass;
class TeamClass;

// The ranking groups of the team's sport that can still be assigned to the
// team: those its first athlete holds no measure for, in collection order.
QList<RankingClass *> AvailableRankingGroups(const TeamClass &team);
