#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>

// Computes a scoring formula for one athlete. The caller sets the inputs
// (ten row values, body weight, height, age, the formula text), calls
// Evaluate and reads result and errorcode. Inputs keep their values between
// evaluations.
//
// The formula language: arithmetic as FormulaParser reads it, plus
//  - the names row1 to row10, weight, height, age, schwartz and malone (the
//    body-weight coefficients of Weight), "int" for trunc and "mod" for %;
//  - the functions roundup, rounddown and roundnearest (source, multiple);
//    match(source, default, target1, result1, ...) giving the result of the
//    target equal to the source, else the default (whole numbers);
//    lookup(source, target1, result1, ...) giving the result of the largest
//    target not above the source (ascending targets; below the first target
//    the first result, above the last the last result);
//    barload(weight, bar) giving the plates to load and concat(text, ...)
//    joining its argument texts; a formula naming either gives a text.
// These functions take their arguments up to the first ")", separated by
// commas and used as written, so they do not nest and take no parentheses.
// Names are compared without regard to letter case.
class Formula
{
public:
    // Answers barload: the plates for a weight on the named bar, "" when it
    // cannot be loaded.
    using BarLoader = std::function<QString(const QString &bar, float weight)>;

    static constexpr int RowCount = 10;
    static constexpr int ErrorInfinite = 2;
    static constexpr int MaxArguments = 52;
    static constexpr int MaxTextLength = 32767;

    // Row i from 1 to 10; another index raises NumberedError(SubscriptOutOfRange).
    float Rows(int index) const;
    void setRows(int index, float value);

    float Weight() const { return m_weight; }
    void setWeight(float pounds) { m_weight = pounds; }
    float Height() const { return m_height; }
    void setHeight(float inches) { m_height = inches; }
    // Stored rounded to two decimals.
    float Age() const { return m_age; }
    void setAge(float years);

    // ErrorInfinite when the last evaluation overflowed to an infinity, else 0.
    int errorcode() const { return m_errorcode; }
    void setErrorcode(int code) { m_errorcode = code; }
    // The last outcome: a float, a text (barload, concat), the 16-bit integer 0
    // after a division by zero or an overflow; invalid before the first
    // evaluation.
    const QVariant &result() const { return m_result; }
    void setResult(const QVariant &value) { m_result = value; }
    // The outcome as shown to the user: numbers at 7 significant digits with
    // "." as decimal point.
    QString resultText() const;

    const QString &Equation() const { return m_equation; }
    void setEquation(const QString &text) { m_equation = text; }
    // Whether the equation names the value ("age", say), letter case aside.
    bool reads(QStringView valueName) const;

    // Without a loader every barload gives "<error>".
    void setBarLoader(BarLoader loader) { m_barLoader = std::move(loader); }

    // Evaluates Equation. A division by zero or an overflow anywhere gives the
    // result 0 quietly; any other error (NumberedError with the source
    // "Function Evaluate") leaves result and errorcode as they were: 5 for a
    // formula the evaluator cannot read, 9 for more than 52 arguments of one
    // call, 13 for a match or lookup target or result that is no number.
    void Evaluate();

    // The evaluator's own functions and the names of its inputs, in lower
    // case; "int" and "mod" stand for trunc and %.
    static const QStringList &OwnFunctionNames();
    static const QStringList &ValueNames();

private:
    QString replaceValueNames(const QString &text) const;
    QString replaceOwnFunctions(const QString &text, bool &textResult) const;
    QString ownFunctionValue(const QString &name, const QStringList &arguments) const;

    std::array<float, RowCount> m_rows{};
    float m_weight = 0;
    float m_height = 0;
    float m_age = 0;
    int m_errorcode = 0;
    QVariant m_result;
    QString m_equation;
    BarLoader m_barLoader;
};

// The one Formula the whole program shares, created on first use.
Formula &SharedFormula();
