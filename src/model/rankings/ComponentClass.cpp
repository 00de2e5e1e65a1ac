/*
 * Gives one-based, range-checked access to a template's source rows and scratch slots, and looks
 * after its two position lists. Both list setters go through Edit, and UpdatePositionList ends in
 * the same path after deriving the list from the active rows.
 */
#include "model/rankings/ComponentClass.h"

#include "common/NumberedError.h"
#include "common/PositionList.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/SportClass.h"
#include "model/rankings/RankingClass.h"

#include <algorithm>

namespace {

// Has to run before the caller subtracts one: index 0 would otherwise turn into a huge std::size_t
// and read outside the array.
void checkIndex(int index, int limit, const char *what)
{
    if (index < 1 || index > limit)
        throw RuntimeErrors::make(RuntimeErrors::SubscriptOutOfRange,
                                  QStringLiteral("Component.") + QLatin1StringView(what));
}

} // namespace

ComponentRow &ComponentClass::Row(int index)
{
    checkIndex(index, RowLimit, "Row");
    return m_rows[std::size_t(index - 1)];
}

const ComponentRow &ComponentClass::Row(int index) const
{
    checkIndex(index, RowLimit, "Row");
    return m_rows[std::size_t(index - 1)];
}

// Counts active rows wherever they stand, so with only rows 1 and 4 active it gives 2; it is no
// upper bound for a loop over row numbers.
int ComponentClass::RowCount() const
{
    return int(std::count_if(m_rows.cbegin(), m_rows.cend(),
                             [](const ComponentRow &row) { return row.RowActive; }));
}

QVariant &ComponentClass::UserMemory(int index)
{
    checkIndex(index, UserMemorySlots, "UserMemory");
    return m_userMemory[std::size_t(index - 1)];
}

void ComponentClass::setPositionList(const QString &list)
{
    Edit({.PositionList = list});
}

void ComponentClass::setPositionActive(const QString &list)
{
    Edit({.PositionActive = list});
}

QStringList ComponentClass::GetPositionListArray() const
{
    return PositionList::split(m_positionList);
}

QStringList ComponentClass::GetPositionActiveArray() const
{
    return PositionList::split(m_positionActive);
}

void ComponentClass::UpdatePositionList()
{
    // The union of the active rows' lists, in row order, each name once. A row
    // whose log template is gone adds nothing.
    QStringList names;
    // Without a group or sport no log template can be looked up, and the list is then stored
    // empty, which stands for all positions.
    if (Ranking && Ranking->Sport) {
        for (const ComponentRow &row : m_rows) {
            if (!row.RowActive)
                continue;
            const SkillClass *skill = Ranking->Sport->GetSkill(row.SourceChildID);
            if (!skill)
                continue;
            // Rows listing "A,B" and then "B,C" give "A,B,C"; the comparison is case-sensitive, so
            // "a" and "A" would both stay.
            for (const QString &name : PositionList::split(skill->PositionList()))
                if (!names.contains(name))
                    names.append(name);
        }
    }
    setPositionList(PositionList::join(names));
}
