/*
 * Pairs a table of preset boxes with a parallel row of ticks, matched by index. One function makes
 * the missing templates; the other only reports which ticked names are already taken, and changes
 * nothing.
 */
#include "assistant/TickedPresets.h"

#include "common/NumberedError.h"
#include "engine/Database.h"
#include "model/organisation/EntityRow.h"

void MakeTickedPresets(std::span<const AssistantPresets::PresetBox> boxes,
                       std::span<const bool> ticked,
                       const std::function<bool(const QString &name)> &sportHas,
                       const std::function<void(const QString &group, const QString &name)> &make)
{
    // The shorter of the two spans sets the end, so a box without a tick value is never reached.
    for (std::size_t i = 0; i < boxes.size() && i < ticked.size(); ++i) {
        if (!ticked[i])
            continue;
        const QString name = AssistantPresets::NameOf(boxes[i].tag);
        // A template the sport has already is not made a second time.
        if (sportHas(name))
            continue;
        // Only NumberedError is absorbed. Any other exception ends the loop and reaches the
        // caller, leaving the later boxes unmade.
        try {
            Transaction box(EntityRow::database());
            make(AssistantPresets::GroupOf(boxes[i].tag), name);
            box.commit();
        } catch (const NumberedError &) {
            // The box is skipped; what it made is taken back with it.
        }
    }
}

QStringList PresetsNamedLike(std::span<const AssistantPresets::PresetBox> boxes,
                             std::span<const bool> ticked, const QStringList &names)
{
    QStringList taken;
    for (std::size_t i = 0; i < boxes.size() && i < ticked.size(); ++i) {
        const QString name = AssistantPresets::NameOf(boxes[i].tag);
        if (ticked[i] && names.contains(name))
            taken << name;
    }
    return taken;
}
