/*
 * Cuts a stored sort key by position and looks up its field's display text.
 */
#include "model/reports/AthleteSortKey.h"

#include "model/reports/AthleteFields.h"

AthleteSortKey AthleteSortKey::parse(const QString &stored)
{
    // "D-AthleteGrade" gives "D" and "AthleteGrade"; the second character is skipped unread, and a
    // shorter text gives an empty field.
    return {stored.left(1), stored.mid(2)};
}

SortKeyDisplay SortKeyToDisplay(const QString &stored, bool longTexts)
{
    if (stored.isEmpty())
        return {QStringLiteral("none selected"), QStringLiteral("A")};
    const AthleteSortKey key = AthleteSortKey::parse(stored);
    return {AthleteFields::displayText(key.field, longTexts), key.direction};
}

QString SortDisplayToKey(const QString &displayText)
{
    return AthleteFields::fieldFor(displayText);
}
