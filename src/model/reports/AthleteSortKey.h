#pragma once

#include <QString>

// One stored sort key of a report template: a direction letter, "-" and a
// stored field (AthleteFields.h), as "D-AthleteGrade" or "A-[Bench Log]".
// "D" sorts descending, any other letter ascending; the empty text is no key.
struct AthleteSortKey
{
    QString direction; // the key's first character as stored
    QString field;     // the key without its first two characters

    static AthleteSortKey parse(const QString &stored);
    bool isEmpty() const { return field.isEmpty() && direction.isEmpty(); }
    bool descending() const { return direction == QLatin1String("D"); }
};

// What the sort dialog and the report template's summary show of a key: its
// field's display text and its direction letter; the empty key shows as
// "none selected", ascending.
struct SortKeyDisplay
{
    QString text;
    QString direction;
};

SortKeyDisplay SortKeyToDisplay(const QString &stored, bool longTexts = true);
// The stored field (without direction and hyphen) for a long display text.
QString SortDisplayToKey(const QString &displayText);
