#pragma once

#include <QString>

#include <optional>

class Formula;

// Why the evaluator refuses a formula: its message and, where it can tell,
// the position in the formula as the user wrote it (1 for the first
// character; 0 when it cannot tell).
struct FormulaProblem
{
    QString message;
    int position = 0;
};

// Gives the evaluator the test athlete: weight 185, height 71 inches, age
// 16.75 and row i holding 10 times i.
void SetFormulaTestValues(Formula &formula);

// Checks a formula as the ranking calculation would read it and evaluates it
// once with the test values in the shared evaluator, which keeps them. Names
// the evaluator does not know and misplaced signs are reported at their place
// in the text; a division by zero or an overflow passes, as it does in the
// calculation.
std::optional<FormulaProblem> FormulaProblemOf(const QString &text);
