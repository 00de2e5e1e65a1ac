/*
 * Evaluates an arithmetic expression by recursive descent, computing values while it reads,
 * without building a tree. Control runs from whole through expression, term, signedFactor and
 * power to primary, each level binding tighter than the one before; parentheses and function
 * arguments lead back to expression. All levels share the read position m_pos and the nesting
 * count m_depth of one parser object, which lives for a single Parse. Errors leave as
 * NumberedError, and those raised through fail also record where reading stopped. Infinities
 * travel on as values, while a NaN is turned into an overflow error.
 */
#include "model/rankings/formula/FormulaParser.h"

#include "model/rankings/formula/FormulaErrors.h"

#include <QList>

#include <cmath>
#include <numbers>

namespace {

const QString Source = QStringLiteral("FormulaParser");

// A NaN can only come from an overflowed intermediate (infinity minus
// infinity, infinity times 0): domains are checked before each function.
double checked(double value)
{
    // Only NaN is refused. An infinity passes, since it may be the final result or still lead to a
    // finite one, as in 1 / infinity.
    if (std::isnan(value))
        throw RuntimeErrors::make(RuntimeErrors::Overflow, Source);
    return value;
}

double divide(double a, double b)
{
    // Tested before dividing, because floating-point division would quietly give an infinity or
    // NaN. Negative zero compares equal to 0 and is caught too.
    if (b == 0)
        throw FormulaErrors::divisionByZero(Source);
    return checked(a / b);
}

NumberedError unknownName(const QString &name)
{
    return FormulaErrors::invalid(Source,
                                  QStringLiteral("Unknown name \"%1\" in the formula.").arg(name));
}

bool isNameStart(QChar c)
{
    // Only ASCII letters count, so an accented letter is reported as an unexpected character and
    // not as part of a name.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || (c >= u'0' && c <= u'9');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Counts the nesting of the recursive descent and refuses to go deeper than
// FormulaParser::MaxDepth, so that no formula can exhaust the stack.
class DepthGuard
{
public:
    explicit DepthGuard(int &depth) : m_depth(depth)
    {
        // When this throws, the destructor does not run and the count stays raised; the exception
        // also ends the parser that owns it, so nothing reads it again.
        if (++m_depth > FormulaParser::MaxDepth)
            throw FormulaErrors::invalid(Source,
                                         QStringLiteral("The formula is nested too deeply."));
    }
    ~DepthGuard() { --m_depth; }
    // A copy would lower the shared count a second time.
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;

private:
    int &m_depth;
};

// Expects a lower-case name from oneArgumentFunctions. Domains are tested before the library call,
// so a bad value gives InvalidArgument and not the overflow that checked would make of a NaN.
double oneArgument(const QString &name, double x)
{
    const auto domain = [&](bool ok) {
        if (!ok)
            throw FormulaErrors::invalid(Source,
                                         QStringLiteral("The value %1 is outside the domain of %2.")
                                             .arg(QString::number(x, 'g', 15), name));
    };
    if (name == u"abs")
        return std::fabs(x);
    if (name == u"arccos") {
        domain(x >= -1 && x <= 1);
        return std::acos(x);
    }
    // Subtracting from pi/2 keeps the result between 0 and pi without a jump at 0: arccotg(0) is
    // pi/2 and arccotg(-1) is 3*pi/4.
    if (name == u"arccotg")
        return std::numbers::pi / 2 - std::atan(x);
    if (name == u"arcsin") {
        domain(x >= -1 && x <= 1);
        return std::asin(x);
    }
    if (name == u"arctan")
        return std::atan(x);
    // The cosine of an infinity is NaN, hence the check here and at sin and tan; cosh and sinh of
    // an infinity are infinities and need none.
    if (name == u"cos")
        return checked(std::cos(x));
    if (name == u"cosh")
        return std::cosh(x);
    if (name == u"cotg")
        return divide(std::cos(x), checked(std::sin(x)));
    if (name == u"cotgh")
        return divide(std::cosh(x), std::sinh(x));
    if (name == u"deg2rad")
        return x * std::numbers::pi / 180;
    if (name == u"rad2deg")
        return x * 180 / std::numbers::pi;
    if (name == u"exp")
        return std::exp(x);
    // Keeps the sign of the argument: frac(-2.5) is -0.5. An infinite argument gives infinity
    // minus infinity and so an overflow error.
    if (name == u"frac")
        return checked(x - std::trunc(x));
    if (name == u"ln") {
        domain(x > 0);
        return std::log(x);
    }
    if (name == u"log") {
        domain(x > 0);
        return std::log10(x);
    }
    if (name == u"sgn")
        return x > 0 ? 1 : (x < 0 ? -1 : 0);
    if (name == u"sin")
        return checked(std::sin(x));
    if (name == u"sinh")
        return std::sinh(x);
    if (name == u"sqrt") {
        domain(x >= 0);
        return std::sqrt(x);
    }
    if (name == u"tan")
        return checked(std::tan(x));
    if (name == u"tanh")
        return std::tanh(x);
    if (name == u"trunc")
        return std::trunc(x);
    // Reached only if a name stands in oneArgumentFunctions without a branch above, so the two
    // must be extended together.
    throw unknownName(name);
}

const QStringList &oneArgumentFunctions()
{
    static const QStringList names = {
        QStringLiteral("abs"),     QStringLiteral("arccos"),  QStringLiteral("arccotg"),
        QStringLiteral("arcsin"),  QStringLiteral("arctan"),  QStringLiteral("cos"),
        QStringLiteral("cosh"),    QStringLiteral("cotg"),    QStringLiteral("cotgh"),
        QStringLiteral("deg2rad"), QStringLiteral("rad2deg"), QStringLiteral("exp"),
        QStringLiteral("frac"),    QStringLiteral("ln"),      QStringLiteral("log"),
        QStringLiteral("sgn"),     QStringLiteral("sin"),     QStringLiteral("sinh"),
        QStringLiteral("sqrt"),    QStringLiteral("tan"),     QStringLiteral("tanh"),
        QStringLiteral("trunc")};
    return names;
}

// "avglist" and "sumlist" are the longer spellings of avg and sum.
const QStringList &listFunctions()
{
    static const QStringList names = {QStringLiteral("avg"), QStringLiteral("avglist"),
                                      QStringLiteral("sum"), QStringLiteral("sumlist"),
                                      QStringLiteral("min"), QStringLiteral("max")};
    return names;
}

bool isOneArgumentFunction(const QString &name)
{
    return oneArgumentFunctions().contains(name);
}

bool isListFunction(const QString &name)
{
    return listFunctions().contains(name);
}

// Needs at least one value, which call ensures by reading an argument before it looks for a comma.
// Every name other than min and max adds up; the avg spellings then divide by the count, so
// avg(1,2,6) is 9 / 3 = 3.
double listFunction(const QString &name, const QList<double> &values)
{
    double acc = values.first();
    for (qsizetype i = 1; i < values.size(); ++i) {
        const double v = values[i];
        if (name == u"min")
            acc = std::min(acc, v);
        else if (name == u"max")
            acc = std::max(acc, v);
        else
            acc = checked(acc + v);
    }
    return name.startsWith(u"avg") ? acc / double(values.size()) : acc;
}

} // namespace

QStringList FormulaParser::FunctionNames()
{
    return oneArgumentFunctions() + listFunctions();
}

double FormulaParser::Parse(QStringView expression)
{
    qsizetype failedAt = 0;
    return Parse(expression, failedAt);
}

// failedAt is written only when an error is thrown; after a success it keeps the caller's value.
// The expression is viewed, not copied, so its text must outlive the call.
double FormulaParser::Parse(QStringView expression, qsizetype &failedAt)
{
    FormulaParser parser(expression);
    try {
        return parser.whole();
    } catch (const NumberedError &) {
        failedAt = parser.m_failedAt;
        throw;
    }
}

double FormulaParser::whole()
{
    skipBlanks();
    if (m_pos >= m_text.size())
        throw FormulaErrors::invalid(Source, QStringLiteral("The formula is empty."));
    const double value = expression();
    skipBlanks();
    // A complete expression may end before the text does: in "2 3" the value 2 is read and the 3
    // is reported at position 3.
    if (m_pos < m_text.size())
        fail(QStringLiteral("Unexpected \"%1\"").arg(m_text[m_pos]));
    return value;
}

double FormulaParser::expression()
{
    // The loop makes equal operators group from the left: 10-4-3 is 6-3 = 3. Recursing on the
    // right side would give 9.
    double value = term();
    for (;;) {
        if (take(u'+'))
            value = checked(value + term());
        else if (take(u'-'))
            value = checked(value - term());
        else
            return value;
    }
}

double FormulaParser::term()
{
    double value = signedFactor();
    for (;;) {
        if (take(u'*'))
            value = checked(value * signedFactor());
        else if (take(u'/'))
            value = divide(value, signedFactor());
        else if (take(u'%')) {
            const double divisor = signedFactor();
            // fmod by 0 gives NaN, which checked would report as an overflow, so the zero is
            // caught first. The remainder takes the sign of the dividend: -7 % 3 is -1 and 7 % -3
            // is 1.
            if (divisor == 0)
                throw FormulaErrors::divisionByZero(Source);
            value = checked(std::fmod(value, divisor));
        } else
            return value;
    }
}

double FormulaParser::signedFactor()
{
    // Parentheses, function arguments, repeated signs and exponents all nest through this method,
    // so one guard here bounds the whole recursion. A plain number uses one level, so 99
    // parentheses around it pass and 100 do not.
    DepthGuard guard(m_depth);
    // The sign applies to the whole power that follows: -2^2 negates 4.
    if (take(u'-'))
        return -signedFactor();
    if (take(u'+'))
        return signedFactor();
    return power();
}

double FormulaParser::power()
{
    const double base = primary();
    if (!take(u'^'))
        return base;
    // Reading the exponent through signedFactor allows 2^-1 and groups from the right: 2^3^2 is
    // 2^9 = 512.
    const double exponent = signedFactor();
    // pow would return an infinity for 0^-1 and NaN for a fractional power of a negative number;
    // testing first gives each its own error.
    if (base == 0 && exponent < 0)
        throw FormulaErrors::divisionByZero(Source);
    if (base < 0 && std::isfinite(exponent) && exponent != std::trunc(exponent))
        throw FormulaErrors::invalid(
            Source, QStringLiteral("A negative number cannot be raised to a fractional power."));
    return checked(std::pow(base, exponent));
}

double FormulaParser::primary()
{
    skipBlanks();
    if (m_pos >= m_text.size())
        fail(QStringLiteral("The formula ends too early"));
    const QChar c = m_text[m_pos];
    if (c == u'(') {
        ++m_pos;
        const double value = expression();
        if (!take(u')'))
            fail(QStringLiteral("A \")\" is missing"));
        return value;
    }
    if (isDigit(c) || c == u'.')
        return number();
    if (isNameStart(c)) {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && isNameChar(m_text[m_pos]))
            ++m_pos;
        const QString name = m_text.sliced(start, m_pos - start).toString();
        // The name is tested here and not in call, so that m_pos can go back to its first
        // character and fail points there: "2+foo(1)" reports position 3.
        if (!isOneArgumentFunction(name.toLower()) && !isListFunction(name.toLower())) {
            m_pos = start;
            fail(QStringLiteral("Unknown name \"%1\"").arg(name));
        }
        return call(name.toLower());
    }
    fail(QStringLiteral("Unexpected \"%1\"").arg(c));
}

