/*
 * Builds the list of functions the formula editor offers, from the names the evaluator accepts.
 * FormulaFunctions gathers the parser's names and the evaluator's own, puts the commonly used ones
 * first and turns each name into a FormulaFunction. An entry comes from a table of hand-written
 * texts if the name is there, else its caption, inserted text and tooltip are derived from the
 * name. The tables are function-local statics built on first use and only read afterwards, while
 * the list itself is built anew on each call.
 */
#include "model/rankings/formula/FormulaFunctions.h"

#include "model/rankings/formula/Formula.h"
#include "model/rankings/formula/FormulaParser.h"

#include <QHash>

namespace {

// Joins the parts with two spaces before "Syntax is", the same form functionNamed writes out for
// the derived tooltips, so both kinds read alike.
QString syntax(const char *text, const char *form)
{
    return QString::fromLatin1(text) + QStringLiteral("  Syntax is ") + QString::fromLatin1(form);
}

// Captions, inserted texts and tooltips of the functions that have their own.
const QHash<QString, FormulaFunction> &describedFunctions()
{
    // Filled once by the lambda and then constant, so functionNamed can compare an iterator from
    // one call with the end from another: both belong to the same hash.
    static const QHash<QString, FormulaFunction> described = [] {
        QHash<QString, FormulaFunction> d;
        // The name is both the key and the entry's first field; it must be in lower case, as the
        // accepted names are, or the lookup in functionNamed misses it and derived texts are shown
        // instead.
        const auto add = [&d](const char *name, const char *caption, const char *inserts,
                              const QString &tooltip) {
            d.insert(QLatin1String(name), {QLatin1String(name), QLatin1String(caption),
                                           QLatin1String(inserts), tooltip});
        };
        add("abs", "Abs", "Abs(n)", syntax("Returns the absolute value of a number.", "Abs(n)"));
        add("avg", "Avg", "Avg(n1,n2,n3...nx)",
            syntax("Returns the average of a list of values.", "Avg(n1,n2,n3...nx)"));
        add("exp", "Exp", "Exp", QString());
        add("int", "Int", "Int(n)", syntax("Returns the integer portion of a number.", "Int(n)"));
        add("frac", "Frac", "Frac(n)",
            syntax("Returns the fractional part of a number.", "Frac(n)"));
        // Mod stands between its operands, so its inserted text is no call; the derived form
        // "Mod(n)" would not fit it, which is why it needs an entry here.
        add("mod", "Mod", "n1 Mod n2", syntax("Returns the modulus of a number.", "n1 Mod n2"));
        add("max", "Max", "Max(n1,n2,n3...nx)",
            syntax("Returns the largest value in a list of numbers.", "Max(n1,n2,n3...nx)"));
        add("min", "Min", "Min(n1,n2,n3...nx)",
            syntax("Returns the smallest value in a list of numbers.", "Min(n1,n2,n3...nx)"));
        add("sum", "Sum", "Sum(n1,n2,n3...nx)",
            syntax("Returns the sum of a list of numbers.", "Sum(n1,n2,n3...nx)"));
        add("lookup", "Lookup", "Lookup(source,target1,result1,target2,result2....targetx,resultx)",
            syntax("Searches a list for the largest target that is less than or equal to the "
                   "source and returns the corresponding result.",
                   "Lookup(source,target1,result1....targetx,resultx)"));
        add("match", "Match",
            "Match(source,default,target1,result1,target2,result2....targetx,resultx)",
            syntax("Searches a list for a matching target and returns a corresponding result.",
                   "Match(source,default,target1,result1....targetx,resultx)"));
        add("roundup", "RoundUp", "RoundUp(source,multiple)",
            syntax("Returns a number rounded up to the the nearest multiple.",
                   "RoundUp(source,multiple)"));
        add("rounddown", "RoundDown", "RoundDown(source,multiple)",
            syntax("Returns a number rounded down to the the nearest multiple.",
                   "RoundDown(source,multiple)"));
        add("roundnearest", "RoundNearest", "RoundNearest(source,multiple)",
            syntax("Returns a number rounded to the the nearest multiple.",
                   "RoundNearest(source,multiple)"));
        // barload, concat and trunc have texts here but are not among the leading names, so they
        // are listed later, in the order of the accepted names.
        add("barload", "BarLoad", "BarLoad(weight,bar)",
            syntax("Returns the plates to load on the named bar for a weight, as text.",
                   "BarLoad(weight,bar)"));
        add("concat", "Concat", "Concat(text1,text2...textx)",
            syntax("Returns its arguments joined into one text.", "Concat(text1,text2...textx)"));
        add("trunc", "Trunc", "Trunc(n)",
            syntax("Returns a number with its fractional part dropped.", "Trunc(n)"));
        return d;
    }();
    return described;
}

// The order the editor lists the commonly used functions in.
const QStringList &leadingNames()
{
    // This fixes only the order. A name listed here that the evaluator does not accept is left out
    // by FormulaFunctions, and an accepted name missing here still appears after these.
    static const QStringList names = {
        QStringLiteral("abs"),       QStringLiteral("avg"),         QStringLiteral("exp"),
        QStringLiteral("int"),       QStringLiteral("frac"),        QStringLiteral("mod"),
        QStringLiteral("max"),       QStringLiteral("min"),         QStringLiteral("sum"),
        QStringLiteral("lookup"),    QStringLiteral("match"),       QStringLiteral("roundup"),
        QStringLiteral("rounddown"), QStringLiteral("roundnearest")};
    return names;
}

// What the functions of one argument without a text of their own return.
QString returns(const QString &name)
{
    // Each phrase is put into "Returns ... of a number.", so sqrt gives "Returns the square root
    // of a number.  Syntax is Sqrt(n)".
    static const QHash<QString, QString> phrases = {
        {QStringLiteral("arccos"), QStringLiteral("the arc cosine (in radians)")},
        {QStringLiteral("arccotg"), QStringLiteral("the arc cotangent (in radians)")},
        {QStringLiteral("arcsin"), QStringLiteral("the arc sine (in radians)")},
        {QStringLiteral("arctan"), QStringLiteral("the arc tangent (in radians)")},
        {QStringLiteral("cos"), QStringLiteral("the cosine of an angle in radians")},
        {QStringLiteral("cosh"), QStringLiteral("the hyperbolic cosine")},
        {QStringLiteral("cotg"), QStringLiteral("the cotangent of an angle in radians")},
        {QStringLiteral("cotgh"), QStringLiteral("the hyperbolic cotangent")},
        {QStringLiteral("deg2rad"), QStringLiteral("an angle in degrees in radians")},
        {QStringLiteral("rad2deg"), QStringLiteral("an angle in radians in degrees")},
        {QStringLiteral("ln"), QStringLiteral("the natural logarithm")},
        {QStringLiteral("log"), QStringLiteral("the logarithm to base 10")},
        {QStringLiteral("sgn"), QStringLiteral("the sign (-1, 0 or 1)")},
        {QStringLiteral("sin"), QStringLiteral("the sine of an angle in radians")},
        {QStringLiteral("sinh"), QStringLiteral("the hyperbolic sine")},
        {QStringLiteral("sqrt"), QStringLiteral("the square root")},
        {QStringLiteral("tan"), QStringLiteral("the tangent of an angle in radians")},
        {QStringLiteral("tanh"), QStringLiteral("the hyperbolic tangent")}};
    // A function added to the parser without a phrase still gets a tooltip, with the neutral words
    // "the value".
    return phrases.value(name, QStringLiteral("the value"));
}

// Expects a lower-case name that is not empty, because the derived caption changes its first
// character. For example arctan becomes the caption "Arctan" and inserts "Arctan(n)". The derived
// form assumes one argument, so a function taking several needs an entry in describedFunctions.
FormulaFunction functionNamed(const QString &name)
{
    if (const auto found = describedFunctions().constFind(name);
        found != describedFunctions().cend())
        return *found;
    QString caption = name;
    caption[0] = caption[0].toUpper();
    return {name, caption, caption + QStringLiteral("(n)"),
            QStringLiteral("Returns %1 of a number.  Syntax is %2(n)").arg(returns(name), caption)};
}

} // namespace

QList<FormulaFunction> FormulaFunctions()
{
    QStringList accepted = FormulaParser::FunctionNames() + Formula::OwnFunctionNames();
    // These two are spellings that the evaluator replaces before parsing, so the parser's list
    // does not hold them.
    accepted << QStringLiteral("int") << QStringLiteral("mod");
    accepted.removeAll(QStringLiteral("avglist"));
    accepted.removeAll(QStringLiteral("sumlist"));
    QStringList ordered;
    // The first pass follows the leading order and the second the accepted order; the contains
    // test in the second keeps a name from appearing twice.
    for (const QString &name : leadingNames())
        if (accepted.contains(name))
            ordered.append(name);
    // as_const keeps the loop from detaching the implicitly shared list, which would copy it
    // needlessly.
    for (const QString &name : std::as_const(accepted))
        if (!ordered.contains(name))
            ordered.append(name);
    QList<FormulaFunction> functions;
    for (const QString &name : std::as_const(ordered))
        functions.append(functionNamed(name));
    return functions;
}
