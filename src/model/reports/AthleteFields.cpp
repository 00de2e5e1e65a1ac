/*
 * Translates between the stored form of an athlete field and the text shown for it. A static table
 * of fixed columns is consulted first in both directions; what it does not hold is treated as a
 * log or ranking field, recognised by its brackets when stored and by its last word when shown.
 * "Bench Log" and "[Bench Log]" are thus one field in its two forms.
 */
#include "model/reports/AthleteFields.h"

#include <array>

namespace AthleteFields {

namespace {

using V = AthleteField::Value;

const std::array<AthleteField, 17> &table()
{
    // Row order is the order of the dialogs, and an empty short text makes displayText() use the
    // long one. The array size has to follow the row count: too small does not compile, too large
    // leaves blank entries.
    static const std::array<AthleteField, 17> fields{{
        {QStringLiteral("AthleteLastName"), QStringLiteral("Last Name"), {}, V::Text},
        {QStringLiteral("AthleteFirstName"), QStringLiteral("First Name"), {}, V::Text},
        {QStringLiteral("AthletePositionID"), QStringLiteral("Position"), {}, V::Position},
        {QStringLiteral("AthleteIDNumber"), QStringLiteral("ID"), {}, V::Text},
        {QStringLiteral("AthleteGrade"), QStringLiteral("Grade"), {}, V::Number},
        {QStringLiteral("AthleteDOB"), QStringLiteral("Birthdate"), {}, V::Date},
        {QStringLiteral("AthleteHeight"), QStringLiteral("Height"), {}, V::Number},
        {QStringLiteral("AthleteWeight"), QStringLiteral("Weight"), {}, V::Number},
        {QStringLiteral("AthleteAddress1"), QStringLiteral("Address 1"), QStringLiteral("Address1"),
         V::Text},
        {QStringLiteral("AthleteAddress2"), QStringLiteral("Address 2"), QStringLiteral("Address2"),
         V::Text},
        {QStringLiteral("AthleteCity"), QStringLiteral("City"), {}, V::Text},
        {QStringLiteral("AthleteState"), QStringLiteral("State"), {}, V::Text},
        {QStringLiteral("AthleteZip"), QStringLiteral("Zip"), {}, V::Text},
        {QStringLiteral("AthleteHomePhone"), QStringLiteral("Home Phone"), QStringLiteral("Phone"),
         V::Text},
        {QStringLiteral("AthleteEmail"), QStringLiteral("Email"), {}, V::Text},
        {QStringLiteral("AthleteEmergencyContact"), QStringLiteral("Emergency Contact"),
         QStringLiteral("EmergContact"), V::Text},
        {QStringLiteral("AthleteEmergencyPhone"), QStringLiteral("Emergency Phone"),
         QStringLiteral("EmergPhone"), V::Text},
    }};
    return fields;
}

// The name between the opening character and the closing text, when the
// field is written that way.
std::optional<QString> templateName(const QString &field, QChar open, QLatin1StringView close)
{
    // Needs at least the opening character plus the closing text, so the two cannot overlap.
    // "[Bench Log]" has 11 characters and " Log]" 5, so mid(1, 5) gives "Bench"; "[ Log]" passes
    // with an empty name.
    if (field.size() <= close.size() || field.front() != open || !field.endsWith(close))
        return std::nullopt;
    return field.mid(1, field.size() - 1 - close.size());
}

} // namespace

std::span<const AthleteField> all()
{
    // The span views the static array, so it stays valid after the return.
    return table();
}

const AthleteField *byColumn(const QString &column)
{
    for (const AthleteField &field : table())
        if (field.column == column)
            return &field;
    return nullptr;
}

std::optional<QString> logTemplateName(const QString &field)
{
    return templateName(field, QLatin1Char('['), QLatin1StringView(" Log]"));
}

std::optional<QString> rankingTemplateName(const QString &field)
{
    return templateName(field, QLatin1Char('('), QLatin1StringView(" Ranking)"));
}

QString displayText(const QString &field, bool longTexts)
{
    if (const AthleteField *known = byColumn(field))
        return longTexts || known->shortText.isEmpty() ? known->longText : known->shortText;
    if (field.contains(QLatin1Char('[')) || field.contains(QLatin1Char('(')))
        return field.mid(1, field.size() - 2);
    return {};
}

QString fieldFor(const QString &displayText)
{
    for (const AthleteField &field : table())
        if (field.longText == displayText)
            return field.column;
    // The comparison is case-sensitive and asks for no blank before the word, though
    // logTemplateName() does: "Log" becomes "[Log]", which yields no template name.
    if (displayText.endsWith(QLatin1StringView("Log")))
        return QLatin1Char('[') + displayText + QLatin1Char(']');
    if (displayText.endsWith(QLatin1StringView("Ranking")))
        return QLatin1Char('(') + displayText + QLatin1Char(')');
    return {};
}

} // namespace AthleteFields
