/*
 * Supplies the team dialog's captions and the lookup that tells whether a name is already taken in
 * the current sport.
 */
#include "model/organisation/ui/frmTeam.h"

#include "common/GlobalState.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/Teams.h"

frmTeam::frmTeam(QWidget *parent)
    : NamedObjectDialog({QStringLiteral("Team"), QStringLiteral("Team Name"),
                         QStringLiteral("New Team"), QStringLiteral("Edit Team")},
                        parent)
{
    setObjectName(QStringLiteral("frmTeam"));
}

int frmTeam::idOfNamed(const QString &name) const
{
    // With no current sport there is nothing to search, so any name gives 0, the same as one not
    // found.
    const SportClass *sport = Global().CurrentSport;
    const TeamClass *found = sport ? sport->Teams().Find(name) : nullptr;
    return found ? found->ID : 0;
}
