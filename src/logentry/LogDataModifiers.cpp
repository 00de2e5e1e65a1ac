/*
 * Turns the text of a cell into the number to keep when the cell is left. ConvertLogDataValue
 * first resolves a repetition entry through RepMaxValue, then rounds the outcome if asked to. No
 * state is kept between calls, and failures come back as an outcome or an empty optional, with
 * standard exceptions from the calculations caught here.
 */
#include "logentry/LogDataModifiers.h"

#include "common/DecimalText.h"
#include "common/Rounding.h"
#include "logentry/LogDataCell.h"
#include "model/rankings/formula/RepMax.h"

#include <QLocale>

#include <cmath>

const QStringList &LogDataModifiers::RepMaxMethodNames()
{
    static const QStringList names = {QStringLiteral("Brzycki"), QStringLiteral("Epley"),
                                      QStringLiteral("Lander"),  QStringLiteral("Lombardi"),
                                      QStringLiteral("Mayhew"),  QStringLiteral("O'Conner"),
                                      QStringLiteral("Watham")};
    return names;
}

int LogDataModifiers::RepMaxMethodOf(int index)
{
    using namespace RepMaxMethods;
    // Must stay in the order of RepMaxMethodNames(), as the index is the only link between the
    // two: index 1 is Epley in both. An index outside the list falls back to Brzycki.
    static const int methods[] = {Brzycki, Epley, Lander, Lombardi, Mayhew, OConner, Watham};
    return index >= 0 && index < int(std::size(methods)) ? methods[index] : Brzycki;
}

const QStringList &LogDataModifiers::Multiples()
{
    // Kept as texts with a decimal point, the form in which LogDataNumber reads the chosen
    // multiple.
    static const QStringList multiples = {
        QStringLiteral("100"), QStringLiteral("50"),   QStringLiteral("10"),
        QStringLiteral("5"),   QStringLiteral("1"),    QStringLiteral("0.5"),
        QStringLiteral("0.1"), QStringLiteral("0.05"), QStringLiteral("0.01")};
    return multiples;
}

bool IsRepMaxEntry(const QString &value)
{
    return value.contains(QLatin1Char('!'));
}

std::optional<float> RepMaxValue(const QString &entry, int method)
{
    // The double mark is looked for first, because a search for a single "!" would find it too.
    // "275!!12" splits at 3 into "275" and "12", skipping two characters; "180!6" skips one.
    const qsizetype twice = entry.indexOf(QLatin1String("!!"));
    const bool weightForReps = twice >= 0;
    const qsizetype split = weightForReps ? twice : entry.indexOf(QLatin1Char('!'));
    if (split < 0)
        return std::nullopt;
    float weight = 0;
    float count = 0;
    // A further "!" makes the entry unreadable: "180!6!2" leaves "6!2" as the count, which is no
    // number.
    if (!LogDataNumber(entry.left(split), weight) ||
        !LogDataNumber(entry.mid(split + (weightForReps ? 2 : 1)), count))
        return std::nullopt;
    const float reps = std::nearbyint(count); // halves to the even neighbour
    // Tested after rounding and before the conversion to int: a count of 2.5 becomes 2 and passes,
    // while 0.5 becomes 0 and is refused.
    if (reps < 1 || reps > 32767)
        return std::nullopt;
    try {
        const float result = weightForReps ? WeightForReps(weight, int(reps), method)
                                           : EstimateOneRepMax(weight, int(reps), method);
        if (!std::isfinite(result))
            return std::nullopt;
        return RoundToNearestMultiple(result, 1.0f);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

LogDataConversion ConvertLogDataValue(const QString &value, const LogDataModifiers &modifiers,
                                      bool round)
{
    LogDataConversion result{LogDataConversion::Unchanged, value};
    if (IsRepMaxEntry(value)) {
        const std::optional<float> converted =
            RepMaxValue(value, LogDataModifiers::RepMaxMethodOf(modifiers.method));
        if (!converted) {
            result.outcome = LogDataConversion::InvalidEntry;
            return result;
        }
        result.outcome = LogDataConversion::Converted;
        result.value = GeneralNumberText(*converted, QLocale::c());
    }
    float number = 0;
    // Rounding works on result.value, so a repetition entry is rounded after its conversion.
    // Returning here keeps the outcome reached so far, and a bad multiple goes unnoticed when no
    // rounding is wanted.
    if (!round || modifiers.rounding == LogDataModifiers::None ||
        !LogDataNumber(result.value, number))
        return result;
    float multiple = 0;
    if (!LogDataNumber(modifiers.multiple, multiple)) {
        result.outcome = LogDataConversion::BadMultiple;
        return result;
    }
    float rounded = number;
    try {
        switch (modifiers.rounding) {
        case LogDataModifiers::Up:
            rounded = RoundUpToMultiple(number, multiple);
            break;
        case LogDataModifiers::Down:
            // Down shares the function with Up and reverses its direction through the sign of the
            // multiple.
            rounded = RoundUpToMultiple(number, -multiple);
            break;
        default:
            rounded = RoundToNearestMultiple(number, multiple);
            break;
        }
    } catch (const std::exception &) {
        result.outcome = LogDataConversion::BadMultiple;
        return result;
    }
    // A multiple near the largest single value rounds beyond it.
    if (!std::isfinite(rounded)) {
        result.outcome = LogDataConversion::BadMultiple;
        return result;
    }
    const QString text = GeneralNumberText(rounded, QLocale::c());
    // Comparing texts leaves the outcome Unchanged when rounding made no difference, while an
    // already converted repetition entry stays Converted.
    if (text != result.value) {
        result.value = text;
        result.outcome = LogDataConversion::Converted;
    }
    return result;
}
