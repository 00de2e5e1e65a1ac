/*
 * Builds and reads the controls of one source row. Lists hold their codes as item data, and
 * selecting and reading go through the CodeList helpers, where 0 means nothing selected. Showing a
 * row's settings also records which dates were missing, and the date getters use that record to
 * give back no date for a picker left alone. Which date or count controls can be seen follows from
 * the selected time frame alone.
 */
#include "rankingeditor/SourceRowControls.h"

#include "common/Today.h"
#include "common/ui/FixedDialog.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/Skills.h"
#include "model/organisation/SportClass.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/formula/FormulaText.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Codes of the time frames that show controls of their own.
constexpr int AsOf = 2;
constexpr int Since = 3;
constexpr int Between = 4;
constexpr int Previous = 5;

// Codes follow the position in the list, counted from 1: the first item has code 1, the second 2.
// Reordering or inserting items would therefore change the meaning of stored codes.
QComboBox *codeList(QWidget *parent, const QString &name, const QStringList &items, int widthTwips)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    for (int i = 0; i < items.size(); ++i)
        list->addItem(items[i], i + 1);
    // Qt selects the first item added to an empty list, so the selection is taken away again.
    list->setCurrentIndex(-1);
    // At least as wide as its longest choice in this screen's font.
    list->setFixedWidth(qMax(TwipsToPixels(widthTwips), list->sizeHint().width()));
    return list;
}

// A picker starts at today's date and hidden; the time frame decides later whether it shows.
QDateEdit *datePicker(QWidget *parent, const QString &name)
{
    auto *picker = new QDateEdit(Today(), parent);
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    picker->setFixedWidth(qMax(TwipsToPixels(1305), picker->sizeHint().width()));
    picker->hide();
    return picker;
}

} // namespace

// Every widget is a child of the parent or is placed in its grid, so this struct holds plain
// pointers and deletes nothing.
SourceRowControls::SourceRowControls(QWidget *parent, QGridLayout *grid, int index)
{
    const QString i = QString::number(index);
    const auto named = [&i](QWidget *w, const char *name) {
        w->setObjectName(QLatin1String(name) + i);
    };
    label = new QLabel(QString::number(index + 1), parent);
    chkRowActive = new QCheckBox(parent);
    named(chkRowActive, "chkRowActive");
    cmdClearRow = new QPushButton(QStringLiteral("X"), parent);
    named(cmdClearRow, "cmdClearRow");
    cmdClearRow->setFixedSize(TwipsToPixels(300), TwipsToPixels(300));
    cmdClearRow->setToolTip(QStringLiteral("Clear Row"));
    cboComponentSources = new QComboBox(parent);
    named(cboComponentSources, "cboComponentSources");
    cboComponentSources->setFixedWidth(TwipsToPixels(2625));
    cboComponentTypes = codeList(parent, QStringLiteral("cboComponentTypes") + i,
                                 {QStringLiteral("Most Recent"), QStringLiteral("Average"),
                                  QStringLiteral("Improvement"), QStringLiteral("Improvement %"),
                                  QStringLiteral("Best"), QStringLiteral("Worst")},
                                 1600);
    // The order must agree with the constants at the top: "As Of" is item 2, "Since" 3, "Between"
    // 4 and "Previous" 5.
    cboComponentTimeFrames =
        codeList(parent, QStringLiteral("cboComponentTimeFrames") + i,
                 {QStringLiteral("All Dates"), QStringLiteral("As Of"), QStringLiteral("Since"),
                  QStringLiteral("Between"), QStringLiteral("Previous"),
                  QStringLiteral("This Season"), QStringLiteral("This Pre Season"),
                  QStringLiteral("This Regular Season"), QStringLiteral("This Off Season"),
                  QStringLiteral("Last Season"), QStringLiteral("Last Pre Season"),
                  QStringLiteral("Last Regular Season"), QStringLiteral("Last Off Season")},
                 1755);
    dtpDates = datePicker(parent, QStringLiteral("dtpDates") + i);
    dtpBeginDates = datePicker(parent, QStringLiteral("dtpBeginDates") + i);
    dtpEndDates = datePicker(parent, QStringLiteral("dtpEndDates") + i);
    txtPreviousValues = new QLineEdit(QStringLiteral("3"), parent);
    named(txtPreviousValues, "txtPreviousValues");
    txtPreviousValues->setFixedWidth(TwipsToPixels(435));
    txtPreviousValues->hide();
    cboPreviousTypes = codeList(parent, QStringLiteral("cboPreviousTypes") + i,
                                {QStringLiteral("Days"), QStringLiteral("Weeks"),
                                 QStringLiteral("Months"), QStringLiteral("Years")},
                                1035);
    cboPreviousTypes->hide();
    chkRankIt = new QCheckBox(parent);
    named(chkRankIt, "chkRankIt");
    chkReverse = new QCheckBox(parent);
    named(chkReverse, "chkReverse");
    // Reversing a place has no use until the place itself is used, and that box starts unticked.
    chkReverse->setEnabled(false);

    // All five controls share one grid cell. Hidden ones take no room, and the stretch keeps the
    // visible ones at the left.
    auto *timeFrameControls = new QHBoxLayout;
    timeFrameControls->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : std::initializer_list<QWidget *>{dtpDates, dtpBeginDates, dtpEndDates,
                                                       txtPreviousValues, cboPreviousTypes})
        timeFrameControls->addWidget(w);
    timeFrameControls->addStretch(1);

    const int line = index + 1;
    grid->addWidget(label, line, 0);
    grid->addWidget(chkRowActive, line, 1, Qt::AlignCenter);
    grid->addWidget(cmdClearRow, line, 2, Qt::AlignCenter);
    grid->addWidget(cboComponentSources, line, 3);
    grid->addWidget(cboComponentTypes, line, 4);
    grid->addWidget(cboComponentTimeFrames, line, 5);
    grid->addLayout(timeFrameControls, line, 6);
    grid->addWidget(chkRankIt, line, 7, Qt::AlignCenter);
    grid->addWidget(chkReverse, line, 8, Qt::AlignCenter);
}

