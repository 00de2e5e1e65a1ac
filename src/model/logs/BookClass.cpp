/*
 * Keeps an athlete's log group assignment in step between its Books row and the object in memory.
 * Edit writes the row before it moves the pointers, while Copy goes through the destination's own
 * collection, which inserts the row and builds the object. Removal is split in two: deleteRows
 * works on the database, detach passes the tree on to the sheets.
 */
#include "model/logs/BookClass.h"

#include "engine/Database.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/Sheets.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/ModelUndo.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"

BookClass::BookClass() : m_sheets(std::make_unique<::Sheets>(*this)) {}

BookClass::~BookClass() = default;

bool BookClass::Edit(LogClass &log, AthleteClass *athlete)
{
    EntityRow::Assignments columns;
    if (athlete)
        columns.emplace_back(QStringLiteral("BookAthleteID"), athlete->ID);
    columns.emplace_back(QStringLiteral("BookLogID"), log.ID);
    EntityRow::update(QStringLiteral("Books"), QStringLiteral("BookID"), ID, columns,
                      QStringLiteral("Book.Edit"));
    // Has to run before the assignments below, while both members still hold the old pointers.
    ModelUndo::keep(Athlete, Log);
    if (athlete)
        Athlete = athlete;
    Log = &log;
    return true;
}

BookClass &BookClass::Copy(AthleteClass &destination) const
{
    SportClass &sport = *destination.Team->Sport;
    Transaction transaction(EntityRow::database());
    // Matched by Description, since another sport has its own LogClass objects.
    LogClass *log = sport.Logs().Find(Log->Description);
    if (!log)
        log = &Log->Copy(sport);
    BookClass &book = destination.Books().Add(*log, 0);
    transaction.commit();
    return book;
}

void BookClass::deleteRows(Database &db) const
{
    // History rows are found through Sheets, so they must go before the sheets do.
    db.execute(QStringLiteral("DELETE FROM History WHERE HistorySheetID IN "
                              "(SELECT SheetID FROM Sheets WHERE SheetBookID = ?)"),
               {ID});
    db.execute(QStringLiteral("DELETE FROM Sheets WHERE SheetBookID = ?"), {ID});
    EntityRow::remove(db, QStringLiteral("Books"), QStringLiteral("BookID"), ID,
                      QStringLiteral("Books"), Key);
}

void BookClass::detach(NavigationTreeSink &tree)
{
    m_sheets->detachAll(tree);
}
