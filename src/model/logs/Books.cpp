/*
 * Holds one athlete's books and creates them in the database and in memory. Add serves new and
 * already stored books alike, Find looks up the counterpart of a book by its log group's name, and
 * deleteRows clears the athlete's rows in bulk without touching the objects held here.
 */
#include "model/logs/Books.h"
#include "common/NodeKey.h"

#include "model/logs/LogClass.h"
#include "model/organisation/AthleteClass.h"

Books::Books(AthleteClass &athlete)
    : KeyedCollection<BookClass>(QStringLiteral("Books")), m_athlete(athlete)
{}

BookClass &Books::Add(LogClass &log, int id)
{
    // 0 asks for a new row, whose ID then replaces it; another id, say 7, is taken as a stored
    // row's and only the object is built.
    if (id == 0) {
        id = EntityRow::insert(QStringLiteral("Books"),
                               {{QStringLiteral("BookAthleteID"), m_athlete.ID},
                                {QStringLiteral("BookLogID"), log.ID}},
                               name(), log.Description,
                               EntityRow::Parent{QStringLiteral("Athletes"),
                                                 QStringLiteral("AthleteID"), m_athlete.ID,
                                                 m_athlete.FullName()});
    }
    auto book = std::make_unique<BookClass>();
    book->ID = id;
    book->Key = MakeNodeKey(BookClass::Prefix, id);
    book->Log = &log;
    book->Athlete = &m_athlete;
    return AddToCollection(std::move(book));
}

BookClass *Books::Find(const BookClass &target) const
{
    if (!target.Log)
        return nullptr;
    for (BookClass &book : *this)
        if (book.Log && book.Log->Description == target.Log->Description)
            return &book;
    return nullptr;
}

void Books::deleteRows(Database &db) const
{
    // The first two deletes select through Books, so its rows must go last.
    const QString books = QStringLiteral("SELECT BookID FROM Books WHERE BookAthleteID = ?");
    db.execute(QStringLiteral("DELETE FROM History WHERE HistorySheetID IN "
                              "(SELECT SheetID FROM Sheets WHERE SheetBookID IN (%1))")
                   .arg(books),
               {m_athlete.ID});
    db.execute(QStringLiteral("DELETE FROM Sheets WHERE SheetBookID IN (%1)").arg(books),
               {m_athlete.ID});
    db.execute(QStringLiteral("DELETE FROM Books WHERE BookAthleteID = ?"), {m_athlete.ID});
}
