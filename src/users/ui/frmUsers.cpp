#include "users/ui/frmUsers.h"

#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/Prompter.h"
#include "common/ui/FixedDialog.h"
#include "users/UserAccounts.h"
#include "users/UserListRows.h"
#include "users/UserRecord.h"
#include "users/ui/frmUser.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int TwipsPerPixel = 15;

QPushButton *newButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

void tell(const QString &text)
{
    Global().prompter().information(QStringLiteral("User"), text);
}

} // namespace

frmUsers::frmUsers(Database &db, QWidget *parent) : QDialog(parent, FixedDialogFlags), m_db(db)
{
    setObjectName(QStringLiteral("frmUsers"));
    setWindowTitle(QStringLiteral("User Management"));

    auto *frame = new QGroupBox(QStringLiteral("Current Users"), this);
    m_flxUsers = new QTableWidget(frame);
    m_flxUsers->setObjectName(QStringLiteral("flxUsers"));
    m_flxUsers->setWordWrap(true);
    m_flxUsers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_flxUsers->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_flxUsers->setSelectionMode(QAbstractItemView::SingleSelection);
    m_flxUsers->verticalHeader()->hide();
    m_flxUsers->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter |
                                                        Qt::Alignment(Qt::TextWordWrap));
    int width = 0;
    for (const int twips : UserListRows::widths())
        width += twips / TwipsPerPixel;
    m_flxUsers->setMinimumSize(width + 4, 240);

    QPushButton *cmdNewUser = newButton("cmdNewUser", QStringLiteral("New User..."), frame);
    QPushButton *cmdEditUser = newButton("cmdEditUser", QStringLiteral("Edit User..."), frame);
    QPushButton *cmdDeleteUser = newButton("cmdDeleteUser", QStringLiteral("Delete User"), frame);
    QPushButton *cmdDone = newButton("cmdDone", QStringLiteral("Done"), this);
    connect(cmdNewUser, &QPushButton::clicked, this, &frmUsers::newUser);
    connect(cmdEditUser, &QPushButton::clicked, this, &frmUsers::editUser);
    connect(m_flxUsers, &QTableWidget::cellDoubleClicked, this, &frmUsers::editUser);
    connect(cmdDeleteUser, &QPushButton::clicked, this, &frmUsers::deleteUser);
    connect(cmdDone, &QPushButton::clicked, this, &QDialog::reject);

    auto *commands = new QHBoxLayout;
    commands->addWidget(cmdNewUser);
    commands->addWidget(cmdEditUser);
    commands->addWidget(cmdDeleteUser);
    commands->addStretch();
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_flxUsers);
    frameLayout->addLayout(commands);
    auto *done = new QHBoxLayout;
    done->addStretch();
    done->addWidget(cmdDone);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(frame);
    layout->addLayout(done);

    FillUserGrid();
}

void frmUsers::FillUserGrid()
{
    const QStringList headings = UserListRows::headings();
    const QList<int> widths = UserListRows::widths();
    const QList<int> centred = UserListRows::centredColumns();
    m_flxUsers->clear();
    m_flxUsers->setRowCount(0);
    m_flxUsers->setColumnCount(int(headings.size()));
    m_flxUsers->setHorizontalHeaderLabels(headings);
    m_flxUsers->horizontalHeader()->setFixedHeight(UserListRows::HeadingHeight / TwipsPerPixel);
    for (int c = 0; c < widths.size(); ++c)
        m_flxUsers->setColumnWidth(c, widths.at(c) / TwipsPerPixel);

    const QDate today = QDate::currentDate();
    for (const UserRecord &user : ReadUserList(m_db)) {
        const int row = m_flxUsers->rowCount();
        m_flxUsers->insertRow(row);
        const QStringList cells = UserListRows::cells(user, today);
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            item->setTextAlignment(centred.contains(c) ? Qt::AlignCenter
                                                       : Qt::AlignLeft | Qt::AlignVCenter);
            m_flxUsers->setItem(row, c, item);
        }
        m_flxUsers->setRowHeight(row, UserListRows::rowHeight(user) / TwipsPerPixel);
    }
}

QString frmUsers::currentUserID() const
{
    const QTableWidgetItem *item = m_flxUsers->item(m_flxUsers->currentRow(), 0);
    return item ? item->text() : QString();
}

void frmUsers::newUser()
{
    runEditor(QLatin1String(frmUser::AddNewUser));
}

void frmUsers::editUser()
{
    const QString userID = currentUserID();
    if (!userID.isEmpty())
        runEditor(userID);
}

void frmUsers::runEditor(const QString &userID)
{
    frmUser editor(m_db, userID, this);
    editor.exec();
    if (editor.Cancelled())
        return;
    const bool adding = userID == QLatin1String(frmUser::AddNewUser);
    try {
        const UserAccounts::Outcome outcome = adding ? UserAccounts::add(m_db, editor.entry())
                                                     : UserAccounts::update(m_db, editor.entry());
        if (outcome != UserAccounts::Outcome::Done) {
            tell(UserAccounts::message(outcome, adding));
            return;
        }
    } catch (const NumberedError &e) {
        tell(e.description());
        return;
    }
    FillUserGrid();
}

void frmUsers::deleteUser()
{
    const QString userID = currentUserID();
    if (userID.isEmpty())
        return;
    if (Global().prompter().question(
            QStringLiteral("User"),
            QStringLiteral("Are you sure you want to delete userid ") + userID + QLatin1Char('?'),
            Prompter::Buttons::YesNo, Prompter::Icon::Question, Prompter::Yes) != Prompter::Yes)
        return;
    try {
        switch (UserAccounts::remove(m_db, userID)) {
        case UserAccounts::Outcome::Done:
            FillUserGrid();
            return;
        case UserAccounts::Outcome::LastAdministrator:
            tell(UserAccounts::message(UserAccounts::Outcome::LastAdministrator, false));
            return;
        default:
            tell(QStringLiteral("Could not delete this user."));
            return;
        }
    } catch (const NumberedError &e) {
        tell(e.description());
    }
}
