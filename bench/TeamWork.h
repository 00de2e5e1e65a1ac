#pragma once

#include <QString>

#include <vector>

class ComponentClass;
class SheetClass;
class TeamClass;

// The work behind a team's views that the benchmark times: the recalculation
// of every ranking template assigned to the team, and the reading of every
// History value of the team's sheets (what the team's log grids show).
class TeamWork
{
public:
    explicit TeamWork(TeamClass &team);

    const std::vector<ComponentClass *> &components() const { return m_components; }
    const std::vector<SheetClass *> &sheets() const { return m_sheets; }

    // Recalculates each template for the team; false when one reported an error.
    bool recalculate() const;
    // Reads every sheet's History in date order; returns the rows read.
    long long readLogData() const;
    // A digest of every stored total and place of the team's athletes, to
    // compare the results of two builds.
    QString resultsDigest() const;

private:
    TeamClass &m_team;
    std::vector<ComponentClass *> m_components; // each once, in the order first assigned
    std::vector<SheetClass *> m_sheets;
};
