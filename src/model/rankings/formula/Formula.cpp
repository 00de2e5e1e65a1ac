/*
 * Evaluates a formula by rewriting one working text in passes. Evaluate first puts numbers in
 * place of value names, then replaces the calls of the own functions from left to right by their
 * results, and last hands what remains to FormulaParser, unless barload or concat made the result
 * a text. Inserted values carry marks through these passes, which become parentheses for the
 * parser and disappear where text is taken as written.
 */
#include "model/rankings/formula/Formula.h"

#include "common/Rounding.h"
#include "model/rankings/formula/BodyWeightCoefficients.h"
#include "model/rankings/formula/FormulaErrors.h"
#include "model/rankings/formula/FormulaParser.h"
#include "model/rankings/formula/FormulaText.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

const QString Source = QStringLiteral("Function Evaluate");
const QString ErrorText = QStringLiteral("<error>");

// A value put into the working text stands between these two marks. The
// parser reads it bracketed, so a negative value is one operand (row1^2 with
// row 1 at -3 is 9), while the argument lists of the own functions, which end
// at the first ")", are not cut by it. Texts taken as written drop the marks.
constexpr QChar ValueOpen(0xE000);
constexpr QChar ValueClose(0xE001);

QString valueText(const QString &number)
{
    return ValueOpen + number + ValueClose;
}

template <typename Number> QString valueText(Number value)
{
    return valueText(FormulaNumberText(value));
}

// The text as the parser reads it: each value in parentheses.
QString parserText(QString text)
{
    return text.replace(ValueOpen, u'(').replace(ValueClose, u')');
}

QString writtenText(QString text)
{
    return text.remove(ValueOpen).remove(ValueClose);
}

double parsed(const QString &text)
{
    return FormulaParser::Parse(parserText(text));
}

bool isLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Digits belong to a name once a letter has started it, so row10 is read whole and not as row1
// followed by 0.
bool isNameChar(QChar c)
{
    return isLetter(c) || (c >= u'0' && c <= u'9');
}

// The next name at or after from: [start, end), or nullopt when no letter is left.
std::optional<std::pair<qsizetype, qsizetype>> nextName(const QString &text, qsizetype from)
{
    qsizetype start = from;
    while (start < text.size() && !isLetter(text[start]))
        ++start;
    if (start >= text.size())
        return std::nullopt;
    qsizetype end = start + 1;
    while (end < text.size() && isNameChar(text[end]))
        ++end;
    return std::pair{start, end};
}

// Replaces [start, end) by value and gives the position behind it; a text
// that grows beyond the longest formula is an overflow.
qsizetype replaceRange(QString &text, qsizetype start, qsizetype end, const QString &value)
{
    text.replace(start, end - start, value);
    if (text.size() > Formula::MaxTextLength)
        throw RuntimeErrors::make(RuntimeErrors::Overflow, Source);
    // Scanning goes on behind the inserted text, so a replacement is not searched for names again
    // in the same pass.
    return start + value.size();
}

// The row number of "row1" to "row10", else 0.
int rowNumber(const QString &lowerName)
{
    if (!lowerName.startsWith(u"row"))
        return 0;
    const QString digits = lowerName.mid(3);
    bool ok = false;
    const int n = digits.toInt(&ok);
    // Comparing the number's own text with the digits refuses leading zeros: row01 converts to 1
    // but is not a row name.
    return ok && n >= 1 && n <= Formula::RowCount && QString::number(n) == digits ? n : 0;
}

float toSingle(double value)
{
    // Only a finite value too large for single precision is an overflow. An infinite one passes,
    // so that Evaluate can report it with its own error code.
    if (std::isfinite(value) && std::fabs(value) > double(std::numeric_limits<float>::max()))
        throw RuntimeErrors::make(RuntimeErrors::Overflow, Source);
    return float(value);
}

