/*
 * Converts the body of a ranking tag to a ParsedRankingTag and back. The first part gives the name
 * and the score mark, and the parts after it are options told apart by their first character.
 * TagParts does the splitting and the rounding syntax in both directions.
 */
#include "model/reports/RankingTag.h"

#include "model/reports/TagParts.h"

namespace {
constexpr int MaxParts = 10;
}

RankingTagReading ParseRankingTag(const QString &body)
{
    RankingTagReading reading;
    const auto parts = TagParts::split(body, MaxParts);
    if (!parts) {
        reading.error = QStringLiteral("The ranking tag \"%1\" has more than %2 parts.")
                            .arg(body)
                            .arg(MaxParts);
        return reading;
    }
    const QString &first = parts->first();
    // Text after the first "$" is dropped: "Speed$x" names "Speed" and shows the score.
    const qsizetype dollar = first.indexOf(u'$');
    reading.tag.ComponentName = dollar < 0 ? first : first.left(dollar);
    reading.tag.DisplayScore = dollar >= 0;
    // Starts at 1 so that a name beginning with "P" or "S" is not taken for an option. The letters
    // are matched in upper case only.
    for (qsizetype i = 1; i < parts->size(); ++i) {
        const QString &part = parts->at(i);
        if (part.startsWith(u'~')) {
            const TagParts::Rounding rounding = TagParts::readRounding(part.mid(1));
            reading.tag.RoundingType = rounding.type;
            reading.tag.RoundingValue = rounding.value;
        } else if (part.startsWith(u'P')) {
            reading.tag.RankingType = 1;
        } else if (part.startsWith(u'S')) {
            reading.tag.RankingType = 2;
        }
    }
    reading.ok = true;
    return reading;
}

QString WriteRankingTag(const ParsedRankingTag &tag)
{
    QString body = tag.ComponentName;
    if (tag.DisplayScore)
        body += u'$';
    const QString rounding = TagParts::writeRounding({tag.RoundingType, tag.RoundingValue});
    if (!rounding.isEmpty())
        body += u',' + rounding;
    // Team rank, code 0, has no letter. The name "Speed" with score shown, no rounding and sport
    // rank gives "Speed$,S".
    if (tag.RankingType == 1)
        body += u",P";
    else if (tag.RankingType == 2)
        body += u",S";
    return body;
}
