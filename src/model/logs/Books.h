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

private:
    AthleteClass &m_athlete;
};