// An argument that must be numeric text, in single precision.
float asNumber(const QString &argument)
{
    const std::optional<double> value = NumericTextValue(writtenText(argument));
    if (!value)
        throw RuntimeErrors::make(RuntimeErrors::TypeMismatch, Source);
    return toSingle(*value);
}

// An argument that must be numeric text, rounded to a whole 16-bit number
// (halves to even).
qint16 asInt16(const QString &argument)
{
    const std::optional<double> value = NumericTextValue(writtenText(argument));
    if (!value)
        throw RuntimeErrors::make(RuntimeErrors::TypeMismatch, Source);
    // So 2.5 becomes 2 and 3.5 becomes 4.
    const double whole = std::nearbyint(*value);
    if (whole < std::numeric_limits<qint16>::min() || whole > std::numeric_limits<qint16>::max())
        throw RuntimeErrors::make(RuntimeErrors::Overflow, Source);
    return qint16(whole);
}

// The source of match and lookup: numeric text as it stands, else the value
// of the arithmetic it holds.
float sourceValue(const QString &argument)
{
    if (const std::optional<double> value = NumericTextValue(writtenText(argument)))
        return toSingle(*value);
    return toSingle(parsed(argument));
}

// Text a function call is replaced by: numeric text (without commas) as a
// value in the formula's number form, any other text as written.
QString insertedText(const QString &input)
{
    const QString text = writtenText(input);
    if (!text.contains(u','))
        if (const std::optional<double> value = NumericTextValue(text))
            return valueText(*value);
    return text;
}

// The source and the default come first, so a valid list has an even count: match(2,0,1,10,2,20)
// skips target 1 and gives 20. The first equal target wins, and both sides are compared in single
// precision. The default is converted before the search, so a default that is not numeric raises
// an error even when a target would match.
QString matchValue(const QStringList &args)
{
    if (args.size() < 2 || args.size() % 2 != 0)
        throw FormulaErrors::invalid(
            Source, QStringLiteral("match needs a source, a default and pairs of a target and "
                                   "its result."));
    const float source = sourceValue(args[0]);
    const qint16 byDefault = asInt16(args[1]);
    for (qsizetype i = 2; i < args.size(); i += 2)
        if (asNumber(args[i]) == source)
            return valueText(QString::number(asInt16(args[i + 1])));
    return valueText(QString::number(byDefault));
}

// The targets must rise, because the search stops at the first one above the source and takes the
// result of the pair before it: lookup(25,10,1,20,2,30,3) stops at 30 and gives 2. A source below
// the first target takes the first result, here 1 for a source of 5, and one above the last target
// takes the last result.
QString lookupValue(const QStringList &args)
{
    if (args.size() < 3 || args.size() % 2 == 0)
        throw FormulaErrors::invalid(
            Source, QStringLiteral("lookup needs a source and pairs of a target and its result."));
    const float source = sourceValue(args[0]);
    for (qsizetype i = 1; i < args.size(); i += 2) {
        const float target = asNumber(args[i]);
        if (target == source)
            return valueText(asNumber(args[i + 1]));
        if (target > source)
            return valueText(asNumber(args[i == 1 ? i + 1 : i - 1]));
    }
    return valueText(asNumber(args.last()));
}

} // namespace

float Formula::Rows(int index) const
{
    if (index < 1 || index > RowCount)
        throw RuntimeErrors::make(RuntimeErrors::SubscriptOutOfRange,
                                  QStringLiteral("Formula.Rows"));
    return m_rows[index - 1];
}

void Formula::setRows(int index, float value)
{
    if (index < 1 || index > RowCount)
        throw RuntimeErrors::make(RuntimeErrors::SubscriptOutOfRange,
                                  QStringLiteral("Formula.Rows"));
    m_rows[index - 1] = value;
}

void Formula::setAge(float years)
{
    // Two decimals are kept, so 17.456 becomes 17.46.
    m_age = float(std::nearbyint(double(years) * 100) / 100);
}

