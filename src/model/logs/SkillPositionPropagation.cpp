#include "model/logs/SkillClass.h"

void SkillClass::UpdateComponentPositionList() const
{
    // Ranking templates that draw on this template rebuild their lists here.
}
