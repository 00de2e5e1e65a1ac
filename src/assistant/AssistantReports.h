#pragma once

#include <QList>
#include <QString>

#include <utility>

class MissingLogHost;
class SportClass;
struct SetupChoices;

// The report step of the setup assistant's Finish: every ticked preconfigured
// report template is copied into the sport with its sections, and the log and
// ranking templates their tags name that the sport lacks are offered, section
// by section.
namespace AssistantReports {

// The preconfigured report templates (those of no sport) by name: ID and name.
QList<std::pair<int, QString>> Preconfigured();

void Create(SportClass &sport, const SetupChoices &choices, MissingLogHost &missingLogs);

} // namespace AssistantReports
