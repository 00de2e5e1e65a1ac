#pragma once

#include <QString>
#include <QStringView>

// The arithmetic that remains of a formula once its names and own functions
// are replaced: decimal numbers ("." as the decimal point, "1.5E+07" exponent
// form), + - * / % (remainder) ^ (power, right-associative) and parentheses,
// and a fixed list of functions, named without regard to letter case:
//   one argument: abs arccos arccotg arcsin arctan cos cosh cotg cotgh deg2rad
//                 rad2deg exp frac ln log (base 10) sgn sin sinh sqrt tan tanh
//                 trunc (toward zero)
//   one or more:  avg sum min max
// Precedence from low to high: + -, then * / %, then signs, then ^ (so -2^2
// is -4 and 2^-1 is 0.5). Nothing else is accepted: there are no variables,
// assignments or user functions.
//
// Errors (NumberedError): a syntax error, an unknown name, a wrong argument
// count, a domain error (square root of a negative number, logarithm of 0)
// and parentheses, signs or powers nested deeper than MaxDepth give FormulaErrors::InvalidArgument;
// division by zero (also remainder by 0, cotangent at 0, 0 raised to a
// negative power) gives FormulaErrors::DivisionByZero; a number beyond the
// double range and a calculation that loses all meaning through an
// overflowing intermediate (infinity minus infinity) give
// RuntimeErrors::Overflow. A result that overflows to an infinity is returned
// as that infinity.
class FormulaParser
{
public:
    static constexpr int MaxDepth = 100;

    static double Parse(QStringView expression);

private:
    explicit FormulaParser(QStringView text) : m_text(text) {}

    double expression();
    double term();
    double signedFactor();
    double power();
    double primary();
    double call(const QString &name);
    double number();

    void skipBlanks();
    bool take(QChar c);
    [[noreturn]] void fail(const QString &what) const;

    QStringView m_text;
    qsizetype m_pos = 0;
    int m_depth = 0;
};
