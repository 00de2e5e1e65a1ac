#pragma once

#include "model/logs/SheetClass.h"
#include "model/organisation/KeyedCollection.h"

// The sheets of one book.
class Sheets : public KeyedCollection<SheetClass>
{
public:
    explicit Sheets(BookClass &book);

    // With ID 0 inserts a new row; with a stored ID files the sheet without
    // writing.
    SheetClass &Add(SkillClass &skill, int id);
    // The first sheet whose log template has the same name as the target's.
    SheetClass *Find(const SheetClass &target) const;

private:
    BookClass &m_book;
};
