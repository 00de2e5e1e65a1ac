#pragma once

#include "model/organisation/ui/NamedObjectDialog.h"

// Names a team (new, or the one whose ID is KeyID); the name must not be taken
// by another team of the current sport.
class frmTeam : public NamedObjectDialog
{
    Q_OBJECT

public:
    explicit frmTeam(QWidget *parent = nullptr);

    void setTeamName(const QString &name) { setName(name); }
    QString TeamName() const { return name(); }

protected:
    int idOfNamed(const QString &name) const override;
};
