#pragma once

#include "common/NumberedError.h"

// Numbers of the formula side's errors beyond the shared runtime ones
// (RuntimeErrors::Overflow, SubscriptOutOfRange, TypeMismatch).
namespace FormulaErrors {
// A formula the evaluator cannot read: a syntax error, an unknown name, a
// function given the wrong arguments, a value outside a function's domain.
inline constexpr int InvalidArgument = 5;
inline constexpr int DivisionByZero = 11;

inline NumberedError invalid(const QString &source, const QString &text)
{
    return NumberedError(InvalidArgument, source, text);
}

inline NumberedError divisionByZero(const QString &source)
{
    return NumberedError(DivisionByZero, source, QStringLiteral("Division by zero"));
}
} // namespace FormulaErrors
