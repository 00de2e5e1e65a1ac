#pragma once

#include <QString>

class LogClass;
class Recordset;
class SkillClass;
class SportClass;
struct SetupChoices;

// The log groups and log templates the setup assistant's Finish creates.
namespace AssistantLogs {

inline const QString MyLogs = QStringLiteral("My Logs");

// The sport's first log group of exactly that name, else a new one.
LogClass &Group(SportClass &sport, const QString &name);

// A log template in the group with the colours and direction of a Skills row.
SkillClass &CreateFromRow(LogClass &group, const QString &name, const Recordset &row);

// The preconfigured log template of the name, made in the group its row names
// ("My Logs" when it names none); none when there is no such row.
SkillClass *CreatePreconfigured(SportClass &sport, const QString &name);

// The own log templates into "My Logs", then the ticked preset boxes into
// their groups. A template the sport already has is not made again. An error
// in one preset box skips that box.
void Create(SportClass &sport, const SetupChoices &choices);

} // namespace AssistantLogs
