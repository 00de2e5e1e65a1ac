/*
 * Collects one bulk edit, its action, values, flag and scope, and runs it on the caller's grid
 * through RunLogDataBulkEdit. The ids of the option buttons are the action and flag values
 * themselves, so execute() reads the groups without a lookup table. The grid is held by reference
 * and changed in place, while the highlighted block is fixed when the window is made. The window
 * stays open after a run, so several edits can follow one another, and m_refreshRequested
 * remembers whether one of them changed something.
 */
#include "logentry/ui/frmEditLogAdvanced.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/ui/ReturnKey.h"
#include "logentry/LogDataBulk.h"
#include "logentry/ui/LogEntryWidgets.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The width is a count of twips turned into pixels at 15 to the pixel and then doubled: 705 / 15
// is 47, times 2 gives 94.
QLineEdit *field(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaximumWidth(705 / 15 * 2);
    return edit;
}

} // namespace

frmEditLogAdvanced::frmEditLogAdvanced(LogDataGrid &grid, LogDataGrid::Position current,
                                       LogDataGrid::Position selectionEnd, QWidget *parent)
    : QDialog(parent), m_grid(grid), m_current(current), m_selectionEnd(selectionEnd)
{
    using A = LogDataBulkEdit;
    setObjectName(QStringLiteral("frmEditLogAdvanced"));
    setWindowTitle(QStringLiteral("Advanced Log Data Editing Functions"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("Select an Option and a Scope from the selections below, then click "
                       "Execute"),
        this));

    auto *frame3 = new QGroupBox(QStringLiteral("Option: Select an action......"), this);
    auto *actions = new QVBoxLayout(frame3);
    m_actions = new QButtonGroup(this);
    using LogEntryWidgets::addOptions;
    // The actions are added in three calls so that the value fields of an option sit right below
    // it in the layout. The calls share m_actions, which keeps the options exclusive and leaves
    // optChange, the first one added, checked.
    addOptions(*m_actions, *actions, frame3,
               {{"optChange", "Change log entries from one value to another", A::Change}});
    m_fraChange = new QWidget(frame3);
    m_fraChange->setObjectName(QStringLiteral("fraChange"));
    auto *change = new QHBoxLayout(m_fraChange);
    change->addWidget(
        new QLabel(QStringLiteral("Change all entries with a value of"), m_fraChange));
    m_txtChangeFrom = field("txtChangeFrom", m_fraChange);
    change->addWidget(m_txtChangeFrom);
    change->addWidget(new QLabel(QStringLiteral("to the value"), m_fraChange));
    m_txtChangeTo = field("txtChangeTo", m_fraChange);
    change->addWidget(m_txtChangeTo);
    actions->addWidget(m_fraChange);

    addOptions(
        *m_actions, *actions, frame3,
        {{"optSet", "Set the log flag for all entries of a particular value", A::SetFlagByValue}});
    m_fraSet = new QWidget(frame3);
    m_fraSet->setObjectName(QStringLiteral("fraSet"));
    auto *set = new QHBoxLayout(m_fraSet);
    set->addWidget(new QLabel(QStringLiteral("For all entries with a value of"), m_fraSet));
    m_txtSetValue = field("txtSetValue", m_fraSet);
    set->addWidget(m_txtSetValue);
    set->addWidget(new QLabel(QStringLiteral("set the log flag to"), m_fraSet));
    auto *flags = new QVBoxLayout;
    m_setFlag = new QButtonGroup(this);
    // The ids are the flag values that execute() stores in the edit, with 0 for no flag.
    addOptions(*m_setFlag, *flags, m_fraSet,
               {{"optNone", "None", 0},
                {"optRetest", "Retest", LogDataFlags::Retest},
                {"optIgnore", "Ignore", LogDataFlags::Ignored}});
    set->addLayout(flags);
    // Matches the starting choice, optChange. The handler below runs on clicks only, so the first
    // state has to be set by hand.
    m_fraSet->setEnabled(false);
    actions->addWidget(m_fraSet);

    addOptions(*m_actions, *actions, frame3,
               {{"optSetRetest", "Set all Retest flags", A::SetAllRetest},
                {"optSetIgnore", "Set all Ignore flags", A::SetAllIgnore},
                {"optClearRetest", "Clear all Retest flags", A::ClearRetest},
                {"optClearIgnore", "Clear all Ignore flags", A::ClearIgnore},
                {"optClearAll", "Clear all flags", A::ClearAll}});
    connect(m_actions, &QButtonGroup::idClicked, this, [this](int id) {
        // Just the two actions with input fields switch the frames. After "Set the log flag" a
        // click on "Clear all flags" leaves fraSet enabled, which does no harm to the choice since
        // execute() goes by the checked action.
        if (id == LogDataBulkEdit::Change || id == LogDataBulkEdit::SetFlagByValue) {
            m_fraChange->setEnabled(id == LogDataBulkEdit::Change);
            m_fraSet->setEnabled(id == LogDataBulkEdit::SetFlagByValue);
        }
    });
    layout->addWidget(frame3);

    auto *frame4 = new QGroupBox(QStringLiteral("Scope: Apply the selected action to......"), this);
    auto *scope = new QVBoxLayout(frame4);
    auto *scopes = new QButtonGroup(this);
    addOptions(*scopes, *scope, frame4,
               {{"optAllEntries", "All entries within the selected log", 0},
                {"optSelectedEntries", "Only the highlighted entries within the selected log", 1}});
    // addOptions returns no buttons, so the one that execute() needs is looked up by its object
    // name; the name in the table above and this one must stay the same.
    m_optSelectedEntries = findChild<QRadioButton *>(QStringLiteral("optSelectedEntries"));
    layout->addWidget(frame4);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *execute = LogEntryWidgets::button("cmdExecute", "Execute...", this);
    QPushButton *exit = LogEntryWidgets::button("cmdExit", "Close", this);
    buttons->addWidget(execute);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    connect(execute, &QPushButton::clicked, this, &frmEditLogAdvanced::execute);
    // Closing is no undo: the edits already run stay in the grid.
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    ReturnPressesOnlyTheDefault(*this);
}

