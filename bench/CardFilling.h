#pragma once

#include <vector>

class AthleteClass;
class PageClass;
class TeamClass;
class WorkoutClass;

// The tag filling behind a team's printed cards that the benchmark times:
// every rich-text and grid section of every report template assigned to an
// athlete of the team, filled with that athlete's values.
class CardFilling
{
public:
    explicit CardFilling(const TeamClass &team);

    int sections() const { return int(m_sections.size()); }
    // Fills every section once; returns the characters filled.
    long long fill() const;

private:
    struct Section
    {
        const AthleteClass *athlete;
        const WorkoutClass *workout;
        const PageClass *page;
    };
    std::vector<Section> m_sections;
};
