/*
 * Edits, moves, copies and removes a log template while keeping its database row, its object and
 * its tree node in step. Edit and Move write the row first and touch the object afterwards. Copy
 * is built from Skills::Add and Edit. Removal has two halves: deleteRows clears the database, and
 * detach takes the sheets out of the books in memory and the node out of the tree.
 */
#include "model/logs/SkillClass.h"

#include "common/CountedProgress.h"
#include "common/NavigationTreeSink.h"
#include "common/NumberedError.h"
#include "common/PositionList.h"
#include "engine/Database.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/Sheets.h"
#include "model/logs/Skills.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/ModelTree.h"
#include "model/organisation/ModelUndo.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/Teams.h"

void SkillClass::setPositionList(const QString &list)
{
    m_positionList = list;
    // The new list has to be in place first, because the ranking templates rebuild theirs from it.
    UpdateComponentPositionList();
}

QStringList SkillClass::GetPositionArray() const
{
    return PositionList::split(m_positionList);
}

bool SkillClass::Edit(const SkillChanges &changes)
{
    // Each given field is passed along with the member's current value, so this has to run before
    // the members are overwritten below.
    EntityRow::Assignments columns;
    if (changes.Description)
        EntityRow::addChanged(columns, QStringLiteral("SkillDescription"), *changes.Description,
                              Description);
    if (changes.ImprovementDirection)
        EntityRow::addChanged(columns, QStringLiteral("SkillImprovementDirection"),
                              *changes.ImprovementDirection, ImprovementDirection);
    if (changes.LineColor)
        EntityRow::addChanged(columns, QStringLiteral("SkillLineColor"), *changes.LineColor,
                              LineColor);
    if (changes.TeamAvgLineColor)
        EntityRow::addChanged(columns, QStringLiteral("SkillTeamAvgLineColor"),
                              *changes.TeamAvgLineColor, TeamAvgLineColor);
    if (changes.PositionAvgLineColor)
        EntityRow::addChanged(columns, QStringLiteral("SkillPositionAvgLineColor"),
                              *changes.PositionAvgLineColor, PositionAvgLineColor);
    if (changes.PositionList)
        EntityRow::addChanged(columns, QStringLiteral("SkillPositionList"), *changes.PositionList,
                              m_positionList);
    // A given Log must point to a group, since its ID is read here. A template without a group
    // counts as 0, the value Skills::AddSample stores.
    if (changes.Log)
        EntityRow::addChanged(columns, QStringLiteral("SkillLogID"), (*changes.Log)->ID,
                              Log ? Log->ID : 0);
    // Written before any member changes: should this throw, the object still holds its old values.
    EntityRow::update(QStringLiteral("Skills"), QStringLiteral("SkillID"), ID, columns,
                      QStringLiteral("Skill.Edit"), Description);

    // Has to precede the assignments, while the members still hold their old values.
    ModelUndo::keep(Description, ImprovementDirection, LineColor, TeamAvgLineColor,
                    PositionAvgLineColor, m_positionList, Log);
    if (changes.Description) {
        Description = *changes.Description;
        // Renaming the node depends only on there being one, not on a log group being given.
        if (!Node.isEmpty())
            ModelTree().setText(Node, Description);
    }
    ImprovementDirection = changes.ImprovementDirection.value_or(ImprovementDirection);
    LineColor = changes.LineColor.value_or(LineColor);
    TeamAvgLineColor = changes.TeamAvgLineColor.value_or(TeamAvgLineColor);
    PositionAvgLineColor = changes.PositionAvgLineColor.value_or(PositionAvgLineColor);
    // Goes through the setter so that the ranking templates follow. Log is still the old group
    // here, so it is that group's sport whose rankings are searched.
    if (changes.PositionList)
        setPositionList(*changes.PositionList);
    if (changes.Log)
        Log = *changes.Log;
    return true;
}

bool SkillClass::Move(LogClass &destination)
{
    // The row first: a move that cannot be stored leaves the template where it was.
    if (EntityRow::database().execute(
            QStringLiteral("UPDATE Skills SET SkillLogID = ? WHERE SkillID = ?"),
            {destination.ID, ID}) == 0)
        throw NumberedError(4003, QStringLiteral("Skill.Move"),
                            QStringLiteral("Database could not be updated."));
    NavigationTreeSink &tree = ModelTree();
    // Log must be set, so a sample template cannot be moved this way. It still names the old
    // group, whose collection gives the template up.
    Log->Skills().MoveToCollection(Key, destination.Skills());
    if (!Node.isEmpty())
        tree.removeNode(Node);
    ModelUndo::keep(Log, Node);
    Log = &destination;
    // The new node reuses the template's key, which is why the old node is removed first. A
    // template that had no node gets one here.
    tree.addNode(Key, destination.Node, Description, QStringLiteral("13"));
    Node = Key;
    return true;
}

SkillClass &SkillClass::Copy(LogClass &destination) const
{
    Transaction transaction(EntityRow::database());
    SkillClass &copy = destination.Skills().Add(Description, 0);
    // Add has already stored the name and the group, so only the remaining fields are given.
    copy.Edit({.ImprovementDirection = ImprovementDirection,
               .LineColor = LineColor,
               .TeamAvgLineColor = TeamAvgLineColor,
               .PositionAvgLineColor = PositionAvgLineColor,
               .PositionList = m_positionList});
    transaction.commit();
    return copy;
}

void SkillClass::deleteRows(Database &db) const
{
    // Every sheet of the template goes, in whatever book it stands.
    db.execute(QStringLiteral("DELETE FROM History WHERE HistorySheetID IN "
                              "(SELECT SheetID FROM Sheets WHERE SheetSkillID = ?)"),
               {ID});
    // Must follow the History delete, which finds its rows through these Sheets rows; in the other
    // order it would match nothing and leave them behind.
    db.execute(QStringLiteral("DELETE FROM Sheets WHERE SheetSkillID = ?"), {ID});
    EntityRow::remove(db, QStringLiteral("Skills"), QStringLiteral("SkillID"), ID,
                      QStringLiteral("Skills"), Key);
    CountedProgress::step(CountedProgress::Unit::Template);
}

void SkillClass::detach(NavigationTreeSink &tree)
{
    // Sheets are reachable only through the athletes' books, hence the walk over the whole sport.
    // Without a group or sport only the node is removed.
    if (Log && Log->Sport) {
        for (const TeamClass &team : Log->Sport->Teams())
            for (const AthleteClass &athlete : team.Athletes()) {
                for (const BookClass &book : athlete.Books()) {
                    // Keys are gathered first and removed afterwards, so the collection does not
                    // change while it is being looped over.
                    QStringList keys;
                    for (const SheetClass &sheet : book.Sheets())
                        if (sheet.Skill == this)
                            keys.append(sheet.Key);
                    for (const QString &key : keys)
                        book.Sheets().RemoveFromCollection(key);
                }
                // A sport's or program's delete goes through every athlete
                // once for each of its templates.
                CountedProgress::keepPainting();
            }
    }
    if (!Node.isEmpty())
        tree.removeNode(Node);
}
