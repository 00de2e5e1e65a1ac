#include "commands/LogTemplateColours.h"

#include "common/ColourNumber.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/SkillClass.h"
#include "model/logs/Skills.h"
#include "model/organisation/SportClass.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace LogTemplateColours {

namespace {

enum class Step
{
    None,   // no clash with this template
    Moved,  // a colour moved: start again
    Stuck,  // the colour cannot move: go on with the next log group
    Endless // the colour would move to itself
};

Step stepPast(const SkillClass &other, Lines &lines)
{
    const std::array<qint32, 3> taken{other.LineColor, other.TeamAvgLineColor,
                                      other.PositionAvgLineColor};
    for (qint32 *colour : {&lines.line, &lines.teamAverage, &lines.positionAverage}) {
        if (std::find(taken.begin(), taken.end(), *colour) == taken.end())
            continue;
        const std::optional<qint32> next = bumped(*colour);
        if (!next)
            return Step::Stuck;
        if (*next == *colour)
            return Step::Endless;
        *colour = *next;
        return Step::Moved;
    }
    return Step::None;
}

// One walk over the sport's other templates.
Step pass(const SportClass &sport, const SkillClass &edited, Lines &lines)
{
    for (const LogClass &log : sport.Logs())
        for (const SkillClass &other : log.Skills()) {
            if (other.ID == edited.ID)
                continue;
            const Step step = stepPast(other, lines);
            if (step == Step::Stuck)
                break;
            if (step != Step::None)
                return step;
        }
    return Step::None;
}

} // namespace

std::optional<qint32> bumped(qint32 colour)
{
    const qint64 c = colour;
    const qint64 red = c % 256;
    const qint64 blue = qint64(std::floor(double(c) / 65536.0));
    const qint64 green = (c - blue * 65536 - red) / 256;
    if (red < 0 || green < 0 || blue < 0)
        return std::nullopt;
    const auto up = [](qint64 part) { return int(std::min<qint64>(part + 1, 255)); };
    return qint32(ColourNumber::fromRgb(up(red), up(green), up(blue)));
}

std::optional<Lines> keptApart(const SportClass &sport, const SkillClass &edited, Lines lines)
{
    // Every move makes one colour lighter, so three colours of three parts
    // settle within this many passes.
    constexpr int passLimit = 3 * 3 * 256;
    for (int n = 0; n < passLimit; ++n) {
        switch (pass(sport, edited, lines)) {
        case Step::None:
            return lines;
        case Step::Endless:
            return std::nullopt;
        case Step::Moved:
        case Step::Stuck:
            break;
        }
    }
    return std::nullopt;
}

} // namespace LogTemplateColours
