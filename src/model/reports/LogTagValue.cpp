/*
 * Works out the text that replaces a log tag for one athlete. GetLogTagValue finds the athlete's
 * sheet, turns the tag's time frame into an SQL condition and picks one value, either from the
 * sheet's own entries or as a place among the team's. That value is adjusted, then rounded, and
 * the rounded number decides the plates on the bar. All reads go through LogTagResults, which
 * answers a repeated statement from memory. Missing data ends as "?", while arithmetic faults are
 * raised as errors.
 */
#include "model/reports/LogTagValue.h"

#include "common/NumberedError.h"
#include "common/Today.h"
#include "engine/Database.h"
#include "model/logs/SheetClass.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/BarLoading.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/calculation/PlaceWalk.h"
#include "model/rankings/calculation/TimeFrameCondition.h"
#include "model/rankings/formula/FormulaErrors.h"
#include "model/rankings/formula/RepMax.h"
#include "model/reports/LogTag.h"
#include "model/reports/TagParts.h"
#include "model/reports/TagValueText.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

const QString Source = QStringLiteral("GetLogTagValue");
const QString Unknown = QStringLiteral("?");
const QString InvalidBar = QStringLiteral("**Invalid Bar**");
// The place of an athlete without a value; adjusted and shown like a place.
constexpr float NoPlace = 99999;

// The numbers are those of ParsedLogTag::LogType and are compared with it directly.
enum LogTypes : qint16
{
    MostRecent = 1,
    Average = 2,
    Improvement = 3,
    ImprovementPercent = 4,
    Best = 5,
    Worst = 6,
    AllEntries = 7
};

// One History entry of a sheet, or of a team mate in a place computation.
struct Entry
{
    float value = 0;
    QDate date;
    // Only place() fills this in. sheetEntries leaves it false, so a flagged entry still counts
    // when an athlete's own value is shown.
    bool flagged = false; // a bad test or one that needs a retest
};

[[noreturn]] void overflow()
{
    throw RuntimeErrors::make(RuntimeErrors::Overflow, Source);
}

// A float result that grows too large becomes infinite without an error of its own, so each step
// is tested here; NaN is refused too.
float checked(float value)
{
    if (!std::isfinite(value))
        overflow();
    return value;
}

float divided(float dividend, float divisor)
{
    // Tested first, so that a zero divisor is reported as a division by zero and not as an
    // overflow of the infinite quotient.
    if (divisor == 0)
        throw FormulaErrors::divisionByZero(Source);
    return checked(dividend / divisor);
}

TimeFrameCondition timeFrame(const ParsedLogTag &tag, const SportClass &sport)
{
    ComponentRow row;
    row.TimeFrame = tag.TimeFrame;
    // The tag keeps the date of "As Of" and "Since" in BeginDate too, so it goes into both fields
    // of the row.
    row.TheDate = tag.BeginDate;
    row.BeginDate = tag.BeginDate;
    row.EndDate = tag.EndDate;
    row.PreviousType = tag.PreviousType;
    row.PreviousValue = tag.PreviousValue;
    return TimeFrameCondition::of(row, &sport, Today());
}

// The sheet's entries within the time frame, oldest first.
std::vector<Entry> sheetEntries(int sheetID, const TimeFrameCondition &frame,
                                LogTagResults &results)
{
    // Placeholders are filled by position: the sheet's ID comes first because the condition's SQL
    // is appended behind it. Entries of the same date are ordered by HistoryID, so the highest ID
    // counts as the latest.
    QVariantList params{sheetID};
    params += frame.params;
    const Recordset &rows = results.open(
        QStringLiteral("SELECT HistoryValue AS ThisValue, HistoryDate AS ThisDate FROM History "
                       "WHERE HistorySheetID = ?") +
            frame.sql + QStringLiteral(" ORDER BY HistoryDate, HistoryID"),
        params);
    std::vector<Entry> entries;
    // The rows are copied out, so callers may open further results without holding on to a
    // reference into the cache.
    entries.reserve(std::size_t(rows.recordCount()));
    for (int row = 0; row < rows.recordCount(); ++row)
        entries.push_back({rows.cell(row, 0).toFloat(), rows.cell(row, 1).toDate()});
    return entries;
}

