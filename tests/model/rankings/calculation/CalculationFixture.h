#pragma once

#include "model/rankings/RankingsFixture.h"

#include <QFile>

// The rankings fixture with helpers for the calculation: further Varsity
// athletes with their book, sheets and measure, rows of any statistic and time
// frame, History rows written without a ranking update, and the trace log.
struct CalculationFixture : RankingsFixture
{
    AthleteClass &addAthlete(const QString &first, const QString &last, PositionClass *position)
    {
        AthleteClass &added = varsity->Athletes().Add(athlete(first, last, position), 0);
        BookClass &book = added.Books().Add(*strength, 0);
        for (SkillClass &skill : strength->Skills())
            book.Sheets().Add(skill, 0);
        MeasureClass &measure = added.Measures().Add(*combine, 0);
        for (ComponentClass &component : combine->Components())
            measure.Readings().Add(component, 0);
        return added;
    }

    static ComponentRow row(const SkillClass &skill, qint16 sourceType, qint16 timeFrame = 1)
    {
        ComponentRow r = logRow(skill);
        r.SourceType = sourceType;
        r.TimeFrame = timeFrame;
        return r;
    }

    static void log(const AthleteClass &who, const SkillClass &skill, float value,
                    const QDate &date, bool badTest = false, bool retest = false)
    {
        who.GetSheet(skill.ID)->AddTargetToHistory(value, badTest, retest, date, false);
    }

    static ReadingClass &reading(const AthleteClass &who, const ComponentClass &component)
    {
        return *who.GetReading(component.ID);
    }

    QStringList traceLines() const
    {
        QFile file(home.file(QStringLiteral("tracelog.txt")));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};