QString Formula::resultText() const
{
    // Only a finite single-precision result takes the formula's number form; texts, infinite
    // values and the whole-number 0 stored after a caught error use the variant's own text.
    if (m_result.typeId() == QMetaType::Float && std::isfinite(m_result.toFloat()))
        return FormulaNumberText(m_result.toFloat());
    return m_result.toString();
}

void Formula::Evaluate()
{
    try {
        if (m_equation.size() > MaxTextLength)
            throw RuntimeErrors::make(RuntimeErrors::Overflow, Source);
        // A mark already in the equation could not be told from an inserted one and would turn
        // into a parenthesis or vanish, so it is refused before any value is put in.
        if (m_equation.contains(ValueOpen) || m_equation.contains(ValueClose))
            throw FormulaErrors::invalid(
                Source, QStringLiteral("The formula holds a character it cannot use."));
        bool textResult = false;
        // Value names go first, so that the own functions find numbers in their arguments.
        const QString text = replaceOwnFunctions(replaceValueNames(m_equation), textResult);
        // The parser is skipped for a text result, so whatever stands around the call stays in it
        // uncalculated.
        if (textResult) {
            m_result = writtenText(text);
            m_errorcode = 0;
            return;
        }
        const float value = toSingle(parsed(text));
        m_result = value;
        // An infinite value is still kept as the result; the code tells the caller about it.
        m_errorcode = std::isinf(value) ? ErrorInfinite : 0;
    } catch (const NumberedError &e) {
        // These two errors count as a plain result of 0 without an error code. That includes a
        // formula that is too long, or grows too long while values are put in.
        if (e.number() == RuntimeErrors::Overflow || e.number() == FormulaErrors::DivisionByZero) {
            m_result = QVariant::fromValue<qint16>(0);
            m_errorcode = 0;
            return;
        }
        // Other errors go to the caller under this function's source, and the result and error
        // code keep what they held before the call.
        throw NumberedError(e.number(), Source, e.description());
    }
}

// Whole names of the equation as entered are compared, so row1 is not found in row10. A formula
// using schwartz or malone draws on the weight but answers only to the name it holds, so a caller
// interested in the weight has to ask for those too.
bool Formula::reads(QStringView valueName) const
{
    qsizetype pos = 0;
    while (const auto name = nextName(m_equation, pos)) {
        const auto [start, end] = *name;
        if (QStringView(m_equation)
                .sliced(start, end - start)
                .compare(valueName, Qt::CaseInsensitive) == 0)
            return true;
        pos = end;
    }
    return false;
}

QString Formula::replaceValueNames(const QString &input) const
{
    QString text = input;
    qsizetype pos = 0;
    while (const auto name = nextName(text, pos)) {
        const auto [start, end] = *name;
        const QString lower = text.sliced(start, end - start).toLower();
        std::optional<QString> value;
        // Zero means the name is no row, and the test moves on to the other names.
        if (const int row = rowNumber(lower))
            value = valueText(m_rows[row - 1]);
        else if (lower == u"weight")
            value = valueText(m_weight);
        else if (lower == u"height")
            value = valueText(m_height);
        else if (lower == u"age")
            value = valueText(m_age);
        else if (lower == u"schwartz")
            value = valueText(SchwartzCoefficient(m_weight));
        else if (lower == u"malone")
            value = valueText(MaloneCoefficient(m_weight));
        else if (lower == u"int")
            value = QStringLiteral("trunc");
        else if (lower == u"mod")
            value = QStringLiteral("%");
        // A name not known here stays in the text for the own functions or the parser to deal
        // with.
        pos = value ? replaceRange(text, start, end, *value) : end;
    }
    return text;
}

