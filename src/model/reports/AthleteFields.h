#pragma once

#include <QString>

#include <optional>
#include <span>

// The athlete fields that report templates sort and select by. A stored field
// is an Athletes column of the table below, "[" + log template name + " Log]"
// or "(" + ranking template name + " Ranking)"; the dialogs show it by a long
// text and the report template's summary by a short one.
struct AthleteField
{
    // How a selection criterion on the field reads its value.
    enum class Value
    {
        Text,
        Position, // text, compared with the name of the athlete's position
        Number,
        Date,
    };

    QString column;
    QString longText;
    QString shortText;
    Value value;
};

namespace AthleteFields {

// The fixed fields in the order the sort and selection dialogs list them.
std::span<const AthleteField> all();
// The fixed field stored under that column name (exact comparison), or none.
const AthleteField *byColumn(const QString &column);

// The template name of a stored log ("[Bench Log]") or ranking ("(Speed
// Ranking)") field, or none for any other field.
std::optional<QString> logTemplateName(const QString &field);
std::optional<QString> rankingTemplateName(const QString &field);

// A stored field's display text: the table's long or short text; otherwise,
// for a field holding "[" or "(", the field without its first and last
// character; otherwise the empty text.
QString displayText(const QString &field, bool longTexts);

// The stored field for a long display text: the table's column; else a text
// ending in "Log" in square brackets, one ending in "Ranking" in parentheses;
// else the empty text. Short texts are not recognised.
QString fieldFor(const QString &displayText);

} // namespace AthleteFields
