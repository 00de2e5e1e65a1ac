#pragma once

#include <QtGlobal>

#include <vector>

class ComponentClass;
class ReadingClass;
class TeamClass;

// The team totals and places that the readings of one ranking template in one
// team hold, kept so that a calculation whose writes are rolled back can put
// the objects back as they were.
class SavedReadings
{
public:
    SavedReadings(const ComponentClass &component, const TeamClass &team);

    // Every kept reading gets its kept values again.
    void restore() const;

private:
    struct Saved
    {
        ReadingClass *reading;
        float teamTotal;
        qint32 teamRank;
        float positionTotal;
        qint32 positionRank;
    };
    std::vector<Saved> m_saved;
};
