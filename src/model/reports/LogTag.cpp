/*
 * Turns the body of a log tag into a ParsedLogTag and back. Reading splits the body into parts,
 * takes the first as the log part and lets the later ones overwrite fields of the same tag, so a
 * default stands wherever no part sets it. An unknown name or the first option part that cannot be
 * read ends the reading, and of the tag only the name is kept. Writing leaves defaults out. Both
 * directions index the same letter strings, so the order of the letters in them is part of the
 * stored form.
 */
#include "model/reports/LogTag.h"

#include "common/NumberedError.h"
#include "common/Today.h"
#include "model/reports/StoredText.h"
#include "model/reports/TagParts.h"
#include "model/reports/TagValueText.h"

#include <cmath>

namespace {

constexpr int MaxParts = 12;
// The index plus 1 is the AdjustmentType of the first five, so "+" is 2 and "/" is 5. The order is
// also the precedence in readLogPart. "@" takes its type from the letter after it.
const QString Operators = QStringLiteral("%+-*/@");
const QString LogTypeLetters = QStringLiteral("AIPBWE"); // LogType 2 to 7
const QString PreviousUnits = QStringLiteral("DWMY");    // PreviousType 1 to 4
const QString DateForm = QStringLiteral("yyyy-MM-dd");

// Why an option part cannot be read: the runtime error number and a text.
struct OptionError
{
    // 0 means the part was read; ParseLogTag tests nothing else.
    int number = 0;
    QString text;
};

// Without an operator only the name is set: type 0 and operand "0" stand for no adjustment.
struct LogPart
{
    QString name;
    qint16 adjustmentType = 0;
    QString operand = QStringLiteral("0");
};

// Splits "name" + operator + operand at the operator at position at.
LogPart splitAt(const QString &part, qsizetype at)
{
    LogPart logPart;
    logPart.name = part.left(at);
    const QChar op = part.at(at);
    logPart.operand = part.mid(at + 1);
    if (op == u'@') {
        const QChar kind = logPart.operand.isEmpty() ? QChar() : logPart.operand.at(0);
        // "@m5" gives type 6 and operand "5". With another letter the type is 0, and that letter
        // is dropped all the same.
        logPart.adjustmentType = kind == u'm' ? 6 : kind == u'o' ? 7 : 0;
        logPart.operand.remove(0, 1);
    } else {
        logPart.adjustmentType = qint16(Operators.indexOf(op) + 1);
    }
    return logPart;
}

// The log part without its leading "-". Known names win, the longest first;
// otherwise the first operator by precedence (%, +, -, *, /, @) ends the name.
LogPart readLogPart(const QString &part, const QStringList &skillNames)
{
    // A whole match comes first, so that a name such as "40-Yard Dash" is not cut at its own "-".
    if (skillNames.contains(part))
        return {part};
    qsizetype best = -1;
    // Asking for an operator right after the name keeps "Bench" from matching "Bench Press+10". Of
    // "Row" and "Row-Low", the longer one wins for "Row-Low+5".
    for (const QString &name : skillNames) {
        if (name.size() > best && part.size() > name.size() && part.startsWith(name) &&
            Operators.contains(part.at(name.size())))
            best = name.size();
    }
    if (best >= 0)
        return splitAt(part, best);
    // Reached only when no known name fits, so the name cut off here is not known either and
    // ParseLogTag reports it as not found. The loop goes by operator, not by position: "Row-5+3"
    // is cut at "+" and gives "Row-5".
    for (const QChar op : Operators) {
        const qsizetype at = part.indexOf(op);
        if (at >= 0)
            return splitAt(part, at);
    }
    return {part};
}

// The designer's form first, then the short date that older templates hold.
std::optional<QDate> readDate(const QString &text)
{
    QDate date = QDate::fromString(text.trimmed(), DateForm);
    if (!date.isValid())
        date = TagValueText::readDate(text.trimmed());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

OptionError notADate(const QString &text)
{
    return {RuntimeErrors::TypeMismatch, text};
}

// Reads one option part into tag; gives an error when it is malformed.
OptionError readOption(const QString &part, ParsedLogTag &tag)
{
    if (part.isEmpty())
        return {};
    const QChar kind = part.at(0);
    const QChar second = part.size() > 1 ? part.at(1) : QChar();
    if (kind == u'!') {
        // "B" stands at index 3 and gives 5. A letter that is not in the string has index -1 and
        // gives 1, the most recent entry.
        tag.LogType = qint16(LogTypeLetters.indexOf(second) + 2);
        if (second.isNull() || tag.LogType < 2)
            tag.LogType = 1;
    } else if (kind == u'?') {
        if (second == u'A' || second == u'S') {
            const auto date = readDate(part.mid(2));
            if (!date)
                return notADate(QStringLiteral("\"%1\" does not end in a date.").arg(part));
            tag.TimeFrame = second == u'A' ? 2 : 3;
            tag.BeginDate = *date;
        } else if (second == u'B') {
            tag.TimeFrame = 4;
            const qsizetype colon = part.indexOf(u':');
            if (colon < 0) {
                // "?B" without a colon covers today alone.
                tag.BeginDate = tag.EndDate = Today();
            } else {
                const auto begin = readDate(part.mid(2, colon - 2));
                const auto end = readDate(part.mid(colon + 1));
                if (!begin || !end)
                    return notADate(QStringLiteral("\"%1\" does not hold two dates.").arg(part));
                tag.BeginDate = *begin;
                tag.EndDate = *end;
            }
        } else if (second == u'P') {
            if (part.size() < 3)
                return {RuntimeErrors::TypeMismatch,
                        QStringLiteral("\"%1\" gives no number and unit.").arg(part)};
            // What lies between "?P" and the last character is the count: "?P3W" gives 3 and unit
            // "W", type 2. A fraction is rounded, halves to even, before the range check that
            // keeps the cast to qint16 from overflowing.
            const auto number = StoredText::readNumber(part.mid(2, part.size() - 3));
            const double count = number ? std::rint(double(*number)) : 0.0;
            if (!number || count < -32768 || count > 32767)
                return {number ? RuntimeErrors::Overflow : RuntimeErrors::TypeMismatch,
                        QStringLiteral("\"%1\" does not give a whole number of days, weeks, "
                                       "months or years from -32768 to 32767.")
                            .arg(part)};
            tag.TimeFrame = 5;
            tag.PreviousValue = qint16(count);
            // A unit outside the four has index -1 and so becomes type 0.
            tag.PreviousType = qint16(PreviousUnits.indexOf(part.back()) + 1);
        } else if (second >= u'1' && second <= u'8') {
            // "?1" to "?8" are the time frames 6 to 13: "?3" gives 3 + 5 = 8.
            tag.TimeFrame = qint16(second.unicode() - u'0' + 5);
        } else {
            tag.TimeFrame = 1;
        }
    } else if (kind == u'^') {
        tag.Place = true;
        // With several "^" parts an "R" in one of them holds for good, while the tie rule comes
        // from the last.
        tag.ReversePlace = tag.ReversePlace || part.contains(u'R');
        tag.PlaceTie = part.contains(u'X') ? 2 : 1;
    } else if (kind == u'~') {
        const TagParts::Rounding rounding = TagParts::readRounding(part.mid(1));
        tag.RoundingType = rounding.type;
        tag.RoundingValue = rounding.value;
    } else if (kind == u'#') {
        tag.BarName = part.mid(1);
    } else if (kind == u'&') {
        const QString code = part.mid(1);
        // A code other than these three leaves DateType as it was.
        if (code == u"MDY")
            tag.DateType = 1;
        else if (code == u"MD")
            tag.DateType = 2;
        else if (code == u"MY")
            tag.DateType = 3;
    }
    // A part with an unknown first character is skipped without an error.
    return {};
}

} // namespace

LogTagReading ParseLogTag(const QString &body, const QStringList &skillNames)
{
    LogTagReading reading;
    const auto parts = TagParts::split(body, MaxParts);
    if (!parts) {
        reading.error =
            QStringLiteral("The log tag \"%1\" has more than %2 parts.").arg(body).arg(MaxParts);
        reading.errorNumber = RuntimeErrors::SubscriptOutOfRange;
        return reading;
    }

    QString logPart = parts->first();
    if (logPart.startsWith(u'-')) {
        logPart.remove(0, 1);
        reading.tag.OmitLog = true;
    }
    const LogPart split = readLogPart(logPart, skillNames);
    if (!skillNames.contains(split.name)) {
        reading.status = LogTagReading::NameNotFound;
        // Also takes back OmitLog, which may have been set above, so that only the name remains.
        reading.tag = ParsedLogTag();
        reading.tag.SkillName = split.name;
        return reading;
    }
    reading.tag.SkillName = split.name;
    reading.tag.AdjustmentType = split.adjustmentType;
    // An operand that gives no number counts as 0.
    reading.tag.AdjustmentValue = StoredText::readNumber(split.operand).value_or(0.0f);

    for (qsizetype i = 1; i < parts->size(); ++i) {
        // Parts are applied in order, so of two that set the same field the later one counts.
        const OptionError error = readOption(parts->at(i), reading.tag);
        if (error.number != 0) {
            reading.error =
                QStringLiteral("The log tag \"%1\" cannot be read: %2").arg(body, error.text);
            reading.errorNumber = error.number;
            // Earlier parts may already have changed the tag. The status is still Malformed, its
            // initial value.
            reading.tag = ParsedLogTag();
            reading.tag.SkillName = split.name;
            return reading;
        }
    }
    reading.status = LogTagReading::Read;
    return reading;
}

// Options left at their defaults are not written, because reading a body without them gives the
// same values.
QString WriteLogTag(const ParsedLogTag &tag)
{
    QString body = tag.OmitLog ? QStringLiteral("-") : QString();
    body += tag.SkillName;
    switch (tag.AdjustmentType) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        body +=
            Operators.at(tag.AdjustmentType - 1) + StoredText::formatNumber(tag.AdjustmentValue);
        break;
    case 6:
    case 7:
        // Rounded as the value is read, halves to even; any size is written,
        // and one beyond the counts a tag can use is refused when filled.
        body += (tag.AdjustmentType == 6 ? u"@m" : u"@o") +
                QString::number(std::nearbyint(double(tag.AdjustmentValue)), 'f', 0);
        break;
    default:
        break;
    }

