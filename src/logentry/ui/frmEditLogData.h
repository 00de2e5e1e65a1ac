#pragma once

#include "logentry/LogDataGrid.h"
#include "logentry/LogDataModifiers.h"
#include "logentry/LogDataSource.h"

#include <QDialog>

class LogDataTableModel;
class QButtonGroup;
class QComboBox;
class QLabel;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QTableView;
class QTreeWidget;
class TraceList;

// "Edit Log Data": the modal window in which a coach enters and corrects the
// dated results of one log template at a time for a team's athletes or one
// athlete. Typing goes into the grid's current cell as in a spreadsheet;
// nothing reaches the file until "Apply Changes".
class frmEditLogData : public QDialog
{
    Q_OBJECT

public:
    frmEditLogData(const LogDataContext &context, const LogDataEditorInputs &inputs,
                   QWidget *parent = nullptr);

    // Opens the window modally for a user with edit rights; true when an
    // apply completed, so that the caller shows its view anew.
    static bool Edit(const LogDataContext &context, const LogDataEditorInputs &inputs,
                     QWidget *parent);

    bool RefreshRequested() const { return m_refreshRequested; }
    const LogDataGrid &grid() const { return m_grid; }
    int CurrentSkillID() const { return m_currentSkillID; }

    // "Apply Changes"; true when every change was written.
    bool applyChanges();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void buildWindow();
    QWidget *buildModifiers();
    QWidget *buildDateRanges();
    void loadLogList();
    // The log list's selection: asks about unsaved changes, then fills.
    void logChosen();
    // Fills the grid from the file for the template shown, without asking.
    void fillGrid();
    LogDataFilter filter() const;
    // Asks about unsaved changes; false when the user cancelled or an apply
    // asked for did not complete.
    bool settlePendingChanges();
    void currentCellChanged(const QModelIndex &current, const QModelIndex &previous);
    // The leave step of the current cell, with its messages; false for an
    // invalid entry.
    bool leaveCell();
    void showFlagOption();
    void flagChosen(qint16 flag);
    void cellDoubleClicked(const QModelIndex &index);
    bool keyPressed(int key, const QString &text, Qt::KeyboardModifiers modifiers);
    void setCurrent(int row, int column);
    void cellsChanged();
    // The far corner of the highlighted block, the current cell being the other.
    LogDataGrid::Position selectionEnd() const;

    void newDate();
    void changeDate();
    void deleteDate();
    void undoChanges();
    void copyTrace();
    void advancedEditing();
    void setBusy(bool busy);
    LogDataModifiers modifiers() const;

    LogDataContext m_context;
    LogDataEditorInputs m_inputs;
    LogDataGrid m_grid;
    LogDataTableModel *m_model = nullptr;
    int m_currentSkillID = 0;
    QString m_currentLogName;
    // The log entry, position and date range the grid shows.
    int m_shownEntry = -1;
    int m_shownPosition = 0;
    int m_shownRange = 0;
    bool m_refreshRequested = false;
    bool m_applying = false;
    bool m_settingFlagOptions = false;
    bool m_filling = false;

    QTreeWidget *m_lstLogs = nullptr;
    TraceList *m_lstTrace = nullptr;
    QLabel *m_lblEditing = nullptr;
    QComboBox *m_cboPositions = nullptr;
    QTableView *m_flxLogData = nullptr;
    QButtonGroup *m_rounding = nullptr;
    QComboBox *m_cboMultiple = nullptr;
    QComboBox *m_lstRMCalcMethod = nullptr;
    QButtonGroup *m_dateRange = nullptr;
    QButtonGroup *m_flags = nullptr;
};