bool sheetHasEntries(int sheetID, LogTagResults &results)
{
    // Counts without the time frame, to tell an empty sheet from one that has entries only outside
    // it.
    return results
               .open(QStringLiteral("SELECT count(*) AS ThisValue FROM History "
                                    "WHERE HistorySheetID = ?"),
                     {sheetID})
               .cell(0, 0)
               .toInt() != 0;
}

float improvement(const Entry &first, const Entry &last, bool lessIsBetter, bool percent)
{
    // The sign is turned so that progress is positive: from 10 to 12 gives 2, or 20 percent; where
    // less is better, from 5 to 4.5 gives 0.5, or 10 percent. A single entry is both first and
    // last and gives 0.
    const float change =
        checked(lessIsBetter ? first.value - last.value : last.value - first.value);
    return percent ? checked(divided(change, first.value) * 100.0f) : change;
}

float average(const std::vector<Entry> &entries)
{
    // Summed as double to lose less precision over many entries. The list must not be empty, since
    // 0 / 0 would be raised as an overflow.
    double sum = 0;
    for (const Entry &entry : entries)
        sum += entry.value;
    return checked(float(sum / double(entries.size())));
}

float extreme(const std::vector<Entry> &entries, bool highest)
{
    // Needs at least one entry, as the iterator found is dereferenced at once.
    const auto byValue = [](const Entry &a, const Entry &b) { return a.value < b.value; };
    return highest ? std::max_element(entries.begin(), entries.end(), byValue)->value
                   : std::min_element(entries.begin(), entries.end(), byValue)->value;
}

// The value of one athlete's entries in a place computation; none when the
// entries that decide it are flagged. An improvement percent from 0 raises.
std::optional<float> placeValue(const std::vector<Entry> &entries, qint16 logType,
                                bool lessIsBetter)
{
    // Entries must be there and in date order. The average takes flagged entries in, best and
    // worst pass over them, and the other types give no value when an entry they rest on is
    // flagged.
    const Entry &first = entries.front();
    const Entry &last = entries.back();
    switch (logType) {
    case Average:
        return average(entries);
    case Improvement:
    case ImprovementPercent:
        if (first.flagged || last.flagged)
            return std::nullopt;
        return improvement(first, last, lessIsBetter, logType == ImprovementPercent);
    case Best:
    case Worst: {
        std::vector<Entry> unflagged;
        std::copy_if(entries.begin(), entries.end(), std::back_inserter(unflagged),
                     [](const Entry &entry) { return !entry.flagged; });
        if (unflagged.empty())
            return std::nullopt;
        // "Best" is the highest value unless less is better, and "Worst" the reverse: for a sprint
        // time Best gives true != true, so the lowest.
        return extreme(unflagged, (logType == Best) != lessIsBetter);
    }
    default:
        if (last.flagged)
            return std::nullopt;
        return last.value;
    }
}

