#pragma once

#include <QString>

class SportClass;
struct SetupChoices;

// The log groups and log templates the setup assistant's Finish creates.
namespace AssistantLogs {

inline const QString MyLogs = QStringLiteral("My Logs");

// The own log templates into "My Logs", then the ticked preset boxes into
// their groups. A template the sport already has is not made again. An error
// in one preset box skips that box.
void Create(SportClass &sport, const SetupChoices &choices);

} // namespace AssistantLogs
