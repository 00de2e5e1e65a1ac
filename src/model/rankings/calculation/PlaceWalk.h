#pragma once

#include <QtGlobal>

#include <optional>

// Gives places to scores met in their sorted order. A score equal to the one
// before it is a tie: with tie rule 1 it shares the place and the next place
// is skipped (1, 2, 2, 4), with rule 2 nothing is skipped (1, 2, 2, 3), with
// any other rule it keeps the place before. A missing score (absolute value
// 99999) gets the place 99999 and leaves the walk as it was.
class PlaceWalk
{
public:
    static constexpr qint32 NoPlace = 99999;

    explicit PlaceWalk(qint16 tieRule) : m_tieRule(tieRule) {}

    qint32 place(double score);
    // Starts again from place 1, as for the next group.
    void restart() { *this = PlaceWalk(m_tieRule); }

    static bool isMissing(double score);

private:
    qint16 m_tieRule;
    std::optional<double> m_previous; // none before the first score
    qint32 m_counter = 0;
    qint32 m_place = 0;
    qint32 m_lastNewPlace = 0;
};
