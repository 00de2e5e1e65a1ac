#pragma once

#include <QString>

class DeviceLink;
class Prompter;

// The question that offers to connect the handheld, asked until it answers
// or the user says No.
struct ConnectionTexts
{
    QString title;
    QString again;     // the question after a failed attempt
    QString connected; // shown when it answers after a question; "" for none
};

// True when the handheld answers (at once or after a Yes); false when the
// user answered No.
bool AskToConnect(DeviceLink &link, Prompter &prompter, const ConnectionTexts &texts);

namespace ConnectionTextsOf {
inline const QString FirstQuestion =
    QStringLiteral("Your mobile device is not connected.  Do you want to try to connect now?");
inline const QString StillNotConnected =
    QStringLiteral("Your mobile device is still not connected.  Do you want to try again?");
} // namespace ConnectionTextsOf
