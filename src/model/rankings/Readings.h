#pragma once

#include "model/organisation/KeyedCollection.h"
#include "model/rankings/ReadingClass.h"

// The readings of one measure. Walking it writes trace lines while the
// program's reading trace is on.
class Readings : public KeyedCollection<ReadingClass>
{
public:
    explicit Readings(MeasureClass &measure);

    // With ID 0 inserts a new row holding the two parent IDs; with a stored ID
    // files the reading without writing. Totals and places start at 0.
    ReadingClass &Add(ComponentClass &component, int id);
    // The first reading whose template has that exact name, or the same name
    // as the target's template.
    ReadingClass *Find(const QString &componentName) const;
    ReadingClass *Find(const ReadingClass &target) const;

    const_iterator begin() const;
    using KeyedCollection<ReadingClass>::end;

private:
    MeasureClass &m_measure;
};
