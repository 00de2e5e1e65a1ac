/*
 * Gives the copy and move commands their common pieces: the access check and the question that can
 * come before a copy, the name it takes and the view shown afterwards.
 */
#include "commands/CopySteps.h"

#include "commands/CommandWindow.h"
#include "commands/CopyRequest.h"
#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "common/Prompter.h"

namespace CopySteps {

QString numbered(const QString &name, const Taken &taken)
{
    if (!taken(name))
        return name;
    // If Squat and Squat (Copy 1) are taken, the result is Squat (Copy 2). The loop ends only when
    // taken returns false, so the look-up must come to a free name.
    for (int n = 1;; ++n) {
        const QString candidate = name + QStringLiteral(" (Copy %1)").arg(n);
        if (!taken(candidate))
            return candidate;
    }
}

bool mayCopy(int level, const QString &what)
{
    return CheckAccess(level, false,
                       QStringLiteral("Sorry, you are not allowed to copy or move ") + what +
                           QLatin1Char('.'));
}

std::optional<bool> askYesNoCancel(const QString &title, const QString &text)
{
    switch (Global().prompter().question(title, text, Prompter::Buttons::YesNoCancel,
                                         Prompter::Icon::Question, Prompter::Yes)) {
    case Prompter::Yes:
        return true;
    case Prompter::No:
        return false;
    default:
        return std::nullopt;
    }
}

void showPastedOn(CommandWindow &window, const CopyRequest &request)
{
    if (!request.byDrop)
        window.selectNode(QString(Global().CurrentNodeKey));
}

} // namespace CopySteps
