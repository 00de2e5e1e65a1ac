#pragma once

#include <QString>
#include <QStringList>

class RankingClass;
class SportClass;
struct SetupChoices;

// The ranking groups and ranking templates the setup assistant's Finish
// creates, with the log templates their rows draw on.
namespace AssistantRankings {

inline const QString MyRankings = QStringLiteral("My Rankings");

// The sport's first ranking group of exactly that name, else a new one.
RankingClass &Group(SportClass &sport, const QString &name);

// The own ranking templates into "My Rankings", then the ticked preset boxes
// from the preconfigured ranking templates into their groups. A template the
// sport already has is not made again; an error in one preset box skips it.
// Every template made computes from its rows, and one that sums raw results
// ranks the way its log templates are better (RawValueResultSort).
void Create(SportClass &sport, const SetupChoices &choices);

// The ranking tags of one section of a copied report: the templates they name
// that the sport lacks are made (after one "Missing Rankings" question for the
// section) from the preconfigured template of that name, else from any of
// that name in the file.
void CreateForTags(SportClass &sport, const QString &reportName, const QStringList &bodies);

} // namespace AssistantRankings
