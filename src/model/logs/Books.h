#pragma once

#include "model/logs/BookClass.h"
#include "model/organisation/KeyedCollection.h"

// The books of one athlete.
class Books : public KeyedCollection<BookClass>
{
public:
    explicit Books(AthleteClass &athlete);

    // With ID 0 inserts a new row; with a stored ID files the book without
    // writing. Duplicates are not refused.
    BookClass &Add(LogClass &log, int id);
    // The first book whose log group has the same name as the target's.
    BookClass *Find(const BookClass &target) const;

    // Deletes the athlete's book rows, with their sheets and History, as one
    // set: removing a sport deletes the books of its log groups before it
    // reaches the athletes.
    void deleteRows(Database &db) const override;

private:
    AthleteClass &m_athlete;
};
