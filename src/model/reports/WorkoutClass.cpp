/*
 * Keeps one report template in step with its stored row, its pages and its tree node. Edit writes
 * the row first and changes the members afterwards, so a failed write leaves the object as it was.
 * Copy builds the new template through the destination sport's collection, page by page, and can
 * also bring over the log and ranking templates that the page contents refer to. Removal is split
 * in two: deleteRows works on the database, and detach then takes the template out of the
 * athletes' cards and the tree.
 */
#include "model/reports/WorkoutClass.h"

#include "common/CountedProgress.h"
#include "common/NavigationTreeSink.h"
#include "engine/Database.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/SkillClass.h"
#include "model/logs/Skills.h"
#include "model/organisation/GroupAssignments.h"
#include "model/organisation/ModelTree.h"
#include "model/organisation/ModelUndo.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/Teams.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Rankings.h"
#include "model/reports/CardClass.h"
#include "model/reports/Cards.h"
#include "model/reports/Pages.h"
#include "model/reports/TagList.h"
#include "model/reports/TaggedTemplates.h"
#include "model/reports/Workouts.h"

WorkoutClass::WorkoutClass() : m_pages(std::make_unique<::Pages>(*this)) {}

// Defined here, where Pages is a complete type; the header only declares it, and the unique_ptr
// member needs the full type to destroy it.
WorkoutClass::~WorkoutClass() = default;

// PageID as second sort key gives pages that share a PageNumber a fixed order. The caller owns the
// returned collection, which refers back to this template and so should not outlive it.
std::unique_ptr<Pages> WorkoutClass::PagesInOrder()
{
    auto pages = std::make_unique<::Pages>(*this);
    pages->standApart();
    Recordset rows = EntityRow::database().openRecordset(
        QStringLiteral("SELECT * FROM Pages WHERE PageWorkoutID = ? ORDER BY PageNumber, PageID"),
        {ID});
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        pages->AddStored(rows);
    return pages;
}

bool WorkoutClass::Edit(const WorkoutChanges &changes)
{
    // Only what differs from the model's values, so that a save never puts
    // back a field another program changed meanwhile.
    EntityRow::Assignments columns;
    if (changes.Description)
        EntityRow::addChanged(columns, QStringLiteral("WorkoutDescription"), *changes.Description,
                              Description);
    // Unlike the other columns, the sport is written whenever it is given, even if it is the same
    // one. The pointer inside the optional must not be null, as it is dereferenced here and again
    // below.
    if (changes.Sport)
        columns.emplace_back(QStringLiteral("WorkoutSportID"), (*changes.Sport)->ID);
    // The arrays count from 0 and the columns from 1, so SortBy[0] is stored in WorkoutSortBy1 and
    // SortBy[4] in WorkoutSortBy5.
    for (int n = 0; n < WorkoutCriteria::Count; ++n)
        if (changes.SortBy[n])
            EntityRow::addChanged(columns, QStringLiteral("WorkoutSortBy%1").arg(n + 1),
                                  *changes.SortBy[n], Criteria.SortBy[n]);
    for (int n = 0; n < WorkoutCriteria::Count; ++n)
        if (changes.Select[n])
            EntityRow::addChanged(columns, QStringLiteral("WorkoutSelected%1").arg(n + 1),
                                  *changes.Select[n], Criteria.Select[n]);
    EntityRow::update(QStringLiteral("Workouts"), QStringLiteral("WorkoutID"), ID, columns,
                      QStringLiteral("Workout.Edit"), Description);

    // Must come before the assignments below, while these members still hold their old values;
    // later it would keep the new ones.
    ModelUndo::keep(Description, Sport, Program, Criteria);
    if (changes.Description) {
        Description = *changes.Description;
        if (!Node.isEmpty())
            ModelTree().setText(Node, Description);
    }
    if (changes.Sport) {
        Sport = *changes.Sport;
        // Program is a shortcut to the sport's program, so it has to move whenever Sport does.
        Program = Sport->Program;
    }
    for (int n = 0; n < WorkoutCriteria::Count; ++n) {
        Criteria.SortBy[n] = changes.SortBy[n].value_or(Criteria.SortBy[n]);
        Criteria.Select[n] = changes.Select[n].value_or(Criteria.Select[n]);
    }
    return true;
}

// Passing 0 as the ID makes Add insert a new row. Leaving early through an exception skips the
// commit, so the template and the pages copied so far are not kept. The sort keys and selection
// criteria are copied as text, even where they name logs or rankings of the old sport.
WorkoutClass &WorkoutClass::Copy(SportClass &destination, bool copyLogsAndRankings) const
{
    Transaction transaction(EntityRow::database());
    WorkoutClass &copy = destination.Workouts().Add(Description, 0, Criteria);
    for (const PageClass &page : *m_pages) {
        const PageClass &pageCopy = copy.Pages().AddCopy(page);
        // Tags are looked up in this template's own sport, which copyTaggedTemplates dereferences
        // without a check, so a template without one skips the step.
        if (copyLogsAndRankings && Sport)
            copyTaggedTemplates(pageCopy.Contents(), destination);
    }
    transaction.commit();
    return copy;
}

// Brings into the destination sport the log templates and ranking templates
// that the contents' tags name in this template's sport and that the
// destination has under no group, each with its group when that is missing
// there too. A ranking template brings the log templates its rows draw on.
void WorkoutClass::copyTaggedTemplates(const QString &contents, SportClass &destination) const
{
    for (const QString &body : ListLogTags(contents)) {
        const SkillClass *skill = TaggedTemplates::skill(*Sport, body);
        // Skips a tag that matches nothing in the source sport, an entry that belongs to no log,
        // and a name the destination already has. The last test keeps an existing entry there from
        // being doubled or replaced.
        if (!skill || !skill->Log || destination.FindSkill(skill->Description))
            continue;
        LogClass *log = destination.Logs().Find(skill->Log->Description);
        // The log is matched by name and copied only when absent, so several entries of one log
        // can end up together in the same destination log.
        if (!log)
            log = &skill->Log->Copy(destination);
        skill->Copy(*log);
    }
    for (const QString &body : ListRankingTags(contents)) {
        const ComponentClass *component = TaggedTemplates::component(*Sport, body);
        if (!component || !component->Ranking || destination.FindComponent(component->Description))
            continue;
        RankingClass *ranking = destination.Rankings().Find(component->Ranking->Description);
        if (!ranking)
            ranking = &component->Ranking->Copy(destination);
        component->Copy(*ranking, true);
    }
}

// Children go before the parent: cards and pages refer to the template by its ID, so its own row
// is removed last. No transaction is opened here; grouping these steps is left to the caller.
void WorkoutClass::deleteRows(Database &db) const
{
    // Set-wise: a card or page whose row an earlier step removed is no failure.
    db.execute(QStringLiteral("DELETE FROM Cards WHERE CardWorkoutID = ?"), {ID});
    db.execute(QStringLiteral("DELETE FROM Pages WHERE PageWorkoutID = ?"), {ID});
    EntityRow::remove(db, QStringLiteral("Workouts"), QStringLiteral("WorkoutID"), ID,
                      QStringLiteral("Workouts"), Key);
    CountedProgress::step(CountedProgress::Unit::Template);
}

// The cards are dropped while the template is still whole, since they are found through their
// Workout link. The pages follow, and the template's own node goes after them.
void WorkoutClass::detach(NavigationTreeSink &tree)
{
    GroupAssignments::drop(*this, &AthleteClass::Cards, &CardClass::Workout, tree);
    m_pages->detachAll(tree);
    if (!Node.isEmpty())
        tree.removeNode(Node);
}