// Asks first, with No as the default answer, then gathers the fields into one LogDataBulkEdit and
// runs it. A refusal changes nothing and leaves the window open with its input.
void frmEditLogAdvanced::execute()
{
    Prompter &prompter = Global().prompter();
    if (prompter.question(QStringLiteral("Make changes?"),
                          QStringLiteral("Are you sure?  This operation can be undone with the "
                                         "Undo Changes button on the Edit Log Data screen."),
                          Prompter::Buttons::YesNo, Prompter::Icon::Question,
                          Prompter::No) != Prompter::Yes) {
        prompter.information(QApplication::applicationName(),
                             QStringLiteral("Changes have been aborted."));
        return;
    }
    LogDataBulkEdit edit;
    edit.action = LogDataBulkEdit::Action(m_actions->checkedId());
    // Two actions look for a value, each with a field of its own, so the source depends on the
    // action. The remaining members are filled whatever the action is.
    edit.from = edit.action == LogDataBulkEdit::SetFlagByValue ? m_txtSetValue->text()
                                                               : m_txtChangeFrom->text();
    edit.to = m_txtChangeTo->text();
    edit.flag = qint16(m_setFlag->checkedId());
    // Two default positions stand for the whole log; otherwise the current cell and the far end of
    // the selection are the corners of the block.
    const bool highlighted = m_optSelectedEntries->isChecked();
    const int changed =
        RunLogDataBulkEdit(m_grid, edit, highlighted ? m_current : LogDataGrid::Position{},
                           highlighted ? m_selectionEnd : LogDataGrid::Position{});
    // A negative result means that the value to look for is still needed, so the window stays open
    // for it. Zero or more is the number of changes.
    if (changed < 0) {
        prompter.information(QStringLiteral("Make changes?"),
                             QStringLiteral("Enter the value of the entries to change."));
        return;
    }
    // Set but not cleared again, so a later run without a hit does not hide an earlier change.
    if (changed > 0)
        m_refreshRequested = true;
    prompter.information(QApplication::applicationName(),
                         QStringLiteral("Changes have been made."));
}
