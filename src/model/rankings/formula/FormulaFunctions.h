#pragma once

#include <QList>
#include <QString>

// A function of the formula language as the formula editor offers it: the
// name the evaluator accepts (lower case), the button caption, the text a
// click inserts and the tooltip.
struct FormulaFunction
{
    QString name;
    QString caption;
    QString inserts;
    QString tooltip;
};

// Every function name the evaluator accepts, each once: the commonly used
// ones first, then the rest in the evaluator's order. The longer spellings
// "avglist" and "sumlist" are accepted but offered as Avg and Sum.
QList<FormulaFunction> FormulaFunctions();
