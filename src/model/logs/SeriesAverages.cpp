/*
 * Folds history rows into a sum and a count per log template name, and into one date span over all
 * rows. For each row, nameOf finds or appends the name's entry and add takes the index it returns;
 * entries are only ever appended, so an index stays valid.
 */
#include "model/logs/SeriesAverages.h"

#include <algorithm>

SeriesAverages SeriesAverages::of(const AthleteHistory &rows)
{
    SeriesAverages averages;
    for (const AthleteHistoryRow &row : rows)
        averages.add(averages.nameOf({row.SkillDescription, row.SkillID, row.SkillLineColor,
                                      row.SkillTeamAvgLineColor, row.SkillPositionAvgLineColor}),
                     row.HistoryDate, row.HistoryValue);
    return averages;
}

int SeriesAverages::nameOf(const SeriesTemplate &skill)
{
    // Only the name is compared: two templates with different IDs but the same name share one
    // entry and the first one's colours.
    for (qsizetype i = 0; i < m_names.size(); ++i)
        if (m_names[i].Template.SkillDescription == skill.SkillDescription)
            return int(i);
    m_names.append({skill});
    return int(m_names.size() - 1);
}

void SeriesAverages::add(int name, const QDate &date, float value)
{
    SeriesAverage &average = m_names[name];
    average.Sum += value;
    ++average.Count;
    // The first row sets both dates outright, because a null QDate sorts before every valid date
    // and std::min would keep it.
    m_first = m_rows == 0 ? date : std::min(m_first, date);
    m_last = m_rows == 0 ? date : std::max(m_last, date);
    ++m_rows;
}
