/*
 * Asks about unsaved changes before a dialog is cancelled. The callback runs only after Yes, and
 * the result is then false, just as for Cancel, so the caller does not go on cancelling.
 */
#include "common/ui/UnsavedChangesQuestion.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"

#include <QCoreApplication>

bool CancelGoesOn(bool changed, const std::function<void()> &save)
{
    if (!changed)
        return true;
    const Prompter::Button answer = Global().prompter().question(
        QCoreApplication::applicationName(),
        QStringLiteral("The changes you made have not been saved.\r\n\r\n"
                       "Do you want to save them now?"),
        Prompter::Buttons::YesNoCancel, Prompter::Icon::Question, Prompter::Yes);
    if (answer == Prompter::Yes)
        save();
    return answer == Prompter::No;
}
