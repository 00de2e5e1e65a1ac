/*
 * Turns a drill's numeric codes into display texts and works out weights for its bar. The SRP
 * texts go through Row, which raises an error for a row number outside 1 to 5, whereas an unknown
 * code within a row gives a blank or shorter text. Log templates are looked up by TargetSkillID at
 * each call instead of being taken from TargetSkill. The bar methods read the Bars table whenever
 * they need the bar, so a change to it shows at the next call.
 */
#include "model/organisation/DrillClass.h"

#include "common/DecimalText.h"
#include "common/GlobalState.h"
#include "common/Rounding.h"
#include "model/logs/LogClass.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/BarConfiguration.h"
#include "model/organisation/BarLoading.h"
#include "model/organisation/SportClass.h"
#include "model/reports/WorkoutClass.h"

#include <cmath>

namespace {

QString numberText(float value)
{
    return GeneralNumberText(value, QLocale::c());
}

// A text that is no number gives 0, which BarTarget passes over as an unusable plate.
float numberOf(const QString &text)
{
    return text.toFloat();
}

} // namespace

QString DrillClass::RepTypesText(int index) const
{
    switch (Row(index).RepType) {
    case 1:
        return QStringLiteral("Count");
    case 2:
        return QStringLiteral("To Failure");
    default:
        return QStringLiteral(" ");
    }
}

QString DrillClass::AdjTypesText(int index) const
{
    static const char *const texts[] = {"None", "Percent", "Minus", "Plus"};
    const qint16 type = Row(index).AdjType;
    // The range test comes first because the code is used directly as an array index.
    return type >= 0 && type <= 3 ? QLatin1StringView(texts[type]) : QStringLiteral(" ");
}

// Builds the text from left to right: sets, repetitions, target, adjustment. With Set 3, RepType
// 1, Rep 10, a manual target, AdjType 1 and Adjustment 80 it gives "3 x 10 @ Manual x 80%".
QString DrillClass::SRPDescription(int index) const
{
    const SRPRow &row = Row(index);
    if (!row.InUse)
        return QStringLiteral("Not in use");
    QString text = QString::number(row.Set);
    if (row.RepType == 1)
        text += QStringLiteral(" x ") + QString::number(row.Rep);
    else if (row.RepType == 2)
        text += QStringLiteral(" x To Failure ");
    const qint16 target = Details.TargetType;
    // Max and Best return before AdjType is read, so an adjustment of the row does not appear with
    // them.
    if (target == 2)
        return text + QStringLiteral(" @ Max");
    if (target == 3)
        return text + QStringLiteral(" @ Best");
    if (target != 0 && target != 1)
        return text;
    QString name = QStringLiteral("Manual");
    // The name comes from the sport that is current in the global state, while TargetText goes
    // through the drill's own Workout. Without a sport or a match the name is empty.
    if (target == 0) {
        const SportClass *sport = Global().CurrentSport;
        const SkillClass *skill = sport ? sport->GetSkill(Details.TargetSkillID) : nullptr;
        name = skill ? skill->Description : QString();
    }
    const QString adjustment = numberText(row.Adjustment);
    switch (row.AdjType) {
    case 0:
        // Without a name the target part is dropped, so the text does not end in a bare "@".
        return name.isEmpty() ? text : text + QStringLiteral(" @ ") + name;
    case 1:
        return text + QStringLiteral(" @ ") + name + QStringLiteral(" x ") + adjustment +
               QLatin1Char('%');
    case 2:
        return text + QStringLiteral(" @ ") + name + QStringLiteral(" - ") + adjustment;
    case 3:
        return text + QStringLiteral(" @ ") + name + QStringLiteral(" + ") + adjustment;
    default:
        return text;
    }
}

QString DrillClass::TargetText() const
{
    switch (Details.TargetType) {
    case 0:
        break;
    case 1:
        return QStringLiteral("Manual Entry");
    case 2:
        return QStringLiteral("Max");
    case 3:
        return QStringLiteral("Best");
    default:
        return QStringLiteral("None");
    }
    // Only target type 0, a log template, gets this far; the other types have returned from the
    // switch.
    if (Details.TargetSkillID <= 0)
        return QStringLiteral("None");
    const SportClass *sport = Workout ? Workout->Sport : nullptr;
    const SkillClass *skill = sport ? sport->GetSkill(Details.TargetSkillID) : nullptr;
    // A template that is chosen but cannot be found gives an empty text, unlike "None" for no
    // choice at all.
    if (!skill || !skill->Log)
        return {};
    return skill->Log->Description + QStringLiteral(" - ") + skill->Description;
}

QString DrillClass::RoundingDescription() const
{
    static const char *const words[] = {"None", "Nearest", "Up", "Down"};
    if (RoundingType == 0)
        return QStringLiteral("None");
    // The code is tested before it indexes the array. Type 2 with a multiple of 5 gives "Up 5".
    const QString word = RoundingType >= 1 && RoundingType <= 3
                             ? QString(QLatin1StringView(words[RoundingType]))
                             : QString();
    return word + QLatin1Char(' ') + numberText(RoundingMultiple);
}

QString DrillClass::BarDescription() const
{
    if (Details.BarID <= 0)
        return {};
    // An ID whose row is gone gives "Not found", which keeps it apart from a drill without a bar.
    const std::optional<BarConfiguration> bar = BarConfiguration::Load(Details.BarID);
    return bar ? bar->Description : QStringLiteral("Not found");
}

QString DrillClass::BarLoading(float targetWeight) const
{
    if (targetWeight <= 0 || Details.BarID <= 0)
        return {};
    // For a target of 140 on a bar of 45, each side needs 47.5. With a 45 plate but nothing of 2.5
    // or less the result is "45,?", which becomes "45" here.
    QString plates = CalculateBarLoading(Details.BarID, targetWeight);
    if (plates.endsWith(QStringLiteral(",?")))
        plates.chop(2); // a drill shows what fits, unmarked
    return plates;
}

// Rounds up in steps of the smallest weight that can be added. With a lightest plate of 2.5 the
// step is 5, so 140 is returned unchanged and 142 becomes 145.
float DrillClass::BarTarget(float targetWeight) const
{
    if (targetWeight <= 0 || Details.BarID <= 0)
        return targetWeight;
    const std::optional<BarConfiguration> bar = BarConfiguration::Load(Details.BarID);
    if (!bar)
        return targetWeight;
    // The start value also means that no usable plate was found, which the test after the loop
    // relies on.
    float lightest = 999;
    for (const BarConfiguration::Plate &plate : bar->Plates) {
        const float weight = numberOf(plate.Weight);
        if (plate.InUse && weight > 0 && weight < lightest)
            lightest = weight;
    }
    if (lightest >= 999)
        return targetWeight; // no usable plate: nothing to round to
    // Plates go on in pairs, one for each side, so the lightest one adds twice its weight.
    const float step = 2 * lightest;
    const double roundedStep = std::nearbyint(double(step));
    // A step that rounds to 0 cannot take the whole-number test; the target is
    // then rounded up to the step itself.
    if (roundedStep != 0 && std::fmod(std::nearbyint(double(targetWeight)), roundedStep) == 0)
        return targetWeight;
    return RoundUpToMultiple(targetWeight, step);
}
