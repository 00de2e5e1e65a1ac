/*
 * Moves, edits, copies and deletes a sheet, in the database and in memory. Move and Edit write the
 * Sheets row first and change the object only afterwards, so a write that throws leaves the object
 * as it was. Copy instead builds a new sheet in the destination book, with its template and
 * History under one transaction.
 */
#include "model/logs/SheetClass.h"

#include "common/NumberedError.h"
#include "engine/Database.h"
#include "model/logs/BookClass.h"
#include "model/logs/LogClass.h"
#include "model/logs/Sheets.h"
#include "model/logs/SkillClass.h"
#include "model/logs/Skills.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/ModelUndo.h"

bool SheetClass::Move(BookClass &destinationBook, SkillClass &destinationSkill)
{
    // The row first: a move that cannot be stored leaves the sheet where it was.
    if (EntityRow::database().execute(
            QStringLiteral("UPDATE Sheets SET SheetBookID = ?, SheetSkillID = ? WHERE SheetID = ?"),
            {destinationBook.ID, destinationSkill.ID, ID}) == 0)
        throw NumberedError(4003, QStringLiteral("Sheet.Move"),
                            QStringLiteral("Database could not be updated."));
    // Book must still be the old owner here, since the sheet is taken out of that book's
    // collection. ModelUndo::keep likewise comes before the assignments, while both pointers hold
    // their old values.
    Book->Sheets().MoveToCollection(Key, destinationBook.Sheets());
    ModelUndo::keep(Book, Skill);
    Book = &destinationBook;
    Skill = &destinationSkill;
    return true;
}

// A null argument leaves that link alone, in the row and in memory.
bool SheetClass::Edit(SkillClass *skill, BookClass *book)
{
    EntityRow::Assignments columns;
    if (skill)
        columns.emplace_back(QStringLiteral("SheetSkillID"), skill->ID);
    if (book)
        columns.emplace_back(QStringLiteral("SheetBookID"), book->ID);
    EntityRow::update(QStringLiteral("Sheets"), QStringLiteral("SheetID"), ID, columns,
                      QStringLiteral("Sheet.Edit"));
    ModelUndo::keep(Skill, Book);
    if (skill)
        Skill = skill;
    if (book)
        Book = book;
    return true;
}

SheetClass &SheetClass::Copy(BookClass &destinationBook, bool copyLogData) const
{
    if (!Skill)
        throw NumberedError(91, QStringLiteral("Sheet.Copy"),
                            QStringLiteral("The sheet %1 has no log template.").arg(Key));
    // The destination book must belong to a log group, as the pointer is followed without a test.
    LogClass &log = *destinationBook.Log;
    Transaction transaction(EntityRow::database());
    // Templates are matched by name because the destination group has its own: a sheet for
    // "Sprint" joins that group's "Sprint", and only when there is none is the template copied.
    SkillClass *skill = log.Skills().Find(Skill->Description);
    if (!skill)
        skill = &Skill->Copy(log);
    SheetClass &copy = destinationBook.Sheets().Add(*skill, 0);
    if (copyLogData)
        copy.CopyHistory(ID);
    transaction.commit();
    return copy;
}

// Deletes the Sheets row first and its History second. It opens no transaction of its own, so the
// two deletes form one unit only inside the caller's.
void SheetClass::deleteRows(Database &db) const
{
    EntityRow::remove(db, QStringLiteral("Sheets"), QStringLiteral("SheetID"), ID,
                      QStringLiteral("Sheets"), Key);
    db.execute(QStringLiteral("DELETE FROM History WHERE HistorySheetID = ?"), {ID});
}

void SheetClass::detach(NavigationTreeSink &) {}
