/*
 * Shows the users of a database in a grid and runs the add, edit and delete commands on them. The
 * constructor builds the widgets, connects the buttons and fills the grid. Edit and delete take
 * the user ID from the first cell of the current row, and UserAccounts carries out the change.
 * After a successful change the whole grid is rebuilt instead of being patched. Filling, widening
 * the columns to their text and narrowing to the screen run in that order, because each step
 * starts from the sizes the one before it left.
 */
#include "users/ui/frmUsers.h"

#include "commands/CommandSteps.h"
#include "commands/ui/ShowUntilStored.h"
#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/Prompter.h"
#include "common/Today.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/ReturnKey.h"
#include "users/UserAccounts.h"
#include "users/UserListRows.h"
#include "users/UserRecord.h"
#include "users/ui/frmUser.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// UserListRows gives widths and heights in twips. At 96 dots per inch a pixel is 1440 / 96 = 15
// twips; the integer division drops any fraction.
constexpr int TwipsPerPixel = 15;
// Room left for the borders a window manager draws around the window.
constexpr int WindowFrameAllowance = 16;
// The narrowest the grid becomes on a small screen.
constexpr int NarrowestGrid = 320;

QPushButton *newButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Widens each column to its widest heading word and cell line, raises each row
// to its lines and the heading row to its wrapped headings, and sizes the grid
// to show every column: headings and cells are never cut.
void fitToText(QTableWidget &grid)
{
    QHeaderView &header = *grid.horizontalHeader();
    const QFontMetrics headingFont(header.font());
    const QFontMetrics cellFont(grid.font());
    // The style's margin counts twice, once for each side of the text, and the 4 is a little extra
    // room.
    const int headingPadding = 2 * grid.style()->pixelMetric(QStyle::PM_HeaderMargin) + 4;
    const int cellPadding = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 4;
    // FillUserGrid() has just set the heading height back to its base value, so the growth below
    // does not add up from one refill to the next.
    int headingHeight = header.height();
    int total = 0;
    for (int c = 0; c < grid.columnCount(); ++c) {
        const QString heading = grid.horizontalHeaderItem(c)->text();
        // The present width is the lower limit: a column can grow here but never shrink.
        int width = grid.columnWidth(c);
        // Headings wrap between words, so the widest single word decides the width. Cells are
        // measured by whole lines instead, which keeps them from wrapping.
        for (const QString &word : heading.split(QLatin1Char(' ')))
            width = qMax(width, headingFont.horizontalAdvance(word) + headingPadding);
        for (int r = 0; r < grid.rowCount(); ++r) {
            if (const QTableWidgetItem *item = grid.item(r, c)) {
                for (const QString &line : item->text().split(QLatin1Char('\n')))
                    width = qMax(width, cellFont.horizontalAdvance(line.trimmed()) + cellPadding);
            }
        }
        grid.setColumnWidth(c, width);
        total += width;
        // The height of 1000 only gives the text room to wrap; the rectangle that comes back has
        // the height the heading really takes at this column width.
        const QRect wrapped = headingFont.boundingRect(QRect(0, 0, width - headingPadding, 1000),
                                                       Qt::AlignCenter | Qt::TextWordWrap, heading);
        headingHeight = qMax(headingHeight, wrapped.height() + headingPadding);
    }
    header.setFixedHeight(headingHeight);
    for (int r = 0; r < grid.rowCount(); ++r) {
        // The cell with the most lines sets the row height. A text with two line breaks counts as
        // three lines, and a row of empty cells still counts as one.
        int lines = 1;
        for (int c = 0; c < grid.columnCount(); ++c) {
            if (const QTableWidgetItem *item = grid.item(r, c))
                lines = qMax(lines, int(item->text().count(QLatin1Char('\n'))) + 1);
        }
        grid.setRowHeight(r, qMax(grid.rowHeight(r), lines * cellFont.lineSpacing() + 6));
    }
    // Room for the vertical scroll bar is included, so that its appearance does not cover part of
    // the last column. fitOnScreen() may lower this minimum again.
    grid.setMinimumWidth(total + 2 * grid.frameWidth() +
                         grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void tell(const QString &text)
{
    Global().prompter().information(QStringLiteral("User"), text);
}

} // namespace

// The database is kept by reference and must outlive the dialog.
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
    m_flxUsers->setMinimumHeight(240);

    QPushButton *cmdNewUser = newButton("cmdNewUser", QStringLiteral("New User..."), frame);
    QPushButton *cmdEditUser = newButton("cmdEditUser", QStringLiteral("Edit User..."), frame);
    QPushButton *cmdDeleteUser = newButton("cmdDeleteUser", QStringLiteral("Delete User"), frame);
    QPushButton *cmdDone = newButton("cmdDone", QStringLiteral("Done"), this);
    connect(cmdNewUser, &QPushButton::clicked, this, &frmUsers::newUser);
    connect(cmdEditUser, &QPushButton::clicked, this, &frmUsers::editUser);
    connect(m_flxUsers, &QTableWidget::cellDoubleClicked, this, &frmUsers::editUser);
    connect(cmdDeleteUser, &QPushButton::clicked, this, &frmUsers::deleteUser);
    // Closing by reject() loses nothing, since each command has stored its change by the time it
    // returns.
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
    // The window follows its size hint, so a new minimum width of the grid also resizes the
    // dialog. fitOnScreen() relies on this.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(frame);
    layout->addLayout(done);

    // The layout must be in place before this call, because fitOnScreen() uses layout() without a
    // check.
    FillUserGrid();
    ReturnPressesOnlyTheDefault(*this);
}

