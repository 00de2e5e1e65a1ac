/*
 * Turns the stored sort keys and selection criteria into text for display. Both functions stop at
 * the first empty entry, which they recognise by its displayed text, so entries after a gap are
 * not shown.
 */
#include "model/reports/CriteriaSummary.h"

#include "model/reports/AthleteSelection.h"
#include "model/reports/AthleteSortKey.h"

#include <QStringList>

namespace CriteriaSummary {

QString sorting(const std::array<QString, WorkoutCriteria::Count> &keys)
{
    // The text for an empty key serves as the end mark in the loop.
    const QString none = SortKeyToDisplay(QString()).text;
    QStringList shown;
    for (const QString &key : keys) {
        const QString text = SortKeyToDisplay(key, false).text;
        if (text == none)
            break;
        shown.append(text);
    }
    return shown.isEmpty() ? QStringLiteral("No sorting selected")
                           : shown.join(QStringLiteral(", "));
}

QString selection(const std::array<QString, WorkoutCriteria::Count> &criteria)
{
    const QString all = SelectionToDisplay(QString()).field;
    QStringList lines;
    for (std::size_t k = 0; k < criteria.size(); ++k) {
        const SelectionDisplay shown = SelectionToDisplay(criteria[k], false);
        if (shown.field == all)
            break;
        QStringList parts{shown.field, shown.comparison, shown.value};
        // The connector leads to the next criterion, so the last place in the array, having none
        // after it, leaves it out.
        if (k + 1 < criteria.size())
            parts.append(shown.link);
        lines.append(parts.join(QLatin1Char(' ')));
    }
    return lines.isEmpty() ? all : lines.join(QStringLiteral("\r\n"));
}

} // namespace CriteriaSummary
