#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The fixed lists of the setup assistant: the graph line colour palette, the
// preset log and ranking boxes and the position presets.
namespace AssistantPresets {

// 37 colour numbers; a colour scroll bar at position p (1 to 37) stands for
// LineColors()[p - 1].
constexpr int PaletteSize = 37;
const std::array<qint32, PaletteSize> &LineColors();

// A preset box: its caption and its Tag, a group name and a template name
// joined by ":".
struct PresetBox
{
    const char *caption;
    const char *tag;
    int tabPlace = 0; // log boxes: the order of the ticked ones in the log list
};
const std::array<PresetBox, 19> &LogBoxes();
const std::array<PresetBox, 23> &RankingBoxes();
// The first ranking box of the "Individual" tab; Select All and Clear All
// there leave the boxes before it alone.
constexpr int FirstIndividualRanking = 4;

// The Tag's parts before and after its first ":".
QString GroupOf(const char *tag);
QString NameOf(const char *tag);

// The position presets' texts.
inline const QString Football = QStringLiteral("QB:RB:WR:TE:OL:DB:LB:DE:DL:P:K");
inline const QString TrackAndField =
    QStringLiteral("Sprinter:Distance:Hurdler:Thrower:Jumper:Vaulter");
inline const QString BaseballSoftball = QStringLiteral("P:C:1B:2B:3B:SS:LF:CF:RF");
inline const QString Basketball = QStringLiteral("Guard:Forward:Center");

// Applies a preset to the position boxes: each box is trimmed; a box whose
// text does not occur inside the preset text is emptied and enabled; then
// each preset name no box equals goes into the first empty box (dropped when
// none is left).
constexpr int PositionBoxes = 15;
void ApplyPositionPreset(const QString &preset, std::array<QString, PositionBoxes> &texts,
                         std::array<bool, PositionBoxes> &enabled);

} // namespace AssistantPresets
