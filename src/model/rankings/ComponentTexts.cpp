/*
 * Puts a ranking template's settings into words, reading the model without changing it. A row's
 * description grows in pieces with the detail level: the log template's name, the statistic and
 * place wording, then the time frame. The calculation comes out either as a phrase for display or
 * as an expression over the row names, and the rounding as a direction with its multiple.
 */
#include "common/NodeKey.h"
#include "model/rankings/ComponentClass.h"

#include "common/DecimalText.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/Skills.h"
#include "model/organisation/SportClass.h"
#include "model/rankings/RankingClass.h"

#include <QLocale>

namespace {

QString dateText(const QDate &date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

// The name of the row's log template in the sport, or none.
const SkillClass *rowSkill(const RankingClass *ranking, const ComponentRow &row)
{
    if (!ranking || !ranking->Sport)
        return nullptr;
    // SourceParentID selects the log and SourceChildID the template inside that log, so the pair
    // has to belong together. An unknown log ends the search with null.
    const Logs &logs = ranking->Sport->Logs();
    const QString logKey = MakeNodeKey(LogClass::Prefix, row.SourceParentID);
    if (!logs.contains(logKey))
        return nullptr;
    return logs.Item(logKey)->Skills().Item(MakeNodeKey(SkillClass::Prefix, row.SourceChildID));
}

// The name goes before or after the wording depending on the type; an unlisted type gives an empty
// text and drops the name.
QString statisticText(const ComponentRow &row, const QString &name)
{
    switch (row.SourceType) {
    case 1:
        return QStringLiteral("Most recent ") + name;
    case 2:
        return QStringLiteral("Average ") + name;
    case 3:
        return name + QStringLiteral(" Improvement");
    case 4:
        return name + QStringLiteral(" Improvement%");
    case 5:
        return QStringLiteral("Best ") + name;
    case 6:
        return QStringLiteral("Worst ") + name;
    default:
        return {};
    }
}

// Each text starts with a space because it is appended to the statistic. Time frame 5 with value 3
// and type 2 gives " during the previous 3 weeks".
QString timeFrameText(const ComponentRow &row)
{
    static const char *const units[] = {" days", " weeks", " months", " years"};
    static const char *const seasons[] = {
        " this season", " this pre-season", " this regular season", " this off-season",
        " last season", " last pre-season", " last regular season", " last off-season"};
    switch (row.TimeFrame) {
    case 2:
        return QStringLiteral(" as of ") + dateText(row.TheDate);
    case 3:
        return QStringLiteral(" since ") + dateText(row.TheDate);
    case 4:
        return QStringLiteral(" between ") + dateText(row.BeginDate) + QStringLiteral(" and ") +
               dateText(row.EndDate);
    case 5: {
        QString text =
            QStringLiteral(" during the previous ") + GeneralNumberText(row.PreviousValue);
        if (row.PreviousType >= 1 && row.PreviousType <= 4)
            text += QLatin1StringView(units[row.PreviousType - 1]);
        return text;
    }
    default:
        // The season codes are consecutive, so subtracting 6 gives the index: 10 becomes 4, " last
        // season". Other codes, such as 0 and 1, add nothing.
        if (row.TimeFrame >= 6 && row.TimeFrame <= 13)
            return QLatin1StringView(seasons[row.TimeFrame - 6]);
        return {};
    }
}

} // namespace

// For a log template "Sprint" with source type 5, RankIt, Reverse and time frame 6, level 1 gives
// "Sprint", level 2 "Best Sprint place reversed" and level 3 adds " this season". Row 0, an
// inactive row and an unknown log template give an empty text, as does any mode but RowsMode.
QString ComponentClass::RowDescription(int index, int detailLevel) const
{
    if (Mode != RowsMode || index == 0)
        return {};
    const ComponentRow &row = Row(index);
    if (!row.RowActive)
        return {};
    const SkillClass *skill = rowSkill(Ranking, row);
    if (!skill)
        return {};
    if (detailLevel <= 1)
        return skill->Description;
    QString text = statisticText(row, skill->Description);
    if (row.RankIt) {
        text += QStringLiteral(" place");
        if (row.Reverse)
            text += QStringLiteral(" reversed");
    }
    if (detailLevel >= 3)
        text += timeFrameText(row);
    return text;
}

// With rows 1 and 3 active, a sum gives "row1+row3" and an average "(row1+row3)/2". A formula is
// returned as typed, whether or not it is for display.
QString ComponentClass::GetCalculationExpression(bool forDisplayOnly) const
{
    if (CalculationType == FormulaCalculation)
        return Formula;
    if (CalculationType != SumOfRows && CalculationType != AverageOfRows)
        return {};
    if (forDisplayOnly)
        return CalculationType == SumOfRows ? QStringLiteral("Sum All Rows")
                                            : QStringLiteral("Average All Rows");
    QStringList terms;
    for (int n = 1; n <= RowLimit; ++n)
        if (Row(n).RowActive)
            terms.append(QStringLiteral("row") + QString::number(n));
    // Keeps an average without active rows from becoming "()/0".
    if (terms.isEmpty())
        return QStringLiteral("No Active Rows");
    const QString sum = terms.join(QLatin1Char('+'));
    if (CalculationType == SumOfRows)
        return sum;
    // The divisor is the number of active rows, not RowLimit.
    return QStringLiteral("(") + sum + QStringLiteral(")/") + QString::number(terms.size());
}

QString ComponentClass::RoundingDescription() const
{
    if (ResultRoundingType == NoRounding)
        return QStringLiteral("None");
    static const char *const names[] = {"Nearest", "Up", "Down"};
    // The type minus 1 is the index, so Nearest, Up and Down must stay consecutive from 1. Up with
    // multiple 5 gives "Up 5"; a type outside the range leaves the name empty.
    const QString name = ResultRoundingType >= Nearest && ResultRoundingType <= Down
                             ? QLatin1StringView(names[ResultRoundingType - 1])
                             : QString();
    return name + QLatin1Char(' ') + GeneralNumberText(ResultRoundingMultiple);
}
