#include "model/reports/GridFormulas.h"

#include "common/NumberedError.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/BarLoading.h"
#include "model/rankings/formula/Formula.h"
#include "model/reports/CellReferences.h"
#include "model/reports/GridContents.h"

#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace {

using CellKey = std::pair<int, int>;

const QString ErrorText = QStringLiteral("<error>");
const QString MissingText = QStringLiteral("?");

bool isDataCell(const GridContents &grid, const CellKey &key)
{
    return key.first >= 1 && key.first < grid.rows && key.second >= 1 && key.second < grid.columns;
}

class FormulaCells
{
public:
    FormulaCells(GridContents &grid, const AthleteClass &athlete) : m_grid(grid)
    {
        m_formula.setWeight(athlete.Weight);
        m_formula.setHeight(athlete.Height);
        const std::optional<float> age = athlete.Age();
        m_formula.setAge(age.value_or(0));
        m_ageKnown = age.has_value();
        m_formula.setBarLoader(
            [](const QString &bar, float weight) { return CalculateBarLoading(bar, weight); });

        for (auto &[key, cell] : m_grid.cells) {
            if (!isDataCell(m_grid, key))
                continue;
            m_values[key] = cell.text;
            if (!cell.contentsShown)
                cell.text.clear();
            if (m_values[key].startsWith(u'='))
                m_waiting.push_back(key);
        }
        m_pending = std::set<CellKey>(m_waiting.begin(), m_waiting.end());
    }

    // Passes in row and column order until every formula has its value or a
    // pass gives none: the formulas left then wait on each other.
    void evaluate()
    {
        bool progress = true;
        while (!m_waiting.empty() && progress) {
            progress = false;
            std::vector<CellKey> stillWaiting;
            for (const CellKey &key : m_waiting) {
                if (tryFormula(key))
                    progress = true;
                else
                    stillWaiting.push_back(key);
            }
            m_waiting = std::move(stillWaiting);
        }
        for (const CellKey &key : m_waiting)
            store(key, ErrorText);
    }

private:
    enum class Lookup
    {
        Value,
        Waiting,
        Failed
    };

    Lookup valueOf(const CellReference &reference, QString &value) const
    {
        if (reference.Row < 0 || reference.Row >= m_grid.rows || reference.Column < 1 ||
            reference.Column >= m_grid.columns)
            return Lookup::Failed;
        const CellKey key{reference.Row, reference.Column};
        if (m_pending.contains(key))
            return Lookup::Waiting;
        const auto known = m_values.find(key);
        value = known != m_values.end() ? known->second : m_grid.cell(key.first, key.second).text;
        return value == ErrorText ? Lookup::Failed : Lookup::Value;
    }

    // Evaluates the formula when every cell it refers to has its value; false
    // while one of them still waits.
    bool tryFormula(const CellKey &key)
    {
        const QString formula = m_values[key].mid(1);
        QString expression;
        qsizetype copied = 0;
        for (const CellReference &reference : ParseCellReferences(formula)) {
            QString value;
            switch (valueOf(reference, value)) {
            case Lookup::Waiting:
                return false;
            case Lookup::Failed:
                store(key, ErrorText);
                return true;
            case Lookup::Value:
                break;
            }
            expression += formula.mid(copied, reference.Start - copied) + value;
            copied = reference.Start + reference.Length;
        }
        expression += formula.mid(copied);
        store(key, result(expression));
        return true;
    }

    // The value text of an expression, or "<error>". Every evaluation starts
    // with no error code, so one failure does not mark the cells after it.
    QString result(const QString &expression)
    {
        m_formula.setEquation(expression);
        m_formula.setErrorcode(0);
        // An athlete without a date of birth has no age: a missing value.
        if (!m_ageKnown && m_formula.reads(u"age"))
            return MissingText;
        try {
            m_formula.Evaluate();
        } catch (const NumberedError &) {
            return ErrorText;
        }
        const QVariant &value = m_formula.result();
        // The evaluator answers a division by 0 or an overflow with a quiet
        // 16-bit 0; here they are errors.
        if (m_formula.errorcode() != 0 || value.typeId() == QMetaType::Short || !value.isValid())
            return ErrorText;
        if (value.typeId() == QMetaType::Float && !std::isfinite(value.toFloat()))
            return ErrorText;
        return m_formula.resultText();
    }

    void store(const CellKey &key, const QString &value)
    {
        m_values[key] = value;
        m_pending.erase(key);
        GridCell &cell = m_grid.cells[key];
        if (cell.contentsShown || value == ErrorText)
            cell.text = value;
    }

    GridContents &m_grid;
    Formula m_formula;
    bool m_ageKnown = true;
    std::map<CellKey, QString> m_values; // every data cell's value, hidden ones included
    std::vector<CellKey> m_waiting;      // formulas without a value, in row and column order
    std::set<CellKey> m_pending;         // the same, for look-ups
};

} // namespace

void EvaluateGridFormulas(GridContents &grid, const AthleteClass &athlete)
{
    FormulaCells cells(grid, athlete);
    cells.evaluate();
}
