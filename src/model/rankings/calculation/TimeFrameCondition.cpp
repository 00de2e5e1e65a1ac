/*
 * Turns a row's time frame code into an SQL fragment and the dates for its placeholders. The
 * choice is made in TimeFrameCondition::of, which binds the row's own dates, counts back from
 * today through previousDays, or takes a season's dates from the sport through seasonRange.
 * Placeholders are positional, so the dates must be listed in the order of the bounds.
 */
#include "model/rankings/calculation/TimeFrameCondition.h"

#include "common/NumberedError.h"
#include "model/organisation/SportClass.h"
#include "model/rankings/ComponentClass.h"

#include <cmath>
#include <limits>

namespace {

const QString Source = QStringLiteral("CalculateRowValue");

// Time frame codes of a ranking row.
enum TimeFrames : qint16
{
    AllDates = 1,
    AsOf = 2,
    Since = 3,
    Between = 4,
    Previous = 5,
    ThisSeason = 6,
    ThisPreSeason = 7,
    ThisGameSeason = 8,
    ThisOffSeason = 9,
    LastSeason = 10,
    LastPreSeason = 11,
    LastGameSeason = 12,
    LastOffSeason = 13
};

const QString From = QStringLiteral(" AND date(HistoryDate) >= date(?)");
const QString Until = QStringLiteral(" AND date(HistoryDate) <= date(?)");

TimeFrameCondition range(const QDate &begin, const QDate &end)
{
    return {From + Until, {begin, end}};
}

const SportClass &requireSport(const SportClass *sport)
{
    if (!sport)
        throw NumberedError(91, Source, QStringLiteral("Object variable not set"));
    return *sport;
}

// The begin and end of one of the sport's seasons by time frame code.
TimeFrameCondition seasonRange(qint16 frame, const SportClass &sport)
{
    // The codes form two blocks of four in the same order, 6 to 9 for this year and 10 to 13 for
    // last year, so the remainder picks the part of the season: LastGameSeason is 12, and (12 - 6)
    // % 4 = 2. Renumbering the codes would break this.
    const bool thisYear = frame <= ThisOffSeason;
    const SeasonDates &season = thisYear ? sport.ThisSeason : sport.LastSeason;
    switch ((frame - ThisSeason) % 4) {
    case 0:
        return range(season.SeasonBeginDate, season.SeasonEndDate);
    case 1:
        return range(season.PreSeasonBeginDate, season.PreSeasonEndDate);
    case 2:
        return range(season.GameSeasonBeginDate, season.GameSeasonEndDate);
    default:
        return range(season.OffSeasonBeginDate, season.OffSeasonEndDate);
    }
}

} // namespace

int TimeFrameCondition::previousDays(const ComponentRow &row)
{
    double daysPerUnit = 0;
    switch (row.PreviousType) {
    case 1:
        daysPerUnit = 1;
        break;
    case 2:
        daysPerUnit = 7;
        break;
    case 3:
        daysPerUnit = 30;
        break;
    case 4:
        daysPerUnit = 365;
        break;
    default:
        // An unknown unit reaches back no days, so the "Previous" frame then starts today.
        return 0;
    }
    // With weeks, 1.5 gives 10.5 and becomes 10, while 0.5 gives 3.5 and becomes 4.
    const double days = std::nearbyint(double(row.PreviousValue) * daysPerUnit);
    // The range test is negated so that a value that is not a number also fails it and raises the
    // overflow.
    if (!(days >= std::numeric_limits<qint16>::min() && days <= std::numeric_limits<qint16>::max()))
        throw RuntimeErrors::make(RuntimeErrors::Overflow, Source);
    return int(days);
}

TimeFrameCondition TimeFrameCondition::of(const ComponentRow &row, const SportClass *sport,
                                          const QDate &today)
{
    switch (row.TimeFrame) {
    case AsOf:
        return {Until, {row.TheDate}};
    case Since:
        return {From, {row.TheDate}};
    case Between:
        return range(row.BeginDate, row.EndDate);
    case Previous:
        return {From, {today.addDays(-previousDays(row))}};
    case ThisSeason:
    case ThisPreSeason:
    case ThisGameSeason:
    case ThisOffSeason:
    case LastSeason:
    case LastPreSeason:
    case LastGameSeason:
    case LastOffSeason:
        // The sport is needed only here, so the other frames work without one.
        return seasonRange(row.TimeFrame, requireSport(sport));
    // AllDates and unknown codes end here and restrict nothing.
    default:
        return {};
    }
}