void frmUsers::FillUserGrid()
{
    const QStringList headings = UserListRows::headings();
    const QList<int> widths = UserListRows::widths();
    const QList<int> centred = UserListRows::centredColumns();
    // clear() empties headings and cells but keeps the row count, so the rows have to be removed
    // separately. Otherwise the rows inserted below would follow the old, empty ones.
    m_flxUsers->clear();
    m_flxUsers->setRowCount(0);
    m_flxUsers->setColumnCount(int(headings.size()));
    m_flxUsers->setHorizontalHeaderLabels(headings);
    // Heading height and column widths go back to their base values on every fill; without that,
    // columns widened for a user since deleted would stay wide.
    m_flxUsers->horizontalHeader()->setFixedHeight(UserListRows::HeadingHeight / TwipsPerPixel);
    for (int c = 0; c < widths.size(); ++c)
        m_flxUsers->setColumnWidth(c, widths.at(c) / TwipsPerPixel);

    // The date is read once, so that all rows are worked out against the same day even if the fill
    // runs past midnight.
    const QDate today = Today();
    for (const UserRecord &user : ReadUserList(m_db)) {
        const int row = m_flxUsers->rowCount();
        m_flxUsers->insertRow(row);
        const QStringList cells = UserListRows::cells(user, today);
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            item->setTextAlignment(centred.contains(c) ? Qt::AlignCenter
                                                       : Qt::AlignLeft | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes it when the grid is cleared.
            m_flxUsers->setItem(row, c, item);
        }
        m_flxUsers->setRowHeight(row, UserListRows::rowHeight(user) / TwipsPerPixel);
    }
    fitToText(*m_flxUsers);
    fitOnScreen();
}

void frmUsers::fitOnScreen()
{
    const QScreen *shownOn = screen();
    if (!shownOn)
        return;
    // The size hint is only current once the layout has taken in the minimum width that was just
    // set.
    layout()->activate();
    // Negative when the window is too wide. With 1024 pixels available and a hint of 1200, spare
    // is 1024 - 16 - 1200 = -192, and a grid minimum of 1100 becomes 908.
    const int spare =
        shownOn->availableGeometry().width() - WindowFrameAllowance - sizeHint().width();
    if (spare >= 0)
        return;
    m_flxUsers->setMinimumWidth(std::max(m_flxUsers->minimumWidth() + spare, NarrowestGrid));
    // Lays the dialog out again at once with the narrower grid.
    layout()->activate();
}

QString frmUsers::currentUserID() const
{
    // Without a current row, currentRow() is -1 and item() returns null, which gives the empty ID
    // that editUser() and deleteUser() take as nothing to do. Column 0 must therefore stay the
    // user ID column.
    const QTableWidgetItem *item = m_flxUsers->item(m_flxUsers->currentRow(), 0);
    return item ? item->text() : QString();
}

void frmUsers::newUser()
{
    // The marker takes the place of a user ID, and runEditor() compares against it to choose
    // between adding and updating.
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
    const bool adding = userID == QLatin1String(frmUser::AddNewUser);
    const auto store = [&](const UserEntry &entry) {
        // Stays empty when the step below never got as far as a result, which sets such a failure
        // apart from a refusal by UserAccounts.
        std::optional<UserAccounts::Outcome> outcome;
        const AnswerStored stored = CommandSteps::storeAnswer(m_db, [&] {
            // An update also receives the record as the editor loaded it, next to the new entry.
            outcome = adding ? UserAccounts::add(m_db, entry)
                             : UserAccounts::update(m_db, entry, editor.loaded());
            return *outcome == UserAccounts::Outcome::Done;
        });
        // Only a refusal by UserAccounts is worded here. If the outcome is missing, or is Done
        // although the answer was not stored, no message comes from this place.
        if (stored == AnswerStored::No && outcome && *outcome != UserAccounts::Outcome::Done)
            tell(UserAccounts::message(*outcome, adding));
        return stored;
    };
    // The grid is read again only when the editor ended with a stored entry; after a cancelled
    // edit it stays as it is.
    if (ShowUntilStored(
            editor, [&editor] { return editor.entry(); }, AnswerStore<UserEntry>(store)))
        FillUserGrid();
}

void frmUsers::deleteUser()
{
    const QString userID = currentUserID();
    if (userID.isEmpty())
        return;
    // Any answer other than Yes leaves the user in place.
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
        // This refusal has a text of its own, shared with the editor's messages; the false says
        // that no user was being added. The remaining outcomes get one general text.
        case UserAccounts::Outcome::LastAdministrator:
            tell(UserAccounts::message(UserAccounts::Outcome::LastAdministrator, false));
            return;
        default:
            tell(QStringLiteral("Could not delete this user."));
            return;
        }
    } catch (const NumberedError &e) {
        // A database error is shown to the user and goes no further; the grid keeps its rows
        // because it was not refilled.
        tell(e.description());
    }
}
