/*
 * Splits a stored criterion at its commas and pairs the field's display text with the remaining
 * parts unchanged.
 */
#include "model/reports/AthleteSelection.h"

#include "model/reports/AthleteFields.h"

#include <QStringList>

AthleteSelection AthleteSelection::parse(const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char(','));
    // value(i) gives an empty text past the end of the list. A comma inside a value shifts the
    // rest: "1,5" leaves "5" as the link.
    return {parts.value(0), parts.value(1), parts.value(2), parts.value(3)};
}

SelectionDisplay SelectionToDisplay(const QString &stored, bool longTexts)
{
    if (stored.isEmpty())
        return {QStringLiteral("All athletes"), {}, {}, {}};
    const AthleteSelection selection = AthleteSelection::parse(stored);
    return {AthleteFields::displayText(selection.field, longTexts), selection.comparison,
            selection.value, selection.link};
}

QString SelectionDisplayToField(const QString &displayText)
{
    return AthleteFields::fieldFor(displayText);
}