void SourceRowControls::fillSources(const SportClass &sport)
{
    // Clearing and refilling would otherwise report index changes, and a listener would take them
    // for a new choice by the user.
    const QSignalBlocker blocker(cboComponentSources);
    // The ID has to be read before the list is cleared. An index would not do, because templates
    // may have been added in between.
    const int selected = sourceID();
    cboComponentSources->clear();
    for (const LogClass &log : sport.Logs())
        for (const SkillClass &skill : log.Skills())
            cboComponentSources->addItem(
                log.Description + QStringLiteral(" - ") + skill.Description, skill.ID);
    // Adding items has selected the first one. If the former template is no longer in the list,
    // the row ends up with none selected.
    cboComponentSources->setCurrentIndex(-1);
    if (selected != 0)
        CodeList::select(cboComponentSources, selected);
    // The list drops down as wide as its longest "Log group - template" name.
    int longest = 0;
    for (int i = 0; i < cboComponentSources->count(); ++i)
        longest = qMax(longest, cboComponentSources->fontMetrics().horizontalAdvance(
                                    cboComponentSources->itemText(i)));
    cboComponentSources->view()->setMinimumWidth(longest + 24);
}

int SourceRowControls::sourceID() const
{
    return CodeList::code(cboComponentSources);
}

// Expects the row's log template to be chosen already, because choosing one in the dialog resets
// the type and time frame. A code that is not in a list, such as 0, leaves that list's selection
// as it was.
void SourceRowControls::showSettings(const ComponentRow &v)
{
    CodeList::select(cboComponentTypes, v.SourceType);
    CodeList::select(cboComponentTimeFrames, v.TimeFrame);
    // Called directly because selecting the item that is already current sends no signal.
    showTimeFrameControls();
    const std::array<QDateEdit *, 3> pickers{dtpDates, dtpBeginDates, dtpEndDates};
    const std::array<QDate, 3> dates{v.TheDate, v.BeginDate, v.EndDate};
    for (std::size_t i = 0; i < pickers.size(); ++i) {
        if (dates[i].isValid())
            pickers[i]->setDate(dates[i]);
        // For a missing date the picker keeps what it shows, and that value is remembered. If it
        // shows 6/1/2026, the getter returns no date until the picker holds another day; for a
        // stored date the record is invalid and the picker's date always counts.
        shownForNone[i] = dates[i].isValid() ? QDate() : pickers[i]->date();
    }
    CodeList::select(cboPreviousTypes, v.PreviousType);
    txtPreviousValues->setText(FormulaNumberText(v.PreviousValue));
    chkRankIt->setChecked(v.RankIt);
    chkReverse->setChecked(v.Reverse);
    // Set directly, since ticking a box that already has that state sends no signal to update it.
    chkReverse->setEnabled(v.RankIt);
}

namespace {

QDate leftDate(const QDateEdit *picker, const QDate &shownForNone)
{
    // A picker holds a valid date, so an invalid record never matches. Before showSettings() has
    // run, the getters therefore return whatever the picker shows.
    return picker->date() == shownForNone ? QDate() : picker->date();
}

} // namespace

QDate SourceRowControls::theDate() const
{
    return leftDate(dtpDates, shownForNone[0]);
}

QDate SourceRowControls::beginDate() const
{
    return leftDate(dtpBeginDates, shownForNone[1]);
}

QDate SourceRowControls::endDate() const
{
    return leftDate(dtpEndDates, shownForNone[2]);
}

// A frame that matches none of the constants, including 0 for no selection, hides all five
// controls.
void SourceRowControls::showTimeFrameControls()
{
    const int frame = CodeList::code(cboComponentTimeFrames);
    dtpDates->setVisible(frame == AsOf || frame == Since);
    dtpBeginDates->setVisible(frame == Between);
    dtpEndDates->setVisible(frame == Between);
    txtPreviousValues->setVisible(frame == Previous);
    cboPreviousTypes->setVisible(frame == Previous);
}

namespace CodeList {

bool select(QComboBox *list, int code)
{
    const int index = list->findData(code);
    if (index < 0)
        return false;
    list->setCurrentIndex(index);
    return true;
}

int code(const QComboBox *list)
{
    // 0 cannot be mistaken for an item of the fixed lists, whose codes start at 1.
    return list->currentIndex() < 0 ? 0 : list->currentData().toInt();
}

} // namespace CodeList
