#pragma once

#include "model/organisation/EntityRow.h"

#include <QDate>

#include <array>
#include <utility>

// One season of a sport: the whole twelve months and its pre, game and off
// seasons, each a range from its begin to its end date, both included. Nothing
// ties the ranges to each other. The fields are named after their columns:
// this season's SeasonBeginDate is stored in SportThisSeasonBeginDate.
struct SeasonDates
{
    QDate SeasonBeginDate;
    QDate SeasonEndDate;
    QDate PreSeasonBeginDate;
    QDate PreSeasonEndDate;
    QDate GameSeasonBeginDate;
    QDate GameSeasonEndDate;
    QDate OffSeasonBeginDate;
    QDate OffSeasonEndDate;

    bool operator==(const SeasonDates &) const = default;

    // Every range a single day.
    static SeasonDates allOn(const QDate &day) { return {day, day, day, day, day, day, day, day}; }

    // The eight columns and values, each column named columnPrefix ("SportThis"
    // or "SportLast") followed by the field's name.
    EntityRow::Assignments columns(const QString &columnPrefix) const
    {
        EntityRow::Assignments result;
        for (const auto &[name, field] : fields())
            result.emplace_back(columnPrefix + QLatin1StringView(name),
                                EntityRow::dateValue(this->*field));
        return result;
    }

private:
    static const std::array<std::pair<const char *, QDate SeasonDates::*>, 8> &fields()
    {
        static const std::array<std::pair<const char *, QDate SeasonDates::*>, 8> list{{
            {"SeasonBeginDate", &SeasonDates::SeasonBeginDate},
            {"SeasonEndDate", &SeasonDates::SeasonEndDate},
            {"PreSeasonBeginDate", &SeasonDates::PreSeasonBeginDate},
            {"PreSeasonEndDate", &SeasonDates::PreSeasonEndDate},
            {"GameSeasonBeginDate", &SeasonDates::GameSeasonBeginDate},
            {"GameSeasonEndDate", &SeasonDates::GameSeasonEndDate},
            {"OffSeasonBeginDate", &SeasonDates::OffSeasonBeginDate},
            {"OffSeasonEndDate", &SeasonDates::OffSeasonEndDate},
        }};
        return list;
    }
};
