#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The arithmetic that remains of a formula once its names and own functions
// are replaced: decimal numbers ("." as the decimal point, "1.5E+07" exponent
// form), + - * / % (remainder) ^ (power, right-associative) and parentheses,
// and a fixed list of functions, named without regard to letter case:
//   one argument: abs arccos arccotg arcsin arctan cos cosh cotg cotgh deg2rad
//                 rad2deg exp frac ln log (base 10) sgn sin sinh sqrt tan tanh
//                 trunc (toward zero)
//   one or more:  avg sum min max (avglist and sumlist: avg and sum)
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
    // As Parse; on a syntax error or an unknown name also tells where in the
    // expression it lies (0 for its first character), else gives -1.
    static double Parse(QStringView expression, qsizetype &failedAt);
    // The functions above in lower case, as the parser accepts them.
    static QStringList FunctionNames();

private:
    explicit FormulaParser(QStringView text) : m_text(text) {}

    double whole();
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
    mutable qsizetype m_failedAt = -1;
};