QString Formula::replaceOwnFunctions(const QString &input, bool &textResult) const
{
    const QStringList &ownFunctions = OwnFunctionNames();
    QString text = input;
    qsizetype pos = 0;
    while (const auto found = nextName(text, pos)) {
        const auto [start, end] = *found;
        const QString name = text.sliced(start, end - start).toLower();
        if (!ownFunctions.contains(name)) {
            pos = end;
            continue;
        }
        // The flag is set before the call is worked out and is not cleared again, so one barload
        // or concat anywhere makes the whole formula a text.
        if (name == u"barload" || name == u"concat")
            textResult = true;
        // Even a space between the name and its "(" is refused.
        if (end >= text.size() || text[end] != u'(')
            throw FormulaErrors::invalid(
                Source, QStringLiteral("%1 must be followed directly by its arguments in "
                                       "parentheses.")
                            .arg(name));
        // The first ")" ends the call, so an argument cannot hold parentheses or another call;
        // inserted values are bracketed by marks instead.
        const qsizetype close = text.indexOf(u')', end + 1);
        if (close < 0)
            throw FormulaErrors::invalid(
                Source, QStringLiteral("The arguments of %1 have no closing \")\".").arg(name));
        const QStringList arguments = text.sliced(end + 1, close - end - 1).split(u',');
        if (arguments.size() > MaxArguments)
            throw RuntimeErrors::make(RuntimeErrors::SubscriptOutOfRange, Source);
        pos = replaceRange(text, start, close + 1, ownFunctionValue(name, arguments));
    }
    return text;
}

QString Formula::ownFunctionValue(const QString &name, const QStringList &args) const
{
    // The name comes from the own function list, so this prefix stands for roundup, rounddown and
    // roundnearest alone.
    if (name.startsWith(u"round")) {
        // A wrong number of arguments gives 0 here and the error text for barload and concat,
        // while match and lookup raise an error.
        if (args.size() != 2)
            return QStringLiteral("0");
        const double source = parsed(args[0]);
        const double multiple = parsed(args[1]);
        double value = 0;
        if (name == u"roundup")
            value = RoundUpToMultiple(source, multiple);
        else if (name == u"rounddown")
            value = RoundUpToMultiple(source, -multiple);
        else
            value = RoundToNearestMultiple(source, multiple);
        return valueText(value);
    }
    if (name == u"barload") {
        if (args.size() != 2)
            return ErrorText;
        // The weight is calculated, but the other argument reaches the loader as written. Having
        // no loader set and getting an empty answer from it both give the error text.
        const float weight = toSingle(parsed(args[0]));
        const QString plates = m_barLoader ? m_barLoader(writtenText(args[1]), weight) : QString();
        return plates.isEmpty() ? ErrorText : insertedText(plates);
    }
    // The arguments are joined uncalculated and without a separator: concat(1+1,kg) gives 1+1kg.
    if (name == u"concat")
        return args.size() < 2 ? ErrorText : insertedText(args.join(QString()));
    if (name == u"match")
        return matchValue(args);
    // Whatever name is left counts as lookup, so a function added to OwnFunctionNames needs its
    // own branch above.
    return lookupValue(args);
}

// The names must be in lower case, since replaceOwnFunctions lowers a name before searching for it
// here.
const QStringList &Formula::OwnFunctionNames()
{
    static const QStringList names = {QStringLiteral("roundup"),      QStringLiteral("rounddown"),
                                      QStringLiteral("roundnearest"), QStringLiteral("barload"),
                                      QStringLiteral("concat"),       QStringLiteral("match"),
                                      QStringLiteral("lookup")};
    return names;
}

// These must match the names replaceValueNames fills with values. The words int and mod are
// replaced there too but stand for operations, so they are not listed.
const QStringList &Formula::ValueNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (int row = 1; row <= RowCount; ++row)
            list.append(QStringLiteral("row%1").arg(row));
        list << QStringLiteral("weight") << QStringLiteral("height") << QStringLiteral("age")
             << QStringLiteral("schwartz") << QStringLiteral("malone");
        return list;
    }();
    return names;
}

// All callers get the same object, so the equation, rows and other values set by one remain until
// another sets them.
Formula &SharedFormula()
{
    static Formula formula;
    return formula;
}
