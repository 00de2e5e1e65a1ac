#pragma once

#include <QDialog>

class AthleteClass;
class QListWidget;
class QPushButton;
class SportClass;
class TeamClass;
class WorkoutClass;

// Picks the report template to assign to a team's athletes or to one athlete
// ("Assign Report Template"). The caller sets exactly one of TeamPassed and
// AthletePassed, shows the dialog modally, then reads CancelClicked and
// WorkoutReturned. The list holds the sport's report templates in
// alphabetical order. OK without a choice, Cancel and the close box all count
// as Cancel; Esc does nothing.
class frmCard : public QDialog
{
    Q_OBJECT

public:
    explicit frmCard(QWidget *parent = nullptr);

    // Inputs.
    TeamClass *TeamPassed = nullptr;
    AthleteClass *AthletePassed = nullptr;
    // Results: the chosen template, or none with CancelClicked.
    bool CancelClicked = true;
    WorkoutClass *WorkoutReturned = nullptr;

public Q_SLOTS:
    // Cancel, the close box and OK without a choice.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    SportClass *sport() const;
    void fillList();
    void ok();

    QListWidget *m_lstWorkout;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;
};
