/*
 * Turns a constant table of log templates into the column names and value rows meant for the
 * Skills table. InitPreconfiguredSkills names the columns once and then appends one row per entry,
 * its values in the same order as the names. FindPreconfiguredSkill relies on that pairing: it
 * finds a stored row by the first value, then picks the values to compare by the position of their
 * column name. A column moved in the names must therefore move in the rows too.
 */
#include "schema/PreconfiguredTemplates.h"

namespace {

// One preconfigured log template. Direction 1 means more is better, 2 less is
// better. Colours are colour numbers (red + 256 green + 65536 blue); a team
// average line is three quarters, a position average line half of the line
// colour in each channel.
struct SkillTemplate
{
    // Goes first in each row because the look-up searches by the first value; an entry renamed
    // here no longer matches a row stored under the old text.
    const char *description;
    const char *comment;
    const char *groupName;
    int groupNumber;
    // Compared with the stored row, as groupName is: a change to either makes a stored template
    // count as out of date, while a change to the comment, group number or colours does not.
    int improvementDirection;
    int lineColor;
    // Each channel is rounded to the nearest whole number: 255 gives 191.25, kept as 191, so
    // Bench's 16776960 (red 0, green 255, blue 255) becomes 191 * 256 + 191 * 65536 = 12566272.
    int teamAvgLineColor;
    // Halves round up: 255 gives 127.5, kept as 128, so Squat's 65280 becomes 128 * 256 = 32768.
    int positionAvgLineColor;
};

// clang-format off
constexpr SkillTemplate Skills[] = {
    // description    comment            group name       no. dir line      team avg  pos. avg
    {"Bench",         "Bench",           "Weights",       1,  1,  16776960, 12566272, 8421376},
    {"Squat",         "Squat",           "Weights",       1,  1,  65280,    48896,    32768},
    {"Power Clean",   "Power Clean",     "Weights",       1,  1,  16744576, 12542048, 8405056},
    {"Incline",       "Incline",         "Weights",       1,  1,  8388863,  6291647,  4194432},
    {"Curls",         "Curls",           "Weights",       1,  1,  16777088, 12566368, 8421440},
    {"Military",      "Military",        "Weights",       1,  1,  8454143,  6340543,  4227200},
    {"Hang Clean",    "Hang Clean",      "Weights",       1,  1,  12566463, 9408399,  6316128},
    {"Dead Lift",     "Dead Lift",       "Weights",       1,  1,  255,      191,      128},
    {"Vertical",      "Vertical Jump",   "Speed/Agility", 2,  1,  33023,    24767,    16512},
    {"40yd",          "40yd dash",       "Speed/Agility", 2,  2,  65535,    49087,    32896},
    {"Shuttle",       "Shuttle",         "Speed/Agility", 2,  2,  8388736,  6291552,  4194368},
    {"100yd",         "100yd dash",      "Speed/Agility", 2,  2,  4227200,  3170400,  2113600},
    {"Quarter",       "Quarter or 400m", "Speed/Agility", 2,  2,  65535,    49087,    32896},
    {"Mile",          "Mile or 1600m",   "Speed/Agility", 2,  2,  12615935, 9461951,  6307968},
    {"Sit Ups",       "Sit ups",         "Conditioning",  3,  1,  65408,    48992,    32832},
    {"Push Ups",      "Push ups",        "Conditioning",  3,  1,  16711680, 12517376, 8388608},
    {"Pull Ups",      "Pull ups",        "Conditioning",  3,  1,  16744576, 12542048, 8405056},
    {"Height",        "Height",          "Physical",      4,  1,  8454016,  6340448,  4227136},
    {"Weight",        "Bodyweight",      "Physical",      4,  1,  16777088, 12566368, 8421440},
};
// clang-format on

} // namespace

PreconfiguredList InitPreconfiguredSkills()
{
    PreconfiguredList list;
    list.fields = {QStringLiteral("SkillDescription"),
                   QStringLiteral("SkillComment"),
                   QStringLiteral("SkillLogID"),
                   QStringLiteral("SkillGroupName"),
                   QStringLiteral("SkillGroupNumber"),
                   QStringLiteral("SkillImprovementDirection"),
                   QStringLiteral("SkillLineColor"),
                   QStringLiteral("SkillTeamAvgLineColor"),
                   QStringLiteral("SkillPositionAvgLineColor")};
    for (const SkillTemplate &skill : Skills) {
        // The look-up accepts only rows whose SkillLogID is 0; a template written with another
        // value would not be found again.
        const int preconfiguredLogID = 0;
        list.rows.append({QString::fromUtf8(skill.description), QString::fromUtf8(skill.comment),
                          preconfiguredLogID, QString::fromUtf8(skill.groupName), skill.groupNumber,
                          skill.improvementDirection, skill.lineColor, skill.teamAvgLineColor,
                          skill.positionAvgLineColor});
    }
    return list;
}
