#pragma once

#include <QDate>
#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class SportClass;
struct ComponentRow;

// The controls of one source row of the ranking template dialog, laid out as
// one line of its row grid. Object names carry the row's index 0 to 9
// ("cboComponentSources3"). What the controls do is the dialog's.
struct SourceRowControls
{
    QLabel *label;
    QCheckBox *chkRowActive;
    QPushButton *cmdClearRow;
    QComboBox *cboComponentSources;
    QComboBox *cboComponentTypes;
    QComboBox *cboComponentTimeFrames;
    QDateEdit *dtpDates;
    QDateEdit *dtpBeginDates;
    QDateEdit *dtpEndDates;
    QLineEdit *txtPreviousValues;
    QComboBox *cboPreviousTypes;
    QCheckBox *chkRankIt;
    QCheckBox *chkReverse;

    // What a date picker showed where the row had no date; invalid otherwise.
    std::array<QDate, 3> shownForNone{};

    // Makes row `index` (0 to 9) in line index + 1 of the grid.
    SourceRowControls(QWidget *parent, QGridLayout *grid, int index);

    // Fills the Log list with the sport's log templates ("group - template",
    // the template's ID as item data) and selects again the template it had
    // selected, without reporting a change.
    void fillSources(const SportClass &sport);
    // The ID of the selected log template, 0 when none.
    int sourceID() const;
    // Shows the row's statistic, time frame, dates, count and place boxes
    // (not its log template and Active box).
    void showSettings(const ComponentRow &values);
    // The three dates as the user left them: a date the row had none of and
    // that the user did not change stays none.
    QDate theDate() const;
    QDate beginDate() const;
    QDate endDate() const;
    // Shows the date or count controls the selected time frame asks for.
    void showTimeFrameControls();
};

namespace CodeList {
// Selects the first item whose data is the code; without one the list stays
// as it is. Whether an item was found.
bool select(QComboBox *list, int code);
// The selected item's data, 0 when nothing is selected.
int code(const QComboBox *list);
} // namespace CodeList
