#pragma once

#include "logentry/LogDataGrid.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QRadioButton;
class QWidget;

// "Advanced Log Data Editing Functions": bulk changes of values and flags on
// the log data grid, over every cell or the highlighted ones. Its changes are
// pending changes of the editor like typed ones.
class frmEditLogAdvanced : public QDialog
{
    Q_OBJECT

public:
    frmEditLogAdvanced(LogDataGrid &grid, LogDataGrid::Position current,
                       LogDataGrid::Position selectionEnd, QWidget *parent = nullptr);

    bool RefreshRequested() const { return m_refreshRequested; }

private:
    void execute();

    LogDataGrid &m_grid;
    LogDataGrid::Position m_current;
    LogDataGrid::Position m_selectionEnd;
    bool m_refreshRequested = false;
    QButtonGroup *m_actions = nullptr;
    QButtonGroup *m_setFlag = nullptr;
    QRadioButton *m_optSelectedEntries = nullptr;
    QWidget *m_fraChange = nullptr;
    QWidget *m_fraSet = nullptr;
    QLineEdit *m_txtChangeFrom = nullptr;
    QLineEdit *m_txtChangeTo = nullptr;
    QLineEdit *m_txtSetValue = nullptr;
};
