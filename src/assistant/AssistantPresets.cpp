/*
 * Holds the assistant's fixed tables and the text rules that go with them. The tables are
 * function-local statics, built at the first call, and the references handed out stay valid until
 * the program ends. Box tags are split by GroupOf and NameOf into the group to fill and the
 * template to make; ApplyPositionPreset rewrites the caller's position boxes in place.
 */
#include "assistant/AssistantPresets.h"

#include <algorithm>

namespace AssistantPresets {

// Indexed from 0 while scroll bar positions start at 1: position 1 gives 8421631 and position 37
// gives 4210752.
const std::array<qint32, PaletteSize> &LineColors()
{
    static const std::array<qint32, PaletteSize> colours{
        8421631,  255,      192,      128,      64,       8438015,  33023,    16576,
        16512,    4210816,  8454143,  65535,    49344,    32896,    16448,    8454016,
        65280,    49152,    32768,    16384,    16777088, 16776960, 12632064, 8421376,
        4210688,  16744576, 16711680, 12582912, 8388608,  4194304,  16744703, 16711935,
        12583104, 8388736,  4194368,  8421504,  4210752};
    return colours;
}

// The tag, not the caption, names the template: "Military Press" makes "Military". The tabPlace
// values run from 1 to 19 without repeats, so a new box needs a place of its own.
const std::array<PresetBox, 19> &LogBoxes()
{
    static const std::array<PresetBox, 19> boxes{{
        {"Bench", "Weights:Bench", 14},
        {"Squat", "Weights:Squat", 13},
        {"Dead Lift", "Weights:Dead Lift", 12},
        {"Curls", "Weights:Curls", 11},
        {"Military Press", "Weights:Military", 10},
        {"Incline Press", "Weights:Incline", 9},
        {"Power Clean", "Weights:Power Clean", 8},
        {"Hang Clean", "Weights:Hang Clean", 1},
        {"40yd", "Speed/Agility:40yd", 17},
        {"100yd", "Speed/Agility:100yd", 18},
        {"Quarter", "Speed/Agility:Quarter", 19},
        {"Mile", "Speed/Agility:Mile", 2},
        {"Shuttle", "Speed/Agility:Shuttle", 16},
        {"Vertical Jump", "Speed/Agility:Vertical", 15},
        {"Height", "Physical Measurements:Height", 3},
        {"Weight", "Physical Measurements:Weight", 4},
        {"Push Ups", "Other:Push Ups", 5},
        {"Sit Ups", "Other:Sit Ups", 6},
        {"Pull Ups", "Other:Pull Ups", 7},
    }};
    return boxes;
}

// The four "Combined Rankings" boxes must stay in front, since FirstIndividualRanking is the index
// 4. The boxes after them name the same templates as LogBoxes, in the same order.
const std::array<PresetBox, 23> &RankingBoxes()
{
    static const std::array<PresetBox, 23> boxes{{
        {"Strength", "Combined Rankings:Strength"},
        {"Speed", "Combined Rankings:Speed"},
        {"Best Athlete", "Combined Rankings:Best Athlete"},
        {"Speed/Agility", "Combined Rankings:Speed/Agility"},
        {"Bench", "Individual Rankings:Bench"},
        {"Squat", "Individual Rankings:Squat"},
        {"Dead Lift", "Individual Rankings:Dead Lift"},
        {"Curls", "Individual Rankings:Curls"},
        {"Military Press", "Individual Rankings:Military"},
        {"Incline Press", "Individual Rankings:Incline"},
        {"Power Clean", "Individual Rankings:Power Clean"},
        {"Hang Clean", "Individual Rankings:Hang Clean"},
        {"40yd", "Individual Rankings:40yd"},
        {"100yd", "Individual Rankings:100yd"},
        {"Quarter", "Individual Rankings:Quarter"},
        {"Mile", "Individual Rankings:Mile"},
        {"Shuttle", "Individual Rankings:Shuttle"},
        {"Vertical Jump", "Individual Rankings:Vertical"},
        {"Height", "Individual Rankings:Height"},
        {"Weight", "Individual Rankings:Weight"},
        {"Push Ups", "Individual Rankings:Push Ups"},
        {"Sit Ups", "Individual Rankings:Sit Ups"},
        {"Pull Ups", "Individual Rankings:Pull Ups"},
    }};
    return boxes;
}

// "Speed/Agility:40yd" gives "Speed/Agility"; a tag without ":" comes back whole.
QString GroupOf(const char *tag)
{
    return QString::fromUtf8(tag).section(QLatin1Char(':'), 0, 0);
}

// Takes everything after the first ":", so later colons stay in the name; a tag without ":" gives
// an empty name.
QString NameOf(const char *tag)
{
    return QString::fromUtf8(tag).section(QLatin1Char(':'), 1);
}

// With the Basketball preset and the boxes "Center", "QB" and thirteen empty ones, "Center" stays,
// "QB" is emptied and enabled, "Guard" then goes into the second box and "Forward" into the third.
void ApplyPositionPreset(const QString &preset, std::array<QString, PositionBoxes> &texts,
                         std::array<bool, PositionBoxes> &enabled)
{
    for (int i = 0; i < PositionBoxes; ++i) {
        // Trimmed first, because both the search in the preset and the comparison with its names
        // below count spaces.
        texts[i] = texts[i].trimmed();
        // An empty text counts as contained, so a box that was already empty keeps its enabled
        // flag.
        if (!preset.contains(texts[i])) {
            texts[i].clear();
            enabled[i] = true;
        }
    }
    for (const QString &name : preset.split(QLatin1Char(':'))) {
        // Here the whole text must be equal, unlike the substring test above. Names placed in
        // earlier rounds are seen too.
        if (name.isEmpty() || std::find(texts.begin(), texts.end(), name) != texts.end())
            continue;
        const auto empty = std::find_if(texts.begin(), texts.end(),
                                        [](const QString &text) { return text.isEmpty(); });
        if (empty != texts.end())
            *empty = name;
    }
}

} // namespace AssistantPresets
