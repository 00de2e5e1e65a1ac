/*
 * Keeps a log group's row in Logs, its members and its tree node in step. Edit() writes the
 * changed columns first and takes the values over afterwards. Removal is split in two:
 * deleteRows() works on the database alone, detach() on the objects and the tree.
 */
#include "model/logs/LogClass.h"

#include "common/NavigationTreeSink.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/Logs.h"
#include "model/logs/Skills.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/GroupAssignments.h"
#include "model/organisation/ModelTree.h"
#include "model/organisation/ModelUndo.h"
#include "model/organisation/SportClass.h"

LogClass::LogClass() : m_skills(std::make_unique<::Skills>(*this)) {}

LogClass::~LogClass() = default;

bool LogClass::Edit(const LogChanges &changes)
{
    EntityRow::Assignments columns;
    if (changes.Description)
        EntityRow::addChanged(columns, QStringLiteral("LogDescription"), *changes.Description,
                              Description);
    // A sport that is given must not be null, as its ID is read here. A group without a sport
    // compares as 0.
    if (changes.Sport)
        EntityRow::addChanged(columns, QStringLiteral("LogSportID"), (*changes.Sport)->ID,
                              Sport ? Sport->ID : 0);
    if (changes.Expanded)
        EntityRow::addChanged(columns, QStringLiteral("LogExpanded"), *changes.Expanded, Expanded);
    // Comes before the members change, so an error raised here leaves them as they were.
    EntityRow::update(QStringLiteral("Logs"), QStringLiteral("LogID"), ID, columns,
                      QStringLiteral("Log.Edit"), Description);

    // Has to run while the three members still hold their old values.
    ModelUndo::keep(Description, Sport, Expanded);
    if (changes.Description) {
        Description = *changes.Description;
        if (!Node.isEmpty())
            ModelTree().setText(Node, Description);
    }
    if (changes.Sport)
        Sport = *changes.Sport;
    // An absent value keeps the current one.
    Expanded = changes.Expanded.value_or(Expanded);
    return true;
}

LogClass &LogClass::Copy(SportClass &destination) const
{
    // ID 0 makes Add() insert a new row. The templates are not copied here; Logs::Copy() does
    // that.
    return destination.Logs().Add(Description, 0);
}

void LogClass::deleteRows(Database &db) const
{
    m_skills->deleteRows(db);
    // The athletes' books of the group, with whatever sheets they still hold.
    const QString books = QStringLiteral("SELECT BookID FROM Books WHERE BookLogID = ?");
    // Each statement finds its rows through the table above it, so the order is History, Sheets,
    // Books. With the books gone first, the subselects would find no sheets to delete.
    db.execute(QStringLiteral("DELETE FROM History WHERE HistorySheetID IN "
                              "(SELECT SheetID FROM Sheets WHERE SheetBookID IN (%1))")
                   .arg(books),
               {ID});
    db.execute(QStringLiteral("DELETE FROM Sheets WHERE SheetBookID IN (%1)").arg(books), {ID});
    db.execute(QStringLiteral("DELETE FROM Books WHERE BookLogID = ?"), {ID});
    EntityRow::remove(db, QStringLiteral("Logs"), QStringLiteral("LogID"), ID,
                      QStringLiteral("Logs"), Key);
}

void LogClass::detach(NavigationTreeSink &tree)
{
    GroupAssignments::drop(*this, &AthleteClass::Books, &BookClass::Log, tree);
    m_skills->detachAll(tree);
    // Node is empty when the group was added without a tree node.
    if (!Node.isEmpty())
        tree.removeNode(Node);
}
