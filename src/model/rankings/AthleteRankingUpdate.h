#pragma once

class AthleteClass;

// After a History write for an athlete: recalculates, for the athlete's team,
// every ranking template that has a reading for the athlete, and with
// clearFlags clears each template's recalculation flag afterwards.
void UpdateRankingsOfAthlete(AthleteClass &athlete, bool clearFlags);
