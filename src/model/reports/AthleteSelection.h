#pragma once

#include <QString>

// One stored selection criterion of a report template: stored field,
// comparison (by its display text), value as typed and link word to the next
// criterion ("And", "Or" or empty), joined by commas without escaping, as
// "AthleteGrade,Greater than,10,". Missing parts read as empty; the empty text
// is no criterion and shows as "All athletes".
struct AthleteSelection
{
    QString field;
    QString comparison;
    QString value;
    QString link;

    static AthleteSelection parse(const QString &stored);
};

// The comparisons in the order the selection dialog offers them.
inline constexpr const char *SelectionComparisons[] = {
    "Equal to",  "Starts with",           "Ends with",
    "Contains",  "Greater than",          "Greater than or equal to",
    "Less than", "Less than or equal to", "Not equal to"};

// A criterion as the selection dialog and the report template's summary show
// it: the field's display text, then comparison, value and link word as stored.
struct SelectionDisplay
{
    QString field;
    QString comparison;
    QString value;
    QString link;
};

SelectionDisplay SelectionToDisplay(const QString &stored, bool longTexts = true);
// The stored field for a field's long display text (as SortDisplayToKey).
QString SelectionDisplayToField(const QString &displayText);
