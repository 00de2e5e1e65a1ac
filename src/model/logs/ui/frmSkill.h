#pragma once

#include "commands/ui/StoringDialog.h"

#include <QColor>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class LogClass;
class PositionCheckList;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Asks for a log template's name, improvement direction, graph line colours and
// positions, or copies them from a preconfigured sample. The caller sets KeyID
// (0 for a new template), the current log group and, when editing, every value,
// runs exec(), then reads CancelClicked, SaveAsSample and the values; the
// dialog itself changes nothing.
//
// The current log group is an input of the dialog: it only decides the wording
// of the message for a name taken within the group.
class frmSkill : public StoringDialog
{
    Q_OBJECT

public:
    // The colour the boxes hold before loading: a reference to the system's
    // window background. A new template's boxes show a palette colour instead.
    static constexpr qint32 DesignColour = qint32(0x80000005u);
    // Picks a colour starting from the given one; none when cancelled.
    using ColourPicker = std::function<std::optional<QColor>(const QColor &initial)>;

    explicit frmSkill(QWidget *parent = nullptr);

    void setKeyID(int id) { m_keyID = id; }
    int KeyID() const { return m_keyID; }
    void setCurrentLog(LogClass *log) { m_currentLog = log; }
    LogClass *CurrentLog() const { return m_currentLog; }

    void setSkillDescription(const QString &text) { m_description = text; }
    // The typed name after OK; empty after Cancel.
    QString SkillDescription() const { return m_description; }
    void setSkillImprovementDirection(qint16 direction) { m_direction = direction; }
    qint16 SkillImprovementDirection() const { return m_direction; }
    void setSkillLineColor(qint32 colour) { m_colours[Historical] = colour; }
    qint32 SkillLineColor() const { return m_colours[Historical]; }
    void setSkillTeamAvgLineColor(qint32 colour) { m_colours[TeamAverage] = colour; }
    qint32 SkillTeamAvgLineColor() const { return m_colours[TeamAverage]; }
    void setSkillPositionAvgLineColor(qint32 colour) { m_colours[PositionAverage] = colour; }
    qint32 SkillPositionAvgLineColor() const { return m_colours[PositionAverage]; }
    void setSkillPositionList(const QString &list) { m_positionList = list; }
    // Position names joined by ","; empty for all positions.
    QString SkillPositionList() const { return m_positionList; }

    // False only after a successful OK.
    bool CancelClicked() const { return m_cancelClicked; }
    // True when "Save As Sample" closed the dialog.
    bool SaveAsSample() const { return m_saveAsSample; }

    // Replaces the colour dialog (tests pick without a window).
    void setColourPicker(ColourPicker picker) { m_pickColour = std::move(picker); }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum Line
    {
        Historical,
        TeamAverage,
        PositionAverage
    };

    // Everything the user can change, to tell whether Cancel loses anything.
    struct Entries
    {
        QString text;
        bool moreIsBetter;
        bool lessIsBetter;
        std::array<qint32, 3> colours;
        QStringList checkedRows;
        bool operator==(const Entries &) const = default;
    };

    void load();
    Entries entries() const;
    void setDirection(qint16 direction);
    void showColour(Line line, qint32 colour);
    void editColour(Line line);
    void autoColour(Line line);
    void pickPreconfigured();
    bool ok();
    void cancel();
    void saveAsSample();

    int m_keyID = 0;
    LogClass *m_currentLog = nullptr;
    QString m_description;
    qint16 m_direction = 1;
    std::array<qint32, 3> m_colours{DesignColour, DesignColour, DesignColour};
    QString m_positionList;
    bool m_cancelClicked = true;
    bool m_saveAsSample = false;
    bool m_loaded = false;

    std::array<qint32, 3> m_shown{DesignColour, DesignColour, DesignColour};
    std::array<qint32, 3> m_resetColours{DesignColour, DesignColour, DesignColour};
    Entries m_loadedEntries;
    ColourPicker m_pickColour;

    QLineEdit *m_txtSkillDescription;
    QPushButton *m_cmdPreconfigured;
    QRadioButton *m_optMoreIsBetter;
    QRadioButton *m_optLessIsBetter;
    std::array<QFrame *, 3> m_boxes{};
    PositionCheckList *m_lstPositions;
    QPushButton *m_cmdCancel;
};