// The athlete's place in the team by the tag's value: none when nobody in the
// team has an entry in the time frame, NoPlace when the athlete has no value
// to place. The walk through the team ends at the athlete's own entries when
// they give no value.
std::optional<float> place(const AthleteClass &athlete, const SheetClass &sheet,
                           const ParsedLogTag &tag, const TimeFrameCondition &frame,
                           bool lessIsBetter, LogTagResults &results)
{
    if (!athlete.Team || !sheet.Skill)
        throw NumberedError(91, Source, QStringLiteral("Object variable not set"));
    QVariantList params{athlete.Team->ID, sheet.Skill->ID};
    params += frame.params;
    const Recordset &rows = results.open(
        QStringLiteral("SELECT AthleteID AS ThisID, HistoryValue AS ThisValue, "
                       "COALESCE(HistoryBadTest, 0) <> 0 OR COALESCE(HistoryNeedRetest, 0) <> 0 "
                       "AS ThisFlagged "
                       "FROM History JOIN Sheets ON HistorySheetID = SheetID "
                       "JOIN Books ON SheetBookID = BookID "
                       "JOIN Athletes ON BookAthleteID = AthleteID "
                       "WHERE AthleteTeamID = ? AND SheetSkillID = ?") +
            frame.sql + QStringLiteral(" ORDER BY AthleteID, HistoryDate, HistoryID"),
        params);
    if (rows.recordCount() == 0)
        return std::nullopt;

    struct Placed
    {
        int athleteID;
        float value;
    };
    std::vector<Placed> placed;
    std::vector<Entry> group;
    for (int row = 0; row < rows.recordCount(); ++row) {
        const int id = rows.cell(row, 0).toInt();
        // Rows come sorted by athlete, so a group is complete when the next row has another ID or
        // there is none. The date stays null because placeValue goes by the order alone.
        group.push_back({rows.cell(row, 1).toFloat(), {}, rows.cell(row, 2).toInt() != 0});
        if (row + 1 < rows.recordCount() && rows.cell(row + 1, 0).toInt() == id)
            continue;
        const std::optional<float> value = placeValue(group, tag.LogType, lessIsBetter);
        if (value)
            placed.push_back({id, *value});
        else if (id == athlete.ID)
            return NoPlace;
        group.clear();
    }

    // Athletes without a value would sort behind all others; none of them is
    // the tag's own athlete, so they are left out.
    const bool highestFirst = lessIsBetter == tag.ReversePlace;
    std::stable_sort(placed.begin(), placed.end(),
                     [highestFirst](const Placed &a, const Placed &b) {
                         return highestFirst ? a.value > b.value : a.value < b.value;
                     });
    // The walk gets the values in sorted order, so equal ones follow each other.
    PlaceWalk walk(tag.PlaceTie);
    for (const Placed &entry : placed) {
        const qint32 athletePlace = walk.place(entry.value);
        if (entry.athleteID == athlete.ID)
            return float(athletePlace);
    }
    // The team has entries in the time frame, but this athlete has none.
    return NoPlace;
}

qint16 repetitions(float count)
{
    // Halves go to even, so 2.5 gives 2. The negated range test also catches NaN, which fails both
    // comparisons.
    const double reps = std::nearbyint(double(count));
    if (!(reps >= std::numeric_limits<qint16>::min() && reps <= std::numeric_limits<qint16>::max()))
        overflow();
    return qint16(reps);
}

float adjusted(float value, const ParsedLogTag &tag)
{
    const float operand = tag.AdjustmentValue;
    // Type 1 with operand 80 turns 200 into 160. Types 6 and 7 use the same RepMaxPercent, one as
    // factor and the other as divisor. An unknown type leaves the value alone.
    switch (tag.AdjustmentType) {
    case 1:
        return checked(operand / 100.0f * value);
    case 2:
        return checked(value + operand);
    case 3:
        return checked(value - operand);
    case 4:
        return checked(value * operand);
    case 5:
        return divided(value, operand);
    case 6:
        return checked(value * RepMaxPercent(repetitions(operand)));
    case 7:
        return divided(value, RepMaxPercent(repetitions(operand)));
    default:
        return value;
    }
}

QString allEntries(const std::vector<Entry> &entries)
{
    QStringList lines;
    for (const Entry &entry : entries)
        lines.append(TagValueText::date(entry.date) + u' ' + TagValueText::number(entry.value));
    return lines.join(QStringLiteral("\r\n"));
}

// Strips only the blank, not other white space, and leaves blanks inside the text alone.
QString trimmedBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace

const Recordset &LogTagResults::open(const QString &sql, const QVariantList &params)
{
    // The type name is part of the key, so the number 5 ("int:5") and the text "5" do not share a
    // result. A statement that throws stores nothing and runs again next time. Use the returned
    // reference before the next call, as inserting into a QHash can move its values.
    QString key = sql;
    for (const QVariant &param : params)
        key += u'\x1f' + QString::fromLatin1(param.typeName()) + u':' + param.toString();
    auto found = m_results.find(key);
    if (found == m_results.end())
        found = m_results.insert(key, EntityRow::database().openRecordset(sql, params));
    return *found;
}

int FindLogTagBarID(const ProgramClass *program, const QString &barName, LogTagResults &results)
{
    if (barName.isEmpty() || !program)
        return 0;
    // Should several bars share the name, the lowest BarID is taken.
    const Recordset &rows = results.open(QStringLiteral("SELECT BarID FROM Bars WHERE "
                                                        "BarProgramID = ? AND BarDescription = ? "
                                                        "ORDER BY BarID"),
                                         {program->ID, barName});
    return rows.recordCount() == 0 ? -1 : rows.cell(0, 0).toInt();
}

QString GetLogTagValue(const AthleteClass &athlete, const SportClass &sport,
                       const ParsedLogTag &tag, int skillID, int barID, LogTagResults &results)
{
    const SheetClass *sheet = athlete.GetSheet(skillID);
    if (!sheet)
        return Unknown;
    // Without a skill on the sheet, more counts as better.
    const bool lessIsBetter =
        sheet->Skill && sheet->Skill->ImprovementDirection == SkillClass::LessIsBetter;
    const TimeFrameCondition frame = timeFrame(tag, sport);

    std::optional<float> value;
    QDate date;
    // The list comes before the place test and returns at once, so "^", adjustment, rounding, bar
    // and the hidden mark have no effect on it.
    if (tag.LogType == AllEntries) {
        const std::vector<Entry> entries = sheetEntries(sheet->ID, frame, results);
        return entries.empty() ? Unknown : allEntries(entries);
    }
    if (tag.Place) {
        value = place(athlete, *sheet, tag, frame, lessIsBetter, results);
    } else {
        const std::vector<Entry> entries = sheetEntries(sheet->ID, frame, results);
        // Aggregates over a time frame without entries are 0, as long as the
        // sheet has entries at all.
        if (entries.empty() && (tag.LogType == MostRecent || frame.sql.isEmpty() ||
                                !sheetHasEntries(sheet->ID, results)))
            return Unknown;
        switch (tag.LogType) {
        case Average:
        case Best:
        case Worst:
            // These values belong to no single entry, so they carry today's date, even when they
            // are 0 for want of entries.
            date = Today();
            if (entries.empty()) {
                value = 0;
            } else if (tag.LogType == Average) {
                value = average(entries);
            } else {
                value = extreme(entries, (tag.LogType == Best) != lessIsBetter);
            }
            break;
        case Improvement:
        case ImprovementPercent:
            // Without entries the value stays unset and the tag ends as "?", unlike the average,
            // best and worst.
            if (!entries.empty()) {
                value = improvement(entries.front(), entries.back(), lessIsBetter,
                                    tag.LogType == ImprovementPercent);
                date = entries.back().date;
            }
            break;
        default:
            if (!entries.empty()) {
                value = entries.back().value;
                date = entries.back().date;
            }
            break;
        }
    }
    if (!value)
        return Unknown;

    // A place is adjusted and rounded like a logged value, but its date stays null.
    const float shown =
        TagParts::applyRounding(adjusted(*value, tag), {tag.RoundingType, tag.RoundingValue});
    const QString dateText = TagValueText::logDate(date, tag.DateType);
    const QString barText = barID == -1  ? InvalidBar
                            : barID == 0 ? QString()
                                         : CalculateBarLoading(barID, shown);
    // OmitLog hides only the number; the plates are still worked out from it. With an empty date
    // text, the number and the plates stand two blanks apart.
    return trimmedBlanks((tag.OmitLog ? QString() : TagValueText::number(shown) + u' ') + dateText +
                         u' ' + barText);
}
