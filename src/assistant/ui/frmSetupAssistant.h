#pragma once

#include "assistant/MissingLogHost.h"
#include "assistant/PreviewSlots.h"
#include "assistant/SetupChoices.h"
#include "reports/ui/frmCardPreview.h"

#include <QDialog>
#include <QPointer>

#include <array>

class PrintDocument;
class PrintPreview;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QStackedWidget;

// "Vantrel Setup Assistant": ten steps (0 Welcome to 9 Finish) that collect a
// training program, a sport with its positions, log and ranking templates,
// report templates, a team and athletes. Next checks and stores a step's
// choices; nothing is written until Finish, which hands them to the model in
// one transaction. Cancel (and Esc, on every step) closes it unchanged.
class frmSetupAssistant final : public QDialog, private MissingLogHost
{
    Q_OBJECT

public:
    static constexpr int StepCount = 10;
    static constexpr int LastStep = StepCount - 1;

    explicit frmSetupAssistant(QWidget *parent = nullptr);
    ~frmSetupAssistant() override;

    int CurrentStep() const { return m_currentStep; }
    const SetupChoices &choices() const { return m_state; }
    int PreviewZoom() const { return m_previewZoom; }
    frmCardPreview *largerView() const { return m_largerView; }

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MissingLogAnswer askMissingLog(const QString &reportName,
                                   const QString &missingSkillName) override;

    // The choice of the program, sport and team steps between a new one,
    // named in the box under the first option, and an existing one, picked
    // from the list under the second.
    struct NewOrExisting
    {
        QRadioButton *newOption = nullptr;
        QRadioButton *existingOption = nullptr;
        QLineEdit *name = nullptr;
        QListWidget *list = nullptr;
    };

    QWidget *step(int index, const QString &caption, const QString &title, const QString &body);
    NewOrExisting newOrExisting(QWidget *content, QGridLayout &layout, int row, const QString &what,
                                const QString &newCaption, const QString &existingCaption);
    void buildWelcome();
    void buildProgram();
    void buildSport();
    void buildPositions();
    void buildLogs();
    void buildRankings();
    void buildReports();
    void buildTeams();
    void buildAthletes();
    void buildFinish();

    void next();
    void back();
    // The Done button: on the last step makes what was chosen and closes;
    // on any other step it cancels.
    void finish();
    bool ValidateStep(int stepIndex);
    void ShowStep();
    void refuse(const QString &text);

    void ResetLogCheckBoxes();
    void ResetRankingCheckBoxes();
    void applyPreset(const QString &preset);
    void addRanking();
    void removeRanking();
    void previewCurrentReport();
    // Draws the section of the loaded template's slots into the target at
    // the zoom, as the designer's preview draws it.
    void RenderTemplatePreview(PrintDocument &target, int zoom, int section);
    void zoomPreview(int step);
    void toggleLargerView();
    void fillSampleNames();
    void clearPositions();
    void clearAthletes();

    SetupChoices m_state;
    int m_currentStep = 0;
    int m_nextStep = 0;

    QStackedWidget *m_steps;
    QPushButton *m_cmdBack;
    QPushButton *m_cmdNext;
    QPushButton *m_cmdDone;

    NewOrExisting m_program{};
    NewOrExisting m_sport{};
    std::array<QLineEdit *, SetupChoices::PositionCount> m_txtPositionName{};
    std::array<QCheckBox *, SetupChoices::LogBoxCount> m_chkLogs{};
    std::array<QLineEdit *, SetupChoices::OwnLogCount> m_txtLogNames{};
    std::array<QRadioButton *, SetupChoices::OwnLogCount> m_optMore{};
    std::array<QScrollBar *, SetupChoices::OwnLogCount> m_hscLineColor{};
    std::array<QWidget *, SetupChoices::OwnLogCount> m_pnlLineColor{};
    std::array<qint32, SetupChoices::OwnLogCount> m_lineColours{};
    std::array<QCheckBox *, SetupChoices::RankingBoxCount> m_chkRankings{};
    QLineEdit *m_txtRankingName;
    QListWidget *m_lstLogs;
    QRadioButton *m_optSumTest;
    QRadioButton *m_optSumPlace;
    QListWidget *m_lstRankingsSoFar;
    QListWidget *m_lstReports1;
    PrintDocument *m_document;
    PrintPreview *m_vspCardPreview;
    QLabel *m_lblPreviewZoom;
    QRadioButton *m_optNoTeamChanges;
    NewOrExisting m_team{};
    std::array<QLineEdit *, SetupChoices::AthleteRows> m_txtFirstName{};
    std::array<QLineEdit *, SetupChoices::AthleteRows> m_txtLastName{};

    PreviewSlots m_preview;
    int m_previewZoom = 30;
    QPointer<frmCardPreview> m_largerView;
};
