/*
 * Turns sorted scores into places by comparing each score with the one before it.
 */
#include "model/rankings/calculation/PlaceWalk.h"

#include "common/ArraySorts.h"

#include <cmath>

bool PlaceWalk::isMissing(double score)
{
    return std::fabs(score) == MissingDataMarker;
}

qint32 PlaceWalk::place(double score)
{
    if (isMissing(score))
        return NoPlace;
    if (!m_previous || score != *m_previous) {
        ++m_counter;
        m_place = m_counter;
        m_lastNewPlace = m_counter;
        m_previous = score;
    } else if (m_tieRule == 1) {
        // The counter moves on without being given out: 9, 7, 7 leaves it at 3, so the next lower
        // score gets 4.
        ++m_counter;
        m_place = m_lastNewPlace;
    } else if (m_tieRule == 2) {
        m_place = m_counter;
    }
    return m_place;
}
