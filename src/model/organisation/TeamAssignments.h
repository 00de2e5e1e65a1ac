#pragma once

#include "model/organisation/EntityRow.h"

#include <QList>

class AthleteClass;
class ComponentClass;
class LogClass;
class RankingClass;
class SkillClass;
class TeamClass;
class WorkoutClass;

// What every athlete added to a team receives: the assignments of the team's
// first athlete, that is the same log groups with their log templates (books
// with their sheets), ranking groups with their ranking templates (measures
// with their readings) and report templates (cards), all without values.
// Read once, they can be given to many athletes.
class TeamAssignments
{
public:
    // Those of the team's first athlete; none for a team without athletes.
    explicit TeamAssignments(const TeamClass &team);

    // Writes the athlete's books, sheets, measures, readings and cards, the
    // rows of each table many to a statement, and files them with the athlete.
    // Should the transaction it runs in roll back, one step takes them back.
    void giveTo(AthleteClass &athlete) const;

private:
    template <typename Group, typename Member> struct Assigned
    {
        Group *group;
        QList<Member *> members;
    };

    QList<Assigned<LogClass, SkillClass>> m_logs;
    QList<Assigned<RankingClass, ComponentClass>> m_rankings;
    QList<WorkoutClass *> m_workouts;
    qsizetype m_sheetCount = 0;
    qsizetype m_readingCount = 0;
    EntityRow::RowsInsert m_books;
    EntityRow::RowsInsert m_sheets;
    EntityRow::RowsInsert m_measures;
    EntityRow::RowsInsert m_readings;
    EntityRow::RowsInsert m_cards;
};