double FormulaParser::call(const QString &name)
{
    if (!take(u'('))
        fail(QStringLiteral("The function %1 needs its arguments in parentheses").arg(name));
    QList<double> values;
    // Reading an argument first means "sum()" fails in primary at the ")".
    do
        values.append(expression());
    while (take(u','));
    if (!take(u')'))
        fail(QStringLiteral("A \")\" is missing after the arguments of %1").arg(name));
    if (isListFunction(name))
        return listFunction(name, values);
    // Thrown without fail, so it carries no position and Parse gives -1 for failedAt.
    if (values.size() != 1)
        throw FormulaErrors::invalid(
            Source, QStringLiteral("The function %1 takes one argument.").arg(name));
    return oneArgument(name, values.first());
}

double FormulaParser::number()
{
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && isDigit(m_text[m_pos]))
        ++m_pos;
    if (m_pos < m_text.size() && m_text[m_pos] == u'.') {
        ++m_pos;
        while (m_pos < m_text.size() && isDigit(m_text[m_pos]))
            ++m_pos;
    }
    if (m_pos - start == 1 && m_text[start] == u'.')
        fail(QStringLiteral("Unexpected \".\""));
    // The exponent is taken only if a digit follows, using a separate position until then. In "2e"
    // the number is 2 and the "e" is left to be reported as unexpected.
    if (m_pos < m_text.size() && (m_text[m_pos] == u'e' || m_text[m_pos] == u'E')) {
        qsizetype p = m_pos + 1;
        if (p < m_text.size() && (m_text[p] == u'+' || m_text[p] == u'-'))
            ++p;
        if (p < m_text.size() && isDigit(m_text[p])) {
            while (p < m_text.size() && isDigit(m_text[p]))
                ++p;
            m_pos = p;
        }
    }
    bool ok = false;
    const double value = m_text.sliced(start, m_pos - start).toDouble(&ok);
    // A literal beyond the double range, such as 1E400, ends here.
    if (!ok || !std::isfinite(value))
        throw RuntimeErrors::make(RuntimeErrors::Overflow, Source);
    return value;
}

void FormulaParser::skipBlanks()
{
    while (m_pos < m_text.size() && m_text[m_pos].isSpace())
        ++m_pos;
}

// Skips blanks even when it returns false, so a following fail points at the next real character.
bool FormulaParser::take(QChar c)
{
    skipBlanks();
    if (m_pos < m_text.size() && m_text[m_pos] == c) {
        ++m_pos;
        return true;
    }
    return false;
}

void FormulaParser::fail(const QString &what) const
{
    // Stored counting from 0 for Parse, while the message counts from 1. The member is mutable
    // because this method is const.
    m_failedAt = m_pos;
    throw FormulaErrors::invalid(
        Source, QStringLiteral("%1 at position %2 of the formula.").arg(what).arg(m_pos + 1));
}
