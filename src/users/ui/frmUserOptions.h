#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;

// The logged-in user's display options: the font sizes of the tree and the
// detail pane, tooltips and colour legends. Apply sets the program-wide values,
// stores what changed in the user's Users row of the open file (when somebody
// is logged in) and announces preferencesApplied(), on which the main window
// applies them; OK closes the dialog only once they are stored.
class frmUserOptions : public QDialog
{
    Q_OBJECT

public:
    explicit frmUserOptions(QWidget *parent = nullptr);

    // False when the save was refused: the options stay as they were, and
    // the dialog keeps what was chosen for another try.
    bool apply();

Q_SIGNALS:
    void preferencesApplied();

private:
    QComboBox *m_cboNavigationFontSize;
    QComboBox *m_cboDetailFontSize;
    QLabel *m_lblNavigationFontSize;
    QLabel *m_lblDetailFontSize;
    QCheckBox *m_chkNavigationTooltips;
    QCheckBox *m_chkDetailTooltips;
    QCheckBox *m_chkShowColorLegends;
};
