#pragma once

#include <QDialog>
#include <QList>

#include <optional>

class AthleteClass;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QScrollBar;
class SportClass;
class TeamClass;

// Enters athletes one after another into a team (no Athlete given), each save
// storing one with the assignments of the team's first athlete; or edits one
// athlete, stepping through the team in name order. Every save stores at once
// and keeps the dialog open; OK saves unsaved changes and closes. Hidden areas
// beside the name, the date of birth and the parent/guardian fill in random
// values, for trying the dialog out.
class frmAthlete2 : public QDialog
{
    Q_OBJECT

public:
    explicit frmAthlete2(QWidget *parent = nullptr);

    void setAthlete(AthleteClass *athlete) { m_athlete = athlete; }
    AthleteClass *Athlete() const { return m_athlete; }
    void setAthleteTeam(TeamClass *team) { m_team = team; }

    // True once any save succeeded.
    bool RefreshRequested() const { return m_refreshRequested; }
    // True once an existing athlete was saved.
    bool RecalculateRankings() const { return m_recalculateRankings; }
    // The athlete the last successful save of a new athlete created.
    AthleteClass *LastAthleteAdded() const { return m_lastAthleteAdded; }

    // Stores the shown athlete; false when refused (a message says why).
    bool save();

    void reject() override;

Q_SIGNALS:
    // A new athlete was stored; the main window selects its node again.
    void athleteAdded(AthleteClass *athlete);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Gathered;

    void load();
    void fillPositions();
    void showAthlete(const AthleteClass &athlete);
    QString stateText() const;
    bool changed() const { return stateText() != m_savedState; }
    SportClass *sport() const;
    std::optional<Gathered> gather();
    void step(int direction);
    void ok();
    void positions();
    void nudge(QLineEdit *box, int direction);
    // A random name from the program-wide name lists; none loaded: unchanged.
    void fillTestName(QLineEdit *box);

    AthleteClass *m_athlete = nullptr;
    TeamClass *m_team = nullptr;
    AthleteClass *m_lastAthleteAdded = nullptr;
    bool m_refreshRequested = false;
    bool m_recalculateRankings = false;
    bool m_loaded = false;
    QString m_savedState;
    QList<int> m_order;                    // the team's athlete IDs in name order
    int m_cursor = -1;                     // -1 before the first, m_order.size() after the last
    std::optional<qint16> m_unlistedGrade; // the shown athlete's code the grade list lacks

    QLineEdit *m_txtAthleteName;
    QLineEdit *m_txtAthleteIDNumber;
    QDateEdit *m_dtpAthleteDOB;
    QLineEdit *m_txtAthleteHeight;
    QScrollBar *m_scrHeight;
    QLineEdit *m_txtAthleteWeight;
    QScrollBar *m_scrWeight;
    QComboBox *m_cboAthleteGrade;
    QComboBox *m_cboPosition;
    QList<QLineEdit *> m_contact; // guardian to emergency phone
    QPushButton *m_cmdPrevious;
    QPushButton *m_cmdNext;
};
