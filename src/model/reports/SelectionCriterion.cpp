/*
 * Turns one selection line of a report into an SQL condition with bound values, or into a refusal
 * message. The comparison text picks an operator and the display text picks a column, a log
 * template or a ranking template. Text and position fields are settled first, then pattern
 * comparisons are refused for the rest, then dates and last numbers are read. What the user typed
 * reaches the database only as a bound parameter, since the SQL text is built from table entries
 * and literals. Each exit fills either sql with params or refusal, not both.
 */
#include "model/reports/SelectionCriterion.h"

#include "common/DecimalText.h"
#include "model/reports/AthleteFields.h"

#include <QDate>
#include <QLocale>

#include <cmath>
#include <optional>

namespace {

enum class Pattern
{
    None,
    StartsWith,
    EndsWith,
    Contains
};

// One row ties the comparison's stored text to the operator written into the SQL. The pattern says
// where likePattern adds its "%", and any value but None also marks a comparison that works on
// texts only.
struct Comparison
{
    QLatin1StringView text;
    QLatin1StringView op;
    Pattern pattern;
};

// "Equal to" has to stay the first row, because comparisonFor falls back to the first row.
constexpr Comparison Comparisons[] = {
    {QLatin1StringView("Equal to"), QLatin1StringView("="), Pattern::None},
    {QLatin1StringView("Starts with"), QLatin1StringView("LIKE"), Pattern::StartsWith},
    {QLatin1StringView("Ends with"), QLatin1StringView("LIKE"), Pattern::EndsWith},
    {QLatin1StringView("Contains"), QLatin1StringView("LIKE"), Pattern::Contains},
    {QLatin1StringView("Greater than"), QLatin1StringView(">"), Pattern::None},
    {QLatin1StringView("Greater than or equal to"), QLatin1StringView(">="), Pattern::None},
    {QLatin1StringView("Less than"), QLatin1StringView("<"), Pattern::None},
    {QLatin1StringView("Less than or equal to"), QLatin1StringView("<="), Pattern::None},
    {QLatin1StringView("Not equal to"), QLatin1StringView("<>"), Pattern::None},
};

// The match is exact, letter case included, so "equal to" also ends at the fallback. The reference
// points into the constant table and stays valid after the call.
const Comparison &comparisonFor(const QString &text)
{
    for (const Comparison &comparison : Comparisons)
        if (comparison.text == text)
            return comparison;
    return Comparisons[0];
}

// A like pattern matching the typed value: "*" stands for any run of
// characters, every other character for itself.
QString likePattern(const QString &value, Pattern pattern)
{
    QString escaped;
    for (const QChar c : value) {
        if (c == QLatin1Char('*')) {
            escaped += QLatin1Char('%');
            continue;
        }
        // The escape character is itself escaped, otherwise a typed backslash would change the
        // meaning of the character after it. With StartsWith, the value 50%* becomes 50\%% here
        // and 50\%%% once the closing "%" is added.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    const QString any = QStringLiteral("%");
    switch (pattern) {
    case Pattern::StartsWith:
        return escaped + any;
    case Pattern::EndsWith:
        return any + escaped;
    case Pattern::Contains:
        return any + escaped + any;
    case Pattern::None:
        break;
    }
    return escaped;
}

std::optional<double> numberOf(const QString &value)
{
    // ReadDecimal has the first say, and the default locale's number format is tried only when it
    // gives nothing. That second reading is refused when it does not fit a float, as with 1e39.
    if (const auto number = ReadDecimal(value))
        return number;
    bool ok = false;
    const double number = QLocale().toDouble(value.trimmed(), &ok);
    if (!ok || !std::isfinite(float(number)))
        return std::nullopt;
    return number;
}

// Dates as typed in the month/day/year form, as ISO dates or in the system's
// short form.
std::optional<QDate> dateOf(const QString &value)
{
    const QString text = value.trimmed();
    // The first valid reading wins, so 3/4/2008 is the 4th of March even where the system's short
    // form puts the day first.
    for (const QDate date :
         {QDate::fromString(text, QStringLiteral("M/d/yyyy")), QDate::fromString(text, Qt::ISODate),
          QLocale().toDate(text, QLocale::ShortFormat)})
        if (date.isValid())
            return date;
    return std::nullopt;
}

QString described(const QString &field, const QString &comparison, const QString &value)
{
    // All three texts go into one arg call, which does not scan inserted text again, so a value
    // containing "%1" or "%2" appears as typed.
    return QStringLiteral("The selection \"%1 %2 %3\"").arg(field, comparison, value);
}

const QString NobodySelected = QStringLiteral(" No athlete is selected.");

} // namespace

SelectionCondition BuildSelectionCriterion(const QString &displayField, const QString &comparison,
                                           const QString &value)
{
    const Comparison &compare = comparisonFor(comparison);
    const QString field = AthleteFields::fieldFor(displayField);
    // The blanks belong to the operator text, so that a column name can be put directly in front:
    // column plus " >= ?".
    const QString op = QLatin1Char(' ') + compare.op + QLatin1StringView(" ?");
    const QString what = described(displayField, comparison, value);
    SelectionCondition condition;

    const auto log = AthleteFields::logTemplateName(field);
    const auto ranking = AthleteFields::rankingTemplateName(field);
    const AthleteField *known = AthleteFields::byColumn(field);
    // A field has to be at least one of the three. Where it is more than one, the code below
    // prefers the column, then the log, then the ranking.
    if (!log && !ranking && !known) {
        QString refusal = QStringLiteral("A selection names a field that athletes do not have");
        refusal += displayField.isEmpty() ? QStringLiteral(".")
                                          : QStringLiteral(": \"%1\".").arg(displayField);
        condition.refusal = refusal + NobodySelected;
        return condition;
    }
    const bool textual = known && (known->value == AthleteField::Value::Text ||
                                   known->value == AthleteField::Value::Position);
    if (textual) {
        // A position is compared by its description, which lies in Positions, while the athlete's
        // row holds only the id. An athlete without a matching Positions row fails the EXISTS
        // test, under "Not equal to" as well.
        const QString column = known->value == AthleteField::Value::Position
                                   ? QStringLiteral("PositionDescription")
                                   : known->column;
        QString test = column + op;
        // Needed because likePattern marks literal characters with a backslash. The clause has to
        // follow the "?" directly, inside the position subquery's closing bracket.
        if (compare.pattern != Pattern::None)
            test += QStringLiteral(" ESCAPE '\\'");
        condition.sql = known->value == AthleteField::Value::Position
                            ? QStringLiteral("EXISTS (SELECT 1 FROM Positions WHERE "
                                             "PositionID = AthletePositionID AND ") +
                                  test + QLatin1Char(')')
                            : test;
        // Without a pattern the value is bound untouched, so "*" is an ordinary character in
        // "Equal to" and blanks at the ends count.
        condition.params = {compare.pattern == Pattern::None ? value
                                                             : likePattern(value, compare.pattern)};
        return condition;
    }

    if (compare.pattern != Pattern::None) {
        condition.refusal =
            what +
            QStringLiteral(" looks for a text, but %1 holds %2.")
                .arg(displayField, known && known->value == AthleteField::Value::Date
                                       ? QStringLiteral("dates")
                                       : QStringLiteral("numbers")) +
            NobodySelected;
        return condition;
    }
    if (known && known->value == AthleteField::Value::Date) {
        const auto date = dateOf(value);
        if (!date) {
            condition.refusal =
                what + QStringLiteral(" needs a date such as 1/31/2008.") + NobodySelected;
            return condition;
        }
        // The value is bound as a QDate and not as the typed text, so the form it was typed in no
        // longer matters.
        condition.sql = known->column + op;
        condition.params = {*date};
        return condition;
    }
    const auto number = numberOf(value);
    if (!number) {
        condition.refusal = what + QStringLiteral(" needs a number.") + NobodySelected;
        return condition;
    }
    if (known) {
        condition.sql = known->column + op;
        condition.params = {*number};
    } else if (log) {
        // One fitting History row is enough: with "Less than" 100, an athlete holding 90 and 120
        // is selected. The template name fills the first "?" and the number the one in op, so
        // params must keep that order.
        condition.sql =
            QStringLiteral("EXISTS (SELECT 1 FROM Books JOIN Sheets ON SheetBookID = BookID "
                           "JOIN Skills ON SkillID = SheetSkillID JOIN History ON "
                           "HistorySheetID = SheetID WHERE BookAthleteID = AthleteID AND "
                           "SkillDescription = ? AND HistoryValue") +
            op + QLatin1Char(')');
        condition.params = {*log, *number};
    } else {
        // Same shape as the log condition, but the number is compared with the team rank of a
        // reading and not with a measured value.
        condition.sql =
            QStringLiteral("EXISTS (SELECT 1 FROM Measures JOIN Readings ON ReadingMeasureID "
                           "= MeasureID JOIN Components ON ComponentID = ReadingComponentID "
                           "WHERE MeasureAthleteID = AthleteID AND ComponentDescription = ? "
                           "AND ReadingTeamRank") +
            op + QLatin1Char(')');
        condition.params = {*ranking, *number};
    }
    return condition;
}
