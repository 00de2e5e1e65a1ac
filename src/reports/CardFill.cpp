/*
 * Fills the tags of one text for the current athlete and workout; a NumberedError thrown meanwhile
 * leaves an empty text and goes to report().
 */
#include "reports/CardFill.h"

#include "common/ErrorLog.h"
#include "common/NumberedError.h"

QString CardFill::fill(const PageClass &page, const QString &text, TagTarget target)
{
    // Cleared ahead of the early return, so a previous text's fault does not linger.
    tagFault = false;
    if (!forAthlete())
        return text;
    try {
        return ExpandTemplateTags(*athlete, *workout, page, text, target, tagErrorFlag);
    } catch (const NumberedError &error) {
        tagFault = true;
        report(error);
        return {};
    }
}

void CardFill::report(const NumberedError &error)
{
    // A team's cards meet the same fault for every athlete: one box.
    if (m_reported.contains(error.description()))
        return;
    m_reported.insert(error.description());
    ReportError(QStringLiteral("PrintWorkoutCards"), 0, error);
}