    // Type 1 needs no part; 2 to 7 undo the "+ 2" of readOption, so 5 is written "B".
    if (tag.LogType >= 2 && tag.LogType <= 7)
        body += u",!" + LogTypeLetters.at(tag.LogType - 2);

    switch (tag.TimeFrame) {
    case 2:
    case 3:
        body += (tag.TimeFrame == 2 ? u",?A" : u",?S") + tag.BeginDate.toString(DateForm);
        break;
    case 4:
        body += u",?B" + tag.BeginDate.toString(DateForm) + u':' + tag.EndDate.toString(DateForm);
        break;
    case 5:
        // A unit outside the four is written "N", which reads back as none.
        body +=
            u",?P" + QString::number(tag.PreviousValue) +
            (tag.PreviousType >= 1 && tag.PreviousType <= 4 ? PreviousUnits.at(tag.PreviousType - 1)
                                                            : QChar(u'N'));
        break;
    default:
        // Undoes the "+ 5" of readOption: 6 is written "?1" and 13 "?8". Time frame 1 and unknown
        // ones write nothing.
        if (tag.TimeFrame >= 6 && tag.TimeFrame <= 13)
            body += u",?" + QString::number(tag.TimeFrame - 5);
        break;
    }

    // Tie rule 1 is implied by "^" itself, so only 2 adds its "X".
    if (tag.Place)
        body += QStringLiteral(",^") + (tag.ReversePlace ? u"R" : u"") +
                (tag.PlaceTie == 2 ? u"X" : u"");
    const QString rounding = TagParts::writeRounding({tag.RoundingType, tag.RoundingValue});
    if (!rounding.isEmpty())
        body += u',' + rounding;
    if (!tag.BarName.isEmpty())
        body += u",#" + tag.BarName;
    if (tag.DateType >= 1 && tag.DateType <= 3) {
        static const char *const codes[] = {"MDY", "MD", "MY"};
        body += u",&" + QLatin1String(codes[tag.DateType - 1]);
    }
    return body;
}
