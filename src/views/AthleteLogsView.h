#pragma once

#include "views/ViewGrid.h"

#include <QList>
#include <QString>

class AthleteClass;
class SkillClass;

// The Logs tab of the athlete view: one row per log template of the log
// groups assigned to the athlete (templates for other positions left out),
// with the athlete's results in the chosen view. Flag letters stand before
// the values ("X" ignored, else "R" retest); the Mark and Date cells are light
// red where data is missing or flagged for retest, light yellow where it is
// flagged as ignored, white otherwise. The hidden columns hold the book's and
// the sheet's keys, which the clicks and double-clicks read.
namespace AthleteLogsView {

enum Column
{
    All,
    LogGroup,
    Log,
    Mark,
    Date,
    BookKey,
    SheetKey,
    Spare,
    ColumnCount
};

// The view codes, shared with the team log QuickView's view options.
enum ViewCode
{
    AllEntries = 1,
    MostRecentEntry = 3,
    BestMark = 4,
    WorstMark = 5,
    AverageOfAllEntries = 6
};

struct Option
{
    QString label;
    int code;
};
// The items of the view option list in order, "All Entries" first.
QList<Option> options();

inline constexpr qint64 Missing = 0x8080FF; // light red: missing, retest
inline constexpr qint64 Ignored = 0x80FFFF; // light yellow: ignored (bad test)
inline constexpr qint64 Clear = 0xFFFFFF;   // white

// Whether the athlete's Logs tab lists the log template: it applies to all
// positions, or the athlete has no position, or its list names the
// athlete's position.
bool lists(const AthleteClass &athlete, const SkillClass &skill);

// The grid for the athlete in the view; fontSize is the grid's font size in
// points. An unknown code shows like "All Entries".
ViewGrid build(const AthleteClass &athlete, int viewCode, double fontSize);

// The tip for a cell of the grid (the heading row included): what a click
// and a double-click do there, and for the Mark and Date cells what their
// row's colour and flags tell.
QString toolTip(const ViewGrid &grid, int row, int column);

} // namespace AthleteLogsView
