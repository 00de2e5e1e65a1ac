#pragma once

class SportClass;
class TeamClass;

// Catches up on the ranking templates whose recalculation flag is still set:
// each team (the given one, or every team of the sport) is recalculated, with
// the program's progress display, for the flagged templates of the ranking
// groups its first athlete holds. A template's flag is cleared only once every
// team of the sport that uses it was recalculated without an error. The
// calculations report their own errors; an error clearing a flag is raised,
// and then nothing of the call stays: not in the file, not in the model.
void RecalculatePendingRankings(SportClass &sport, TeamClass *team = nullptr);
