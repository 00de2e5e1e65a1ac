#pragma once

#include "common/Today.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QtGlobal>

class AthleteClass;
class ComponentClass;
class SheetClass;
struct ComponentRow;

// One ranking row's value for one athlete, and the sort direction that goes
// with it.
struct RowValue
{
    float value = 0;
    qint16 sortDirection = 0;

    // Marks a row without a value for the athlete.
    static constexpr float Missing = 99999.0f;
};

// The value of row rowNumber (1 to 10) of a ranking template for the athlete
// whose sheet is given: a statistic of the sheet's History inside the row's
// time frame, or, for a ranked row, the athlete's place in the team for that
// statistic. Bad tests never count; a row needing a retest inside the time
// frame makes the value missing. A row that draws on something other than a
// log template is worth 0. Reads History with bound parameters only and
// changes nothing; any error (a row number outside 1 to 10, a database error,
// an overflow) is raised to the caller.
RowValue CalculateRowValue(const ComponentClass &component, const SheetClass &sheet, int rowNumber,
                           const QDate &today = Today());
// The same for a row given with all its settings, such as the single source of
// a template in the legacy mode.
RowValue CalculateRowValue(const ComponentClass &component, const ComponentRow &row,
                           const SheetClass &sheet, const QDate &today = Today());

// The values of a row for many sheets of one team's athletes, read with a few
// statements for them all: for each sheet (by ID) what CalculateRowValue gives
// it. A sheet whose value would raise an error is left out, to be computed
// alone, which raises it; any other error is raised to the caller.
QHash<int, RowValue> CalculateTeamRowValues(const ComponentClass &component,
                                            const ComponentRow &row,
                                            const QList<const SheetClass *> &sheets,
                                            const QDate &today = Today());

// The athlete's sheet of a row's log template in a book of the row's log
// group, or none.
SheetClass *RowSheet(const AthleteClass &athlete, const ComponentRow &row);
