#include "TeamWork.h"

#include "model/logs/Books.h"
#include "model/logs/Sheets.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/Teams.h"
#include "model/rankings/Components.h"
#include "model/rankings/Measures.h"
#include "model/rankings/Rankings.h"

#include <algorithm>

TeamWork::TeamWork(TeamClass &team) : m_team(team)
{
    std::vector<RankingClass *> rankings;
    for (AthleteClass &athlete : team.Athletes()) {
        for (MeasureClass &measure : athlete.Measures())
            if (std::find(rankings.begin(), rankings.end(), measure.Ranking) == rankings.end())
                rankings.push_back(measure.Ranking);
        for (BookClass &book : athlete.Books())
            for (SheetClass &sheet : book.Sheets())
                m_sheets.push_back(&sheet);
    }
    for (RankingClass *ranking : rankings)
        for (ComponentClass &component : ranking->Components())
            m_components.push_back(&component);
}

bool TeamWork::recalculate() const
{
    bool ok = true;
    for (const ComponentClass *component : m_components)
        ok = component->CalculateRanking(m_team) && ok;
    return ok;
}

long long TeamWork::readLogData() const
{
    long long rows = 0;
    for (const SheetClass *sheet : m_sheets)
        rows += sheet->GetLogData().recordCount();
    return rows;
}
