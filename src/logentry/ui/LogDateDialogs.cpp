/*
 * Builds the small modal dialogs that ask for a log date before the grid is changed. One base
 * class lays out a date list, a date picker or both, and its subclasses supply captions and the
 * checks made on OK. A click in the list is passed on as a column number, while the dates
 * themselves are read through the subclass getters after exec() returns. The list is copied from
 * the grid once, at construction, so the grid must be up to date by then.
 */
#include "logentry/ui/LogDateDialogs.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/Today.h"
#include "common/ui/ReturnKey.h"
#include "logentry/LogDataGrid.h"
#include "model/logs/HistoryDate.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

LogDateDialog::LogDateDialog(const QString &caption, const QString &listLabel,
                             const LogDataGrid *grid, const QString &pickerLabel, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QGridLayout(this);
    int column = 0;
    // The running column closes the gap when a part is left out: with list and picker the buttons
    // land in column 4, with one of the two in column 2.
    if (grid) {
        layout->addWidget(new QLabel(listLabel, this), 0, column++, Qt::AlignTop);
        m_list = new QListWidget(this);
        // The object name hangs on the wording of the caption: a caption that no longer starts
        // with "Delete" turns the list into lstFromDate.
        m_list->setObjectName(caption.startsWith(QLatin1String("Delete"))
                                  ? QStringLiteral("lstDeleteDate")
                                  : QStringLiteral("lstFromDate"));
        for (int c = 0; c < grid->columnCount(); ++c) {
            auto *item = new QListWidgetItem(grid->header(c), m_list);
            // Date and column travel with the item, so nothing has to be parsed back from the
            // header text.
            item->setData(Qt::UserRole, grid->date(c));
            item->setData(Qt::UserRole + 1, c);
        }
        connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
            Q_EMIT columnChosen(item->data(Qt::UserRole + 1).toInt());
        });
        layout->addWidget(m_list, 0, column++, 2, 1);
    }
    if (!pickerLabel.isEmpty()) {
        layout->addWidget(new QLabel(pickerLabel, this), 0, column++, Qt::AlignTop);
        m_picker = new QDateEdit(Today(), this);
        m_picker->setObjectName(QStringLiteral("dtpNewDate"));
        m_picker->setCalendarPopup(true);
        // Qt also moves a starting date that lies outside this range to the nearer limit.
        m_picker->setDateRange(HistoryDate::earliest(), HistoryDate::latest());
        layout->addWidget(m_picker, 0, column++, Qt::AlignTop);
    }
    auto *buttons = new QVBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons, 0, column, 2, 1);
    // QDialog::accept is virtual, so this click runs the override below and with it the subclass
    // check.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ReturnPressesOnlyTheDefault(*this);
}

QDate LogDateDialog::pickedDate() const
{
    return m_picker ? m_picker->date() : QDate();
}

QDate LogDateDialog::chosenDate() const
{
    const QListWidgetItem *item = m_list ? m_list->currentItem() : nullptr;
    // A list can have a current item that is not selected, for instance after gaining focus, so
    // being current does not count as a choice.
    return item && item->isSelected() ? item->data(Qt::UserRole).toDate() : QDate();
}

void LogDateDialog::accept()
{
    if (accepts())
        QDialog::accept();
}

frmNewDate::frmNewDate(QWidget *parent)
    : LogDateDialog(QStringLiteral("New Log Entry"), {}, nullptr, QStringLiteral("Log Entry Date"),
                    parent)
{
    setObjectName(QStringLiteral("frmNewDate"));
}

frmEditDate::frmEditDate(const LogDataGrid &grid, QWidget *parent)
    : LogDateDialog(QStringLiteral("Edit Log Date"), QStringLiteral("Change date from"), &grid,
                    QStringLiteral("to"), parent)
{
    setObjectName(QStringLiteral("frmEditDate"));
}

bool frmEditDate::accepts()
{
    Prompter &prompter = Global().prompter();
    if (!OldDate().isValid()) {
        prompter.information(QStringLiteral("Edit Log Date"),
                             QStringLiteral("No date was selected.  Select a log date that you "
                                            "wish to change."));
        return false;
    }
    // Compares with the chosen date alone; a clash with other entries comes to light later, as the
    // DateTaken outcome of LogDates::Change.
    if (NewDate() == OldDate()) {
        prompter.information(QStringLiteral("Invalid Log Date"),
                             QStringLiteral("The new date you selected is already in use."));
        return false;
    }
    return true;
}

frmDeleteDate::frmDeleteDate(const LogDataGrid &grid, QWidget *parent)
    : LogDateDialog(QStringLiteral("Delete Log Date"), QStringLiteral("Delete Date"), &grid, {},
                    parent)
{
    setObjectName(QStringLiteral("frmDeleteDate"));
}

bool frmDeleteDate::accepts()
{
    if (DeleteDate().isValid())
        return true;
    Global().prompter().information(QStringLiteral("Delete Log Date"),
                                    QStringLiteral("No date was selected.  Select a log date "
                                                   "that you wish to delete."));
    return false;
}
