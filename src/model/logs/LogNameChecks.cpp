/*
 * Looks a typed name up in the sport and words the refusal. An entry found under the ID being
 * edited is the entry itself, so keeping its own name is accepted. With keyID 0, a match with any
 * stored ID is refused.
 */
#include "model/logs/LogNameChecks.h"

#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/SportClass.h"

namespace LogNameChecks {

QString logGroupRefusal(const SportClass *sport, int keyID, const QString &name)
{
    if (!sport)
        return {};
    const LogClass *found = sport->Logs().Find(name);
    if (found && found->ID != keyID)
        return QStringLiteral(
            "This log group name is already in use.  Please use a different name.");
    return {};
}

QString skillRefusal(const SportClass *sport, const LogClass *currentLog, int keyID,
                     const QString &name)
{
    // Tested before the sport, so these characters are refused even when there is no sport to
    // search.
    static const QString Invalid = QStringLiteral("%+-*/@");
    for (const QChar c : Invalid)
        if (name.contains(c))
            return QStringLiteral("The characters %+-*/@ are invalid for use in the log name.");
    if (!sport)
        return {};
    const SkillClass *found = sport->FindSkill(name);
    if (!found || found->ID == keyID)
        return {};
    // A template without a group must be caught here, because the last message reads the group's
    // description.
    if (found->Log == currentLog || !found->Log)
        return QStringLiteral(
            "This log template name is already in use.  Please use another name.");
    return QStringLiteral("This log template name is already in use in log group ") +
           found->Log->Description + QStringLiteral(".  Please use another name.");
}

} // namespace LogNameChecks
