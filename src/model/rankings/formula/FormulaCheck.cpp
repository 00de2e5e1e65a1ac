#include "model/rankings/formula/FormulaCheck.h"

#include "common/NumberedError.h"
#include "model/rankings/formula/Formula.h"
#include "model/rankings/formula/FormulaParser.h"

#include <variant>

namespace {

bool isLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isNameChar(QChar c)
{
    return isLetter(c) || (c >= u'0' && c <= u'9');
}

// A text of the given length that the parser reads as a number.
QString placeholder(qsizetype length)
{
    return QStringLiteral("1") + QString(length - 1, u' ');
}

// The formula with every name the evaluator replaces put as something of the
// same length that the parser reads the same way, so that the parser's
// positions are positions in the user's text. Own functions with their
// arguments become a number; their arguments are checked by the evaluation.
std::variant<QString, FormulaProblem> parserShape(const QString &formula)
{
    QString text = formula;
    qsizetype pos = 0;
    while (pos < text.size()) {
        if (!isLetter(text[pos])) {
            ++pos;
            continue;
        }
        qsizetype end = pos + 1;
        while (end < text.size() && isNameChar(text[end]))
            ++end;
        const QString name = text.sliced(pos, end - pos).toLower();
        if (Formula::ValueNames().contains(name)) {
            text.replace(pos, end - pos, placeholder(end - pos));
        } else if (name == u"int") {
            text.replace(pos, end - pos, QStringLiteral("abs"));
        } else if (name == u"mod") {
            text.replace(pos, end - pos, QStringLiteral("%  "));
        } else if (Formula::OwnFunctionNames().contains(name)) {
            if (end >= text.size() || text[end] != u'(')
                return FormulaProblem{
                    QStringLiteral("%1 must be followed directly by its arguments in "
                                   "parentheses at position %2 of the formula.")
                        .arg(text.sliced(pos, end - pos))
                        .arg(end + 1),
                    int(end + 1)};
            const qsizetype close = text.indexOf(u')', end + 1);
            if (close < 0)
                return FormulaProblem{QStringLiteral("The arguments of %1 have no closing \")\".")
                                          .arg(text.sliced(pos, end - pos)),
                                      int(text.size() + 1)};
            end = close + 1;
            text.replace(pos, end - pos, placeholder(end - pos));
        }
        pos = end;
    }
    return text;
}

} // namespace

void SetFormulaTestValues(Formula &formula)
{
    formula.setWeight(185);
    formula.setHeight(71);
    formula.setAge(16.75f);
    for (int row = 1; row <= Formula::RowCount; ++row)
        formula.setRows(row, float(10 * row));
}

std::optional<FormulaProblem> FormulaProblemOf(const QString &text)
{
    const auto shape = parserShape(text);
    if (const auto *problem = std::get_if<FormulaProblem>(&shape))
        return *problem;
    // The placeholders are not the athlete's values: only errors of the
    // formula's form count here, values are judged by the evaluation.
    qsizetype failedAt = -1;
    try {
        FormulaParser::Parse(std::get<QString>(shape), failedAt);
    } catch (const NumberedError &e) {
        if (failedAt >= 0)
            return FormulaProblem{e.description(), int(failedAt + 1)};
    }
    Formula &formula = SharedFormula();
    SetFormulaTestValues(formula);
    formula.setEquation(text);
    try {
        formula.Evaluate();
    } catch (const NumberedError &e) {
        return FormulaProblem{e.description(), 0};
    }
    return std::nullopt;
}
