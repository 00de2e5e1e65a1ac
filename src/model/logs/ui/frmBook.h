#pragma once

#include <QDialog>

class AthleteClass;
class SortedCheckList;
class TeamClass;

// "Assign Log Group": lets the user check the log groups of the team's sport
// that the team does not hold yet. OK puts the checked groups, in list order,
// into Global().SelectedLogGroups (empty when none is checked). The caller sets
// TeamPassed before exec() and does the assigning; the dialog changes nothing.
class frmBook : public QDialog
{
    Q_OBJECT

public:
    explicit frmBook(QWidget *parent = nullptr);

    void setTeamPassed(TeamClass *team) { m_team = team; }
    TeamClass *TeamPassed() const { return m_team; }
    // Kept for the caller, which always passes no athlete; the list is built
    // from the team.
    void setAthletePassed(AthleteClass *athlete) { m_athlete = athlete; }
    AthleteClass *AthletePassed() const { return m_athlete; }
    // False only when the dialog was closed with OK.
    bool CancelClicked() const { return m_cancelClicked; }

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void load();

    TeamClass *m_team = nullptr;
    AthleteClass *m_athlete = nullptr;
    bool m_cancelClicked = true;
    bool m_loaded = false;
    SortedCheckList *m_lstLog;
};
