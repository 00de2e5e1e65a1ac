#pragma once

#include "model/organisation/SeasonDates.h"
#include "model/organisation/ui/NamedObjectDialog.h"

#include <array>

class ProgramClass;
class QDateEdit;
class QGroupBox;

// Names a sport (new, or the one whose ID is KeyID) and sets this and last
// season's dates; the name must not be taken by another sport of
// PassedProgram. The season dates are shown on request; Esc shows or hides
// them. A new sport's dates start as today's.
class frmSport : public NamedObjectDialog
{
    Q_OBJECT

public:
    explicit frmSport(QWidget *parent = nullptr);

    void setSportName(const QString &name) { setName(name); }
    QString SportName() const { return name(); }
    void setPassedProgram(ProgramClass *program) { m_program = program; }
    void setThisSeason(const SeasonDates &dates) { m_thisSeason = dates; }
    void setLastSeason(const SeasonDates &dates) { m_lastSeason = dates; }
    // The pickers' dates after OK; the dates set by the caller otherwise.
    const SeasonDates &ThisSeason() const { return m_thisSeason; }
    const SeasonDates &LastSeason() const { return m_lastSeason; }
    // Whether the user changed any date.
    bool SeasonsChanged() const { return m_seasonsChanged; }

protected:
    int idOfNamed(const QString &name) const override;
    void loadOwnValues() override;
    void acceptOwnValues() override;
    bool ownValuesChanged() const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showSeasons(bool shown);
    SeasonDates pickedDates(int season) const;
    void setPickedDates(int season, const SeasonDates &dates);

    ProgramClass *m_program = nullptr;
    SeasonDates m_thisSeason;
    SeasonDates m_lastSeason;
    SeasonDates m_loadedThis;
    SeasonDates m_loadedLast;
    bool m_seasonsChanged = false;
    bool m_filling = false;
    std::array<std::array<QDateEdit *, 8>, 2> m_pickers{}; // this season, last season
    QGroupBox *m_frame;
    QPushButton *m_cmdSeasons;
};
