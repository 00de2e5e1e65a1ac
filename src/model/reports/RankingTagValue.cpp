/*
 * Works out the text that replaces a ranking tag for one athlete. The body is parsed, its name is
 * looked up among the sport's ranking templates, and the template's ID then finds the athlete's
 * reading. Each step ends differently on failure: an exception, no value, or "?".
 */
#include "model/reports/RankingTagValue.h"

#include "common/NumberedError.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/SportClass.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/ReadingClass.h"
#include "model/rankings/calculation/PlaceWalk.h"
#include "model/reports/RankingTag.h"
#include "model/reports/TagParts.h"
#include "model/reports/TagValueText.h"

std::optional<QString> GetRankingTagValue(const AthleteClass &athlete, const SportClass &sport,
                                          const QString &body)
{
    const RankingTagReading reading = ParseRankingTag(body);
    if (!reading.ok)
        throw NumberedError(RuntimeErrors::SubscriptOutOfRange,
                            QStringLiteral("GetRankingTagValue"), reading.error);
    const ParsedRankingTag &tag = reading.tag;
    const ComponentClass *component = sport.FindComponent(tag.ComponentName);
    if (!component)
        return std::nullopt;
    const ReadingClass *result = athlete.GetReading(component->ID);
    // The team rank decides for all scopes, so this test must precede the choice of position or
    // sport values below.
    if (!result || PlaceWalk::isMissing(result->TeamRank))
        return QStringLiteral("?");

    // A rank is returned before any rounding, so a rounding part in the tag affects scores only.
    if (!tag.DisplayScore) {
        const qint32 rank = tag.RankingType == 1   ? result->PositionRank
                            : tag.RankingType == 2 ? result->SportRank
                                                   : result->TeamRank;
        return QString::number(rank);
    }
    float score = tag.RankingType == 1   ? result->PositionTotal
                  : tag.RankingType == 2 ? result->SportTotal
                                         : result->TeamTotal;
    score = TagParts::applyRounding(score, {tag.RoundingType, tag.RoundingValue});
    return TagValueText::number(score);
}
