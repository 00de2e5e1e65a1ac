/*
 * Decides whether what was entered for a ranking template may be stored, and gives the first
 * problem found as a title and text. The checks run in a fixed order: name, active rows, formula,
 * typed numbers, then name clashes within the sport. Numbers arrive as text and are parsed into a
 * separate TypedNumbers, which is copied into the definition after the last check. A refused
 * definition therefore stays as the caller passed it.
 */
#include "model/rankings/ComponentEntryChecks.h"

#include "model/organisation/SportClass.h"
#include "model/rankings/ComponentDefinition.h"
#include "model/rankings/Components.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Rankings.h"
#include "model/rankings/formula/FormulaCheck.h"
#include "model/rankings/formula/FormulaText.h"

#include <cmath>
#include <variant>

namespace {

const QString EntryTitle = QStringLiteral("Scoring Formula");
const QString NameTitle = QStringLiteral("New Ranking Template");
// The one time frame that uses a number of periods, so only there is an unreadable count refused.
constexpr qint16 PreviousTimeFrame = 5;

ComponentRefusal entry(const QString &text)
{
    return {EntryTitle, text};
}

// The template of the sport other than the edited one whose name equals the
// given one regardless of letter case: such a twin would be a second node of
// the same name that no one can tell apart.
const ComponentClass *namesake(const SportClass &sport, const QString &name, int componentID)
{
    // Searches every ranking group of the sport, not just the template's own. Skipping componentID
    // lets an edited template keep its name or change only its letter case.
    for (const RankingClass &ranking : sport.Rankings())
        for (const ComponentClass &component : ranking.Components())
            if (component.ID != componentID &&
                QString::compare(component.Description, name, Qt::CaseInsensitive) == 0)
                return &component;
    return nullptr;
}

// The typed numbers, checked; they go into the definition only once every
// check has passed.
struct TypedNumbers
{
    qint16 decimalPlaces = 0;
    float multiple = 0;
    std::array<float, ComponentClass::RowLimit> counts{};

    // Overwrites the count of all ten rows, so a row whose text was empty ends with 0 whatever it
    // held before.
    void putInto(ComponentDefinition &d) const
    {
        d.ResultDecimalPlaces = decimalPlaces;
        d.ResultRoundingMultiple = multiple;
        for (std::size_t i = 0; i < counts.size(); ++i)
            d.Rows[i].PreviousValue = counts[i];
    }
};

std::variant<TypedNumbers, ComponentRefusal> numbers(const ComponentDefinition &d,
                                                     const ComponentEntryTexts &texts)
{
    TypedNumbers typed;
    // A text that is no number keeps the old rule and gives 0 places.
    const std::optional<double> places = NumericTextValue(texts.DecimalPlaces);
    // Rounds before the range test, so under the default rounding mode "1.6" becomes 2, "2.5" goes
    // to the even 2, and "-0.4" passes as 0.
    const double whole = places ? std::nearbyint(*places) : 0;
    if (whole < 0 || whole > ComponentEntryChecks::MaxDecimalPlaces)
        return entry(QStringLiteral("Decimal places must be a whole number from 0 to %1.")
                         .arg(ComponentEntryChecks::MaxDecimalPlaces));
    typed.decimalPlaces = qint16(whole);
    // A blank multiple is accepted and stays 0.
    if (!texts.RoundingMultiple.trimmed().isEmpty()) {
        const std::optional<double> value = NumericTextValue(texts.RoundingMultiple);
        // The bound keeps the value well inside the range of float, whose largest value is about
        // 3.4e38, so the cast below cannot overflow.
        if (!value || std::fabs(*value) > 1e30)
            return entry(QStringLiteral("Invalid rounding multiple."));
        typed.multiple = float(*value);
    }
    for (std::size_t i = 0; i < typed.counts.size(); ++i) {
        const QString &text = texts.PreviousValues[i];
        if (text.trimmed().isEmpty())
            continue;
        // A bad count is refused only if its row uses the "Previous" time frame, whether or not
        // the row is active. In other rows it is dropped and the count stays 0, so leftover text
        // in an unused field does not block the entry.
        const std::optional<double> value = NumericTextValue(text);
        if (value && std::fabs(*value) <= 1e30)
            typed.counts[i] = float(*value);
        else if (d.Rows[i].TimeFrame == PreviousTimeFrame)
            return entry(
                QStringLiteral("Invalid number of periods for \"Previous\" in row %1.").arg(i + 1));
    }
    return typed;
}

} // namespace

namespace ComponentEntryChecks {

std::optional<ComponentRefusal> check(ComponentDefinition &d, const ComponentEntryTexts &texts,
                                      const SportClass *sport, const RankingClass *ranking,
                                      int componentID)
{
    if (d.Description.isEmpty())
        return entry(QStringLiteral("Invalid ranking template name."));
    bool anyActive = false;
    for (std::size_t i = 0; i < d.Rows.size(); ++i) {
        if (!d.Rows[i].RowActive)
            continue;
        anyActive = true;
        // Only active rows need a log template; an inactive one may keep 0. The message counts
        // from 1, so Rows[2] is reported as row 3.
        if (d.Rows[i].SourceChildID == 0)
            return entry(QStringLiteral("Row %1 is active but has no log template.  Choose one "
                                        "or clear its Active box.")
                             .arg(i + 1));
    }
    if (!anyActive)
        return entry(QStringLiteral("You must have at least one row set to active."));
    // A formula left over from another calculation type is not looked at, so it cannot block a sum
    // or an average.
    if (d.CalculationType == ComponentClass::FormulaCalculation) {
        if (d.Formula.isEmpty())
            return entry(QStringLiteral("Invalid scoring calculation formula."));
        if (const auto problem = FormulaProblemOf(d.Formula))
            return entry(QStringLiteral("Invalid scoring calculation formula.\r\n\r\n") +
                         problem->message);
    }
    const auto typed = numbers(d, texts);
    // Returning here leaves the definition untouched, as the parsed values are still held apart.
    if (const auto *refusal = std::get_if<ComponentRefusal>(&typed))
        return *refusal;
    // Without a sport there are no other templates to compare with, and the name is accepted.
    if (const ComponentClass *twin =
            sport ? namesake(*sport, d.Description, componentID) : nullptr) {
        // A twin in another group is refused as well, but the text then names that group, since
        // the user would not find the twin in this one.
        if (twin->Ranking == ranking)
            return ComponentRefusal{NameTitle,
                                    QStringLiteral("This ranking template name is already in "
                                                   "use.  Please use another name.")};
        return ComponentRefusal{
            NameTitle,
            QStringLiteral("This ranking template name is already in use in ranking group ") +
                (twin->Ranking ? twin->Ranking->Description : QString()) +
                QStringLiteral(".  Please use another name.")};
    }
    // The variant must hold TypedNumbers here, because a refusal has already returned above;
    // std::get would throw otherwise.
    std::get<TypedNumbers>(typed).putInto(d);
    return std::nullopt;
}

} // namespace ComponentEntryChecks
