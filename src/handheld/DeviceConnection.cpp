/*
 * Asks before each attempt to connect and tests the link again afterwards, until the handheld
 * answers or the user declines.
 */
#include "handheld/DeviceConnection.h"

#include "common/Prompter.h"
#include "handheld/DeviceLink.h"

bool AskToConnect(DeviceLink &link, Prompter &prompter, const ConnectionTexts &texts)
{
    bool asked = false;
    while (!link.IsDeviceConnected()) {
        const QString text = asked ? texts.again : ConnectionTextsOf::FirstQuestion;
        if (prompter.question(texts.title, text, Prompter::Buttons::YesNo, Prompter::Icon::Question,
                              Prompter::Yes) != Prompter::Yes)
            return false;
        asked = true;
        link.ConnectDevice();
    }
    // A handheld that answered at once had no question, so it gets no message either.
    if (asked && !texts.connected.isEmpty())
        prompter.information(texts.title, texts.connected);
    return true;
}
