/*
 * Gathers the positions from the comma-separated lists of a sport's log templates and, as a second
 * step, filters such a gathered list by a stored text. A stored position that the rows no longer
 * offer therefore drops out.
 */
#include "model/rankings/ComponentPositions.h"

#include "model/logs/SkillClass.h"
#include "model/organisation/SportClass.h"

#include <algorithm>

namespace ComponentPositions {

QStringList offered(const SportClass &sport, const QList<int> &skillIDs)
{
    QStringList names;
    for (const int id : skillIDs) {
        const SkillClass *skill = id != 0 ? sport.GetSkill(id) : nullptr;
        if (!skill)
            continue;
        // Pieces are not trimmed and compare case-sensitively: "1B, SS" gives "1B" and " SS", and
        // "ss" would stand beside "SS".
        for (const QString &name : skill->PositionList().split(u','))
            if (!name.isEmpty() && name != AllPositions && !names.contains(name))
                names.append(name);
    }
    // Stable, so names differing only in case keep the order they were found in.
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QStringList named(const QString &activeText, const QStringList &offeredNames)
{
    QStringList checked;
    if (activeText.trimmed().isEmpty())
        return checked;
    const QStringList pieces = activeText.split(u',');
    for (const QString &name : offeredNames)
        if (pieces.contains(name))
            checked.append(name);
    return checked;
}

} // namespace ComponentPositions
