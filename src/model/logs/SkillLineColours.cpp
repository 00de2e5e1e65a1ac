/*
 * Chooses the graph colours of log templates, both for new ones and for drawing stored ones.
 * Either way the own line is settled first, and the averages are derived from it.
 */
#include "model/logs/SkillLineColours.h"

#include "common/ColourNumber.h"
#include "common/GraphColours.h"
#include "model/logs/AutoLineColour.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/SkillClass.h"
#include "model/logs/Skills.h"
#include "model/organisation/SportClass.h"

#include <QSet>

namespace SkillLineColours {

namespace {

// Callers keep the index between 1 and GraphColours::Count, as the result is dereferenced at once.
qint32 palette(int index)
{
    return qint32(*GraphColours::colour(index));
}

Lines withAverages(qint32 line)
{
    return {line, AutoLineColour::derive(line, AutoLineColour::TeamAverage),
            AutoLineColour::derive(line, AutoLineColour::PositionAverage)};
}

bool isSystem(qint32 colour)
{
    return ColourNumber::isSystemColour(ColourNumber::fromInt32(colour));
}

} // namespace

Lines forNewTemplate(const SportClass *sport)
{
    QSet<qint32> taken;
    int templates = 0;
    if (sport)
        for (const LogClass &log : sport->Logs())
            for (const SkillClass &skill : log.Skills()) {
                taken.insert(skill.LineColor);
                ++templates;
            }
    for (int index = 1; index <= GraphColours::Count; ++index)
        if (!taken.contains(palette(index)))
            return withAverages(palette(index));
    // With exactly Count templates this gives colour 1, with one more colour 2.
    return withAverages(palette(1 + templates % GraphColours::Count));
}

Lines drawn(const Lines &stored, int skillID)
{
    Lines lines = stored;
    if (isSystem(lines.line)) {
        const int count = GraphColours::Count;
        // Adding count - 1 keeps the index in range for zero and negative IDs. If count were 12,
        // ID 1 would give colour 1, ID 12 and ID 0 colour 12, and ID -5 colour 7.
        lines.line = palette(1 + ((skillID % count) + count - 1) % count);
    }
    const Lines derived = withAverages(lines.line);
    if (isSystem(lines.teamAverage))
        lines.teamAverage = derived.teamAverage;
    if (isSystem(lines.positionAverage))
        lines.positionAverage = derived.positionAverage;
    return lines;
}

} // namespace SkillLineColours
