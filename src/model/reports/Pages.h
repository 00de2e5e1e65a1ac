#pragma once

#include "model/organisation/KeyedCollection.h"
#include "model/reports/PageClass.h"

class Recordset;

// The pages of one report template, in the order they were filed; a template
// holds at most MaxPages of them.
class Pages : public KeyedCollection<PageClass>
{
public:
    static constexpr int MaxPages = 20;

    explicit Pages(WorkoutClass &workout);

    // With ID 0 inserts a new row holding the name and template only (callers
    // Edit and EditPage the rest); a template that already has MaxPages pages
    // takes no new one. With a stored ID files the page without writing.
    PageClass &Add(const QString &description, int id);
    // Files the page of a stored Pages row with all its values, without
    // writing; Null numbers read as 0 and Null texts as empty.
    PageClass &AddStored(const Recordset &row);
    // A page whose layout, contents, number and flags are those of the source,
    // as a new row (the whole page or nothing).
    PageClass &AddCopy(const PageClass &source);

private:
    WorkoutClass &m_workout;
};
