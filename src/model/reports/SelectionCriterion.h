#pragma once

#include <QString>
#include <QVariantList>

// One selection criterion as a condition on a row of Athletes, made only of a
// column from the fixed field table, an operator from the fixed comparison
// table and bound values: a criterion on a log or ranking template tests the
// athlete's History values or team rank in a template of that name through a
// subquery of its own. Like patterns take "*" as any run of characters and
// match "%", "_" and "\" as typed. Numbers and dates are read before they are
// bound; a value that cannot be read (or a text comparison on a number or a
// date, or a field no athlete has) gives no condition but a refusal that says
// why.
struct SelectionCondition
{
    QString sql;         // empty when refused
    QVariantList params; // the values of the condition's "?", in order
    QString refusal;     // the message for the user when refused
};

// From the field's long display text, the comparison as stored and the value
// as typed (SelectionToDisplay). A comparison outside the table means "Equal to".
SelectionCondition BuildSelectionCriterion(const QString &displayField, const QString &comparison,
                                           const QString &value);
