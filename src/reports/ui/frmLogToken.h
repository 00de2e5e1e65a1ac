#pragma once

#include "reports/ui/TagBuilderDialog.h"

#include <QDate>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class RoundingChoice;
class SportClass;

// "Log Tags": composes the body of a log tag from one log template of the
// sport and its options, showing the tag while the user works. The caller
// sets the inputs, shows it modally and reads CancelClicked, KeyID and
// LogTag; it adds the brackets itself. KeyID is a SkillID; with KeyID 0 (a
// new tag) every other input is ignored and the dialog starts from its
// defaults.
class frmLogToken final : public TagBuilderDialog
{
    Q_OBJECT

public:
    explicit frmLogToken(SportClass &sport, QWidget *parent = nullptr);

    QString LogTag; // out, after OK
    bool OmitLog = false;
    qint16 AdjustmentType = 0; // 0 none, 1 %, 2 +, 3 -, 4 *, 5 /, 6 multiple-rep, 7 one-rep max
    float AdjustmentValue = 0; // the repetitions for 6 and 7
    qint16 LogType = 1;        // 1 Most Recent ... 7 All Entries
    qint16 TimeFrame = 1;      // 1 All Dates ... 13 Last Off Season
    QDate BeginDate;
    QDate EndDate;
    qint16 PreviousType = 0; // 1 Days ... 4 Years; 0 shows Days
    qint16 PreviousValue = 0;
    bool Place = false;
    bool ReversePlace = false;
    qint16 PlaceTie = 0;     // 1 bumps ties; anything else does not
    qint16 RoundingType = 0; // 0 none, 1 nearest, 2 up, 3 down
    float RoundingValue = 0;
    qint16 DateType = 0; // 1 MM/DD/YY, 2 MM/DD, 3 MM/YY
    int BarID = 0;

    // The tag body the controls give now; "none selected" without a log template.
    QString BuildLogTagText() const;

private:
    void load() override;
    void applyInputs();
    void applyDefaults();
    void fillBars();
    void follow();
    void refresh();
    void refreshWhenNumber(const QString &text);
    void barConfigurations();
    void ok();

    SportClass &m_sport;
    QLabel *m_lblLogText;
    QListWidget *m_lstLogs;
    QCheckBox *m_chkOmitLog;
    QButtonGroup *m_adjustments;
    QLabel *m_label3;
    QLineEdit *m_txtAdjustment;
    QLabel *m_label4;
    QLineEdit *m_txtReps;
    QComboBox *m_cboComponentTypes;
    QComboBox *m_cboComponentTimeFrames;
    QDateEdit *m_dtpDate;
    QDateEdit *m_dtpBeginDate;
    QDateEdit *m_dtpEndDate;
    QLineEdit *m_txtPreviousValues;
    QComboBox *m_cboPreviousTypes;
    QCheckBox *m_chkPlace;
    QCheckBox *m_chkReversePlace;
    QButtonGroup *m_ties; // 1 bump, 2 don't
    RoundingChoice *m_rounding;
    QButtonGroup *m_dates; // 0 to 3
    QComboBox *m_cboBars;
    bool m_loading = false;
};
