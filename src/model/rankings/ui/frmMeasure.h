#pragma once

#include <QDialog>

class AthleteClass;
class QListWidget;
class QPushButton;
class TeamClass;

// "Assign Ranking Group": lets the user check the ranking groups of the team's
// sport that the team does not hold yet. On OK the checked groups, in list
// order, go to the program's SelectedRankingGroups; the caller assigns them.
class frmMeasure : public QDialog
{
    Q_OBJECT

public:
    // The athlete is always none; the list is built from the team.
    explicit frmMeasure(TeamClass &teamPassed, AthleteClass *athletePassed = nullptr,
                        QWidget *parent = nullptr);

    TeamClass &TeamPassed() const { return m_team; }
    AthleteClass *AthletePassed() const { return m_athlete; }
    // False only when the dialog was closed with OK.
    bool CancelClicked() const { return m_cancelClicked; }

private:
    void setAllChecked(bool checked);
    void ok();

    TeamClass &m_team;
    AthleteClass *m_athlete;
    bool m_cancelClicked = true;
    QListWidget *m_lstRanking;
};
