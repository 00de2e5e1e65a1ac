#pragma once

#include "commands/ui/StoringDialog.h"
#include "model/rankings/ComponentDefinition.h"
#include "rankingeditor/SourceRowControls.h"

#include <vector>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class RankingClass;
struct PreconfiguredRanking;

// Defines a ranking template of a ranking group: its name, up to ten source
// rows, the scoring calculation, rounding, order, ties and positions. The
// caller gives the template's ID (0 for a new one) and, when editing, its
// definition, runs exec(), then reads CancelClicked and Definition; the
// dialog itself stores nothing. Only "Preconfigured Rankings..." writes: the
// log templates a preconfigured template needs and the sport lacks, when the
// user agrees.
class frmComponent : public StoringDialog
{
    Q_OBJECT

public:
    frmComponent(RankingClass &ranking, int keyID, const ComponentDefinition &definition,
                 QWidget *parent = nullptr);

    int KeyID() const { return m_keyID; }
    // The entries after OK; the given definition with an empty name after
    // Cancel.
    const ComponentDefinition &Definition() const { return m_definition; }
    // False only after a successful OK.
    bool CancelClicked() const { return m_cancelClicked; }

    // The close box: a cancel without the question.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *rowsPane();
    QWidget *scoringPane();
    QWidget *orderPane();
    QWidget *positionsPane();
    void wire(int row);
    void loadEdit(const ComponentDefinition &d);
    void loadNew();
    void showScoring(const ComponentDefinition &d);
    void showRow(int row, const ComponentRow &values);
    void checkPositions(const QString &activeText);

    void sourceChosen(int row);
    void clearRow(int row);
    void calculationChosen();
    void refreshPositionList();
    void positionChanged(QListWidgetItem *item);
    void pickPreconfigured();
    void applyPreconfigured(const PreconfiguredRanking &loaded);
    void editFormula();
    bool ok();
    void cancel();

    ComponentDefinition entries() const;
    QStringList snapshot() const;
    QStringList checkedPositions() const;

    RankingClass &m_ranking;
    int m_keyID;
    ComponentDefinition m_definition;
    bool m_cancelClicked = true;
    bool m_loading = false;
    bool m_positionsChanging = false;
    QStringList m_loadedSnapshot;

    QLineEdit *m_txtComponentName;
    QPushButton *m_cmdPreconfigured;
    std::vector<SourceRowControls> m_rows;
    QRadioButton *m_optCalculateSum;
    QRadioButton *m_optCalculateAverage;
    QRadioButton *m_optCalculateFormula;
    QPlainTextEdit *m_txtComponentFormula;
    QRadioButton *m_optRound[4];
    QComboBox *m_cboRoundingMultiple;
    QLineEdit *m_txtDecimalPlaces;
    QRadioButton *m_optHighToLow;
    QRadioButton *m_optLowToHigh;
    QRadioButton *m_optBump;
    QRadioButton *m_optNoBump;
    QListWidget *m_lstPositions;
    QPushButton *m_cmdCancel;
};
