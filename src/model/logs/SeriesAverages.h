#pragma once

#include "model/logs/HistorySeries.h"

#include <QDate>
#include <QList>
#include <QString>

// A log template as a series' row names it: its name, ID and colours as
// stored.
struct SeriesTemplate
{
    QString SkillDescription;
    int SkillID = 0;
    qint32 SkillLineColor = 0;
    qint32 SkillTeamAvgLineColor = 0;
    qint32 SkillPositionAvgLineColor = 0;
};

// The sum and count of one log template name's values, with the template of
// its first row.
struct SeriesAverage
{
    SeriesTemplate Template;
    float Sum = 0;
    int Count = 0;

    float average() const { return Sum / float(Count); }
};

// The averages per log template name that a graph draws as flat lines for the
// team's or the position's rows, taken row by row in the series' order (by
// date, then sheet, then as stored): each sum is added up in single precision
// in that order, so that it is the sum a graph of the rows themselves adds.
class SeriesAverages
{
public:
    // The averages of rows in the series' order.
    static SeriesAverages of(const AthleteHistory &rows);

    // The place of the template's name among the names, added after the
    // others if new.
    int nameOf(const SeriesTemplate &skill);
    // Adds the next row's value to the name at that place.
    void add(int name, const QDate &date, float value);

    // One per name, in the order the names first came.
    const QList<SeriesAverage> &names() const { return m_names; }
    bool isEmpty() const { return m_names.isEmpty(); }
    // The earliest and the latest date of the rows (valid or not, in QDate's
    // order), when there were any.
    const QDate &first() const { return m_first; }
    const QDate &last() const { return m_last; }

private:
    QList<SeriesAverage> m_names;
    QDate m_first;
    QDate m_last;
    qsizetype m_rows = 0;
};
