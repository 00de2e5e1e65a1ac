/*
 * Checks first whether the file is open elsewhere, so that the user is asked just when there is
 * something to decide; any answer but Yes, such as a closed box, counts as a refusal.
 */
#include "files/OpenElsewhereQuestion.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "engine/OpenMark.h"

bool MayReplaceOpenElsewhere(const QString &path, const QString &title, const QString &consequence,
                             const QString &question)
{
    if (!IsOpenElsewhere(path))
        return true;
    return Global().prompter().question(
               title,
               path +
                   QStringLiteral(
                       " is open in Vantrel in another window or on another computer. ") +
                   consequence + QStringLiteral("\r\n\r\n") + question,
               Prompter::Buttons::YesNo, Prompter::Icon::Warning, Prompter::No) == Prompter::Yes;
}
