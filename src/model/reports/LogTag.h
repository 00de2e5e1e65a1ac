#pragma once

#include <QDate>
#include <QMetaType>
#include <QString>
#include <QStringList>

// The body of a log tag ("[[" body "]]"): the log template it names and how
// the athlete's logged value is chosen, adjusted, rounded and shown. The text
// form is the log part (an optional "-", the log template's name, an optional
// adjustment) followed by option parts, all separated by ",". The log
// template's and the bar's IDs are looked up by the caller from SkillName and
// BarName.
struct ParsedLogTag
{
    QString SkillName;         // as written, without "-" and adjustment
    bool OmitLog = false;      // "-" before the name: the value itself is not shown
    qint16 AdjustmentType = 0; // 0 none, 1 %, 2 +, 3 -, 4 *, 5 /, 6 @m, 7 @o
    float AdjustmentValue = 0; // operand; a repetition count for 6 and 7
    qint16 LogType = 1;        // "!": 1 most recent, 2 average ... 7 all entries
    qint16 TimeFrame = 1;      // "?": 1 all dates ... 13 last off season
    QDate BeginDate;           // As Of, Since, start of Between; null when unset
    QDate EndDate;             // end of Between; null when unset
    qint16 PreviousType = 0;   // "?P" unit: 1 days, 2 weeks, 3 months, 4 years
    qint16 PreviousValue = 0;  // "?P" number of units
    bool Place = false;        // "^": the athlete's place instead of the value
    bool ReversePlace = false; // "^R"
    qint16 PlaceTie = -1;      // "^": 1 bump ties, 2 ("X") don't; -1 without "^"
    qint16 RoundingType = 0;   // "~": 0 none, 1 nearest, 2 up, 3 down
    float RoundingValue = 0;   // rounding multiple
    QString BarName;           // "#": empty when no bar is named
    qint16 DateType = 0;       // "&": 0 none, 1 MDY, 2 MD, 3 MY

    bool operator==(const ParsedLogTag &) const = default;
};

Q_DECLARE_METATYPE(ParsedLogTag)

struct LogTagReading
{
    enum Status
    {
        Read,         // the name is a known log template; every field is set
        NameNotFound, // only SkillName is set; option parts are not examined
        Malformed     // error says why; the tag cannot be used
    };
    Status status = Malformed;
    ParsedLogTag tag;
    QString error;
    int errorNumber = 0; // when Malformed: the runtime error number of the fault
};

// Parses a tag body as it stands in a report text; the grid escapes of "<",
// ">" and "&" are undone first. skillNames are the names of the log templates
// the tag may name, in the sport's order. A name that itself holds an
// operator character ("40-Yard Dash") is found: the whole log part is tried
// as a name first, then the longest known name followed by an operator.
// Dates are read as yyyy-MM-dd, else as the short date "5/1/2024". A body of
// more than 12 parts, and a date or "?P" count that cannot be read, make the
// body Malformed.
LogTagReading ParseLogTag(const QString &body, const QStringList &skillNames);

// The body in the designer's form: the log part, then "!", "?", "^", "~",
// "#" and "&" parts, each only when it differs from its default; dates as
// yyyy-MM-dd. The body is not escaped for grid contents.
QString WriteLogTag(const ParsedLogTag &tag);
