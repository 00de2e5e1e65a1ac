#pragma once

#include <QMetaType>
#include <QString>

// The body of a ranking tag ("((" body "))"): the ranking template it names
// (optionally followed by "$" to show the score instead of the rank) and
// option parts: a rounding part "~" m, "~>" m or "~<" m, and "P" or "S" for
// the position or sport rank. The ranking template's ID is looked up by the
// caller from ComponentName, compared exactly.
struct ParsedRankingTag
{
    QString ComponentName;     // the text before "$"
    bool DisplayScore = false; // "$": the score instead of the rank
    qint16 RoundingType = 0;   // 0 none, 1 nearest, 2 up, 3 down
    float RoundingValue = 0;   // rounding multiple
    qint16 RankingType = 0;    // 0 team rank, 1 position rank, 2 sport rank

    bool operator==(const ParsedRankingTag &) const = default;
};

Q_DECLARE_METATYPE(ParsedRankingTag)

struct RankingTagReading
{
    bool ok = false;
    ParsedRankingTag tag;
    QString error; // why the body cannot be read when not ok
};

// Parses a tag body as it stands in a report text; the grid escapes of "<",
// ">" and "&" are undone first. Parts are told by their first character,
// later parts overwrite earlier ones of their kind and unknown parts are
// ignored. A body of more than 10 parts cannot be read.
RankingTagReading ParseRankingTag(const QString &body);

// The body in the designer's form: the name, "$" when the score is shown, the
// rounding part when rounding is set, then "P" or "S". Not escaped for grid
// contents.
QString WriteRankingTag(const ParsedRankingTag &tag);
