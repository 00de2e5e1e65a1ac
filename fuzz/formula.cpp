// A ranking formula as typed into the formula editor: checked, then evaluated
// with an athlete's values, and its arithmetic read on its own.
#include "FuzzInput.h"

#include "common/NumberedError.h"
#include "model/rankings/formula/Formula.h"
#include "model/rankings/formula/FormulaCheck.h"
#include "model/rankings/formula/FormulaParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzInput::text(data, size);
    FormulaProblemOf(text);

    Formula formula;
    SetFormulaTestValues(formula);
    formula.setBarLoader([](const QString &, float weight) {
        return weight >= 45 ? QStringLiteral("45 + 2x25") : QString();
    });
    formula.setEquation(text);
    try {
        formula.Evaluate();
        formula.resultText();
    } catch (const NumberedError &) {
    }
    try {
        FormulaParser::Parse(text);
    } catch (const NumberedError &) {
    }
    return 0;
}
