#include "model/organisation/TeamAssignments.h"

#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/Sheets.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/MeasureClass.h"
#include "model/rankings/Measures.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Readings.h"
#include "model/reports/CardClass.h"
#include "model/reports/Cards.h"
#include "model/reports/WorkoutClass.h"

namespace {

// Writes a row for each group under the owner; returns their keys.
template <typename Assigned>
QList<int> insertGroups(const QList<Assigned> &assigned, int ownerID, const QString &table,
                        const QString &ownerColumn, const QString &groupColumn)
{
    QVariantList rows;
    for (const Assigned &a : assigned)
        rows << ownerID << a.group->ID;
    return EntityRow::insertRows(table, {ownerColumn, groupColumn}, rows, table,
                                 assigned.first().group->Description);
}

// Writes a row for each member of each group under the group's new row;
// returns their keys, group after group.
template <typename Assigned>
QList<int> insertMembers(const QList<Assigned> &assigned, const QList<int> &groupKeys,
                         const QString &table, const QString &groupColumn,
                         const QString &memberColumn)
{
    QVariantList rows;
    QString firstName;
    for (qsizetype g = 0; g < assigned.size(); ++g)
        for (const auto *member : assigned.at(g).members) {
            if (rows.isEmpty())
                firstName = member->Description;
            rows << groupKeys.at(g) << member->ID;
        }
    if (rows.isEmpty())
        return {};
    return EntityRow::insertRows(table, {groupColumn, memberColumn}, rows, table, firstName);
}

} // namespace

TeamAssignments::TeamAssignments(const TeamClass &team)
{
    const AthleteClass *first = team.Athletes().Item(1);
    if (!first)
        return;
    for (const BookClass &book : first->Books()) {
        m_logs.append(Assigned<LogClass, SkillClass>{book.Log, {}});
        for (const SheetClass &sheet : book.Sheets())
            m_logs.last().members.append(sheet.Skill);
    }
    for (const MeasureClass &measure : first->Measures()) {
        m_rankings.append(Assigned<RankingClass, ComponentClass>{measure.Ranking, {}});
        for (const ReadingClass &reading : measure.Readings())
            m_rankings.last().members.append(reading.Component);
    }
    for (const CardClass &card : first->Cards())
        m_workouts.append(card.Workout);
}

void TeamAssignments::giveTo(AthleteClass &athlete) const
{
    if (!m_logs.isEmpty()) {
        const QList<int> books =
            insertGroups(m_logs, athlete.ID, QStringLiteral("Books"),
                         QStringLiteral("BookAthleteID"), QStringLiteral("BookLogID"));
        const QList<int> sheets =
            insertMembers(m_logs, books, QStringLiteral("Sheets"), QStringLiteral("SheetBookID"),
                          QStringLiteral("SheetSkillID"));
        qsizetype sheet = 0;
        for (qsizetype b = 0; b < m_logs.size(); ++b) {
            BookClass &book = athlete.Books().Add(*m_logs.at(b).group, books.at(b));
            for (SkillClass *skill : m_logs.at(b).members)
                book.Sheets().Add(*skill, sheets.at(sheet++));
        }
    }
    if (!m_rankings.isEmpty()) {
        const QList<int> measures =
            insertGroups(m_rankings, athlete.ID, QStringLiteral("Measures"),
                         QStringLiteral("MeasureAthleteID"), QStringLiteral("MeasureRankingID"));
        const QList<int> readings =
            insertMembers(m_rankings, measures, QStringLiteral("Readings"),
                          QStringLiteral("ReadingMeasureID"), QStringLiteral("ReadingComponentID"));
        qsizetype reading = 0;
        for (qsizetype m = 0; m < m_rankings.size(); ++m) {
            MeasureClass &measure = athlete.Measures().Add(*m_rankings.at(m).group, measures.at(m));
            for (ComponentClass *component : m_rankings.at(m).members)
                measure.Readings().Add(*component, readings.at(reading++));
        }
    }
    if (!m_workouts.isEmpty()) {
        QVariantList rows;
        for (const WorkoutClass *workout : m_workouts)
            rows << athlete.ID << workout->ID;
        const QList<int> cards = EntityRow::insertRows(
            QStringLiteral("Cards"),
            {QStringLiteral("CardAthleteID"), QStringLiteral("CardWorkoutID")}, rows,
            QStringLiteral("Cards"), m_workouts.first()->Description);
        for (qsizetype c = 0; c < m_workouts.size(); ++c)
            athlete.Cards().Add(*m_workouts.at(c), cards.at(c));
    }
}
