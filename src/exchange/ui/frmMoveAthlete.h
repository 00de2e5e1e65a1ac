#pragma once

#include <QDialog>

class AthleteClass;
class CommandWindow;
class QCheckBox;
class QListWidget;
class QListWidgetItem;

// "Move Athlete": the teams of the athlete's program (its own sport's first,
// then each other sport's under the sport's name) to move the athlete to.
class frmMoveAthlete : public QDialog
{
    Q_OBJECT

public:
    frmMoveAthlete(CommandWindow &window, AthleteClass &athlete, QWidget *parent = nullptr);

    QListWidget *lstTeams() const { return m_lstTeams; }

private:
    void fillTeams();
    void rowClicked(QListWidgetItem *item);
    void move();

    CommandWindow &m_window;
    AthleteClass &m_athlete;
    QListWidget *m_lstTeams = nullptr;
    QCheckBox *m_chkRecalculateRankings = nullptr;
};
