/*
 * Reads what a team's first athlete is assigned and gives the same to other athletes. The
 * constructor walks the model once and keeps pointers to the log groups, ranking groups and
 * templates, so these must outlive the object. giveTo works top down: it inserts the group rows,
 * uses the returned keys to insert the member rows, and then files both with the athlete. Rows and
 * keys are matched by position alone, so each walk over the lists has to keep the same order.
 */
#include "model/organisation/TeamAssignments.h"

#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/Sheets.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/ModelUndo.h"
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
QList<int> insertGroups(const EntityRow::RowsInsert &insert, const QList<Assigned> &assigned,
                        int ownerID)
{
    // Two values make a row, owner first, in the column order given in the constructor: owner 7
    // with groups 3 and 5 gives 7, 3, 7, 5. The list must not be empty, since its first entry is
    // read below; addGroups sees to that.
    QVariantList rows;
    rows.reserve(2 * assigned.size());
    for (const Assigned &a : assigned)
        rows << ownerID << a.group->ID;
    return insert.run(rows, assigned.first().group->Description);
}

// Writes a row for each member of each group under the group's new row;
// returns their keys, group after group.
template <typename Assigned>
QList<int> insertMembers(const EntityRow::RowsInsert &insert, const QList<Assigned> &assigned,
                         const QList<int> &groupKeys, qsizetype memberCount)
{
    // Groups may all be without members. firstName would then stay null and be dereferenced at the
    // end, so this case leaves early.
    if (memberCount == 0)
        return {};
    QVariantList rows;
    rows.reserve(2 * memberCount);
    // Taken from the first member met, not from the first group, because that group may have no
    // members.
    const QString *firstName = nullptr;
    for (qsizetype g = 0; g < assigned.size(); ++g)
        for (const auto *member : assigned.at(g).members) {
            if (!firstName)
                firstName = &member->Description;
            // Relies on groupKeys holding the new keys in the order of `assigned`, one for each
            // group.
            rows << groupKeys.at(g) << member->ID;
        }
    return insert.run(rows, *firstName);
}

// Writes the groups and their members under the athlete, many rows to a
// statement, and files them in `groups`; `membersOf` gives a filed group's
// collection of members.
template <typename Groups, typename Assigned, typename MembersOf>
void addGroups(Groups &groups, const QList<Assigned> &assigned, int athleteID,
               const EntityRow::RowsInsert &groupRows, const EntityRow::RowsInsert &memberRows,
               qsizetype memberCount, MembersOf membersOf)
{
    // insertGroups reads the first entry, so an empty list must not reach it.
    if (assigned.isEmpty())
        return;
    const QList<int> groupKeys = insertGroups(groupRows, assigned, athleteID);
    const QList<int> memberKeys = insertMembers(memberRows, assigned, groupKeys, memberCount);
    groups.reserve(groups.Count() + int(assigned.size()));
    // Runs on across the groups, because memberKeys is one flat list: with groups of two and three
    // members, the first takes keys 0 and 1, the second 2 to 4. Resetting it for each group would
    // file members under the wrong rows.
    qsizetype member = 0;
    for (qsizetype g = 0; g < assigned.size(); ++g) {
        auto &members = membersOf(groups.Add(*assigned.at(g).group, groupKeys.at(g)));
        members.reserve(int(assigned.at(g).members.size()));
        for (auto *filed : assigned.at(g).members)
            members.Add(*filed, memberKeys.at(member++));
    }
}

} // namespace

// In each pair of columns the owner comes first and the assigned group or template second; the
// value lists built above and in giveTo follow that order.
TeamAssignments::TeamAssignments(const TeamClass &team)
    : m_books(QStringLiteral("Books"),
              {QStringLiteral("BookAthleteID"), QStringLiteral("BookLogID")}),
      m_sheets(QStringLiteral("Sheets"),
               {QStringLiteral("SheetBookID"), QStringLiteral("SheetSkillID")}),
      m_measures(QStringLiteral("Measures"),
                 {QStringLiteral("MeasureAthleteID"), QStringLiteral("MeasureRankingID")}),
      m_readings(QStringLiteral("Readings"),
                 {QStringLiteral("ReadingMeasureID"), QStringLiteral("ReadingComponentID")}),
      m_cards(QStringLiteral("Cards"),
              {QStringLiteral("CardAthleteID"), QStringLiteral("CardWorkoutID")})
{
    // Item is asked for position 1, the first athlete. Without one, the lists stay empty and
    // giveTo adds nothing.
    const AthleteClass *first = team.Athletes().Item(1);
    if (!first)
        return;
    for (const BookClass &book : first->Books()) {
        m_logs.append(Assigned<LogClass, SkillClass>{book.Log, {}});
        for (const SheetClass &sheet : book.Sheets())
            m_logs.last().members.append(sheet.Skill);
        // Has to equal the number of members appended over all books, as insertMembers decides by
        // it whether there is anything to write: books with two and no sheets give 2.
        m_sheetCount += book.Sheets().Count();
    }
    for (const MeasureClass &measure : first->Measures()) {
        m_rankings.append(Assigned<RankingClass, ComponentClass>{measure.Ranking, {}});
        for (const ReadingClass &reading : measure.Readings())
            m_rankings.last().members.append(reading.Component);
        m_readingCount += measure.Readings().Count();
    }
    for (const CardClass &card : first->Cards())
        m_workouts.append(card.Workout);
}

// The athlete needs its row and ID beforehand, since the new books, measures and cards are written
// with that ID as their owner.
void TeamAssignments::giveTo(AthleteClass &athlete) const
{
    // One step takes back every member added below, the sheets and readings
    // going with their books and measures.
    ModelUndo::onRollback([&athlete, books = athlete.Books().Count(),
                           measures = athlete.Measures().Count(), cards = athlete.Cards().Count()] {
        // The counts were taken before anything was added, so what the athlete held earlier stays:
        // with two books before and three given, the rollback cuts back to two. The step refers to
        // the athlete itself, which must therefore still exist when it runs.
        athlete.Books().dropAfter(books);
        athlete.Measures().dropAfter(measures);
        athlete.Cards().dropAfter(cards);
    });
    // Lives until the method returns and so spans all three kinds of additions. It is made only
    // after the step above has been registered.
    const ModelUndo::Covered covered;
    addGroups(
        athlete.Books(), m_logs, athlete.ID, m_books, m_sheets, m_sheetCount,
        [](BookClass & book) -> auto & { return book.Sheets(); });
    addGroups(
        athlete.Measures(), m_rankings, athlete.ID, m_measures, m_readings, m_readingCount,
        [](MeasureClass & measure) -> auto & { return measure.Readings(); });
    // Cards have no members below them, so one insert is enough and addGroups is not needed. The
    // check protects the read of the first report template's name.
    if (!m_workouts.isEmpty()) {
        QVariantList rows;
        rows.reserve(2 * m_workouts.size());
        for (const WorkoutClass *workout : m_workouts)
            rows << athlete.ID << workout->ID;
        const QList<int> cards = m_cards.run(rows, m_workouts.first()->Description);
        athlete.Cards().reserve(athlete.Cards().Count() + int(m_workouts.size()));
        // Card keys are matched to report templates by position, in the order in which the rows
        // were listed.
        for (qsizetype c = 0; c < m_workouts.size(); ++c)
            athlete.Cards().Add(*m_workouts.at(c), cards.at(c));
    }
}
