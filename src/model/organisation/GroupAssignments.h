#pragma once

#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/organisation/Teams.h"

#include <QStringList>

class NavigationTreeSink;

namespace GroupAssignments {

// The keys of the members (cards, books, measures) that assign the group.
template <typename Members, typename Member, typename Group>
QStringList keysOf(const Members &held, Group *Member::*assigned, const Group &group)
{
    QStringList keys;
    for (const Member &member : held)
        if (member.*assigned == &group)
            keys.append(member.Key);
    return keys;
}

// Takes out of every athlete of the group's sport the members that assign the
// group (the cards of a report template, the books of a log group, the
// measures of a ranking group), with what they hold, so that none is left
// pointing at a group that is gone. Part of the group's removal; follows the
// transaction like every change of a collection.
template <typename Group, typename Members, typename Member>
void drop(const Group &group, Members &(AthleteClass::*members)() const, Group *Member::*assigned,
          NavigationTreeSink &tree)
{
    if (!group.Sport)
        return;
    for (const TeamClass &team : group.Sport->Teams()) {
        for (const AthleteClass &athlete : team.Athletes()) {
            Members &held = (athlete.*members)();
            for (const QString &key : keysOf(held, assigned, group)) {
                held.Item(key)->detach(tree);
                held.RemoveFromCollection(key);
            }
        }
    }
}

} // namespace GroupAssignments
