#pragma once

#include <QDialog>

class QListWidget;
class TeamClass;

// "Move Log Data": for the athletes of one team, copies one log template's
// History into another log template, or gives them a log group again.
class frmMoveLogData : public QDialog
{
    Q_OBJECT

public:
    explicit frmMoveLogData(TeamClass &team, QWidget *parent = nullptr);

private:
    void moveData();
    void reassign();

    TeamClass &m_team;
    QListWidget *m_lstMoveFrom = nullptr;
    QListWidget *m_lstMoveTo = nullptr;
    QListWidget *m_lstLogs = nullptr;
};
