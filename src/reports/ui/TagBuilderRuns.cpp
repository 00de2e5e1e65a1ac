/*
 * Opens a tag builder dialog modally, preset from an existing tag body where there is one, and
 * returns the body it built. Both functions follow the same path: parse the old body, resolve the
 * name in it to an ID of the sport, copy the parsed settings into the dialog's inputs, run it,
 * then read the result. The inputs have to be set before exec(), because the dialog fills its
 * controls when it is shown.
 */
#include "reports/ui/TagBuilderRuns.h"

#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/SkillClass.h"
#include "model/logs/Skills.h"
#include "model/organisation/SportClass.h"
#include "model/rankings/ComponentClass.h"
#include "model/reports/LogTag.h"
#include "model/reports/LogTagValue.h"
#include "model/reports/RankingTag.h"
#include "reports/ui/frmLogToken.h"
#include "reports/ui/frmRankingToken.h"

namespace {

// The rank scope of the last ranking tag built, which a new one starts from.
qint16 &lastRankingType()
{
    // Lives as long as the program, so the scope carries over between dialogs and sports; it
    // starts at 0.
    static qint16 type = 0;
    return type;
}

} // namespace

std::optional<QString> RunLogTagBuilder(SportClass &sport, QWidget *parent, const QString &oldBody)
{
    frmLogToken builder(sport, parent);
    if (!oldBody.isEmpty()) {
        // The parser is given every skill name of the sport, across all logs, to recognise the
        // name inside the body.
        QStringList names;
        for (const LogClass &log : sport.Logs())
            for (const SkillClass &skill : log.Skills())
                names.append(skill.Description);
        const LogTagReading reading = ParseLogTag(oldBody, names);
        // An unknown name ends the run before any dialog opens, unlike an unreadable body.
        if (reading.status == LogTagReading::NameNotFound)
            return std::nullopt;
        // A body that cannot be read opens the builder as for a new tag.
        const SkillClass *skill = sport.FindSkill(reading.tag.SkillName);
        // Both are required: the settings are taken over only from a body that was read and whose
        // skill was found, otherwise the builder keeps its defaults.
        if (reading.status == LogTagReading::Read && skill) {
            const ParsedLogTag &t = reading.tag;
            LogTagResults results;
            builder.KeyID = skill->ID;
            builder.OmitLog = t.OmitLog;
            builder.AdjustmentType = t.AdjustmentType;
            builder.AdjustmentValue = t.AdjustmentValue;
            builder.LogType = t.LogType;
            builder.TimeFrame = t.TimeFrame;
            builder.BeginDate = t.BeginDate;
            builder.EndDate = t.EndDate;
            builder.PreviousType = t.PreviousType;
            builder.PreviousValue = t.PreviousValue;
            builder.Place = t.Place;
            builder.ReversePlace = t.ReversePlace;
            builder.PlaceTie = t.PlaceTie;
            builder.RoundingType = t.RoundingType;
            builder.RoundingValue = t.RoundingValue;
            builder.DateType = t.DateType;
            // The tag stores the bar by name while the builder works with an ID, so the name is
            // looked up in the sport's program.
            builder.BarID = FindLogTagBarID(sport.Program, t.BarName, results);
        }
    }
    builder.exec();
    // A dialog closed without a chosen row, leaving KeyID at 0, counts as no tag too.
    if (builder.CancelClicked || builder.KeyID <= 0)
        return std::nullopt;
    return builder.LogTag;
}

std::optional<QString> RunRankingTagBuilder(SportClass &sport, QWidget *parent,
                                            const QString &oldBody, bool edit)
{
    frmRankingToken builder(sport, parent);
    // Set before the edit branch, so that an edited tag's own scope replaces it.
    builder.RankingType = lastRankingType();
    if (edit) {
        const RankingTagReading reading = ParseRankingTag(oldBody);
        const ComponentClass *component =
            reading.ok ? sport.FindComponent(reading.tag.ComponentName) : nullptr;
        // Returning here shows no dialog and leaves the remembered scope untouched.
        if (!component)
            return std::nullopt;
        builder.KeyID = component->ID;
        builder.DisplayScore = reading.tag.DisplayScore;
        builder.RoundingType = reading.tag.RoundingType;
        builder.RoundingValue = reading.tag.RoundingValue;
        builder.RankingType = reading.tag.RankingType;
    }
    builder.exec();
    // Runs after edits as well, so the next new tag also starts from the scope of an edited one.
    lastRankingType() = builder.RankingType;
    if (builder.CancelClicked || builder.KeyID <= 0)
        return std::nullopt;
    return builder.RankingTag;
}
