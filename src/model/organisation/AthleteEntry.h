#pragma once

#include "model/organisation/AthleteClass.h"

#include <QStringList>

class TeamAssignments;
class TeamClass;

// What the athlete dialog stores, each save one transaction: on an error
// nothing of it stays, neither rows nor members nor nodes.
namespace AthleteEntry {

// The words of a typed name: trimmed, runs of blanks taken as one.
QStringList nameWords(const QString &typed);
// A first or last name as a save stores its words: the blanks around it
// removed, a run of blanks inside taken as one.
QString nameOf(const QString &typed);
// For a name of three or more words, the possible last names: entry i - 1
// holds the words i to the last, joined by blanks ("B C D", "C D", "D").
QStringList lastNameChoices(const QStringList &words);

// The height in inches a typed text in feet and inches stands for; 0 for any
// other text.
float heightOf(const QString &typed);
// The weight a typed text stands for, the user's decimal separator read as
// the height's is; none for any other text.
std::optional<double> weightOf(const QString &typed);

// The athlete's ten contact values, every one given.
AthleteContact contactOf(const AthleteClass &athlete);

// The IDs of the team's athletes by last name, then first name, letter case
// not counting.
QList<int> idsInNameOrder(const TeamClass &team);

// Adds the athlete with its contact data to the team and gives it the
// assignments of the team's first athlete (see TeamAssignments).
AthleteClass &addToTeam(TeamClass &team, const AthleteDetails &details,
                        const AthleteContact &contact);
// The same with the team's assignments read before, for adding many athletes.
AthleteClass &addToTeam(TeamClass &team, const AthleteDetails &details,
                        const AthleteContact &contact, const TeamAssignments &assignments);
// Rewrites the athlete's details (its team unchanged) and contact data.
void edit(AthleteClass &athlete, const AthleteDetails &details, const AthleteContact &contact);

} // namespace AthleteEntry
