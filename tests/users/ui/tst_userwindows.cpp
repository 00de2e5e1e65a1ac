/*
 * Exercises the windows for managing users, administrator options and a user's own options against
 * real database files. A test creates a schema, adds users through UserAccounts, works a window by
 * the object names of its widgets, and then compares the stored rows, the global state and the
 * recorded messages. Modal editors are handled by a callback registered before the click that
 * opens them. OtherProgram writes to or locks the same file to show what happens when someone else
 * uses it. Global() is shared by the tests, so init() resets it before each one.
 */
#include "common/GlobalState.h"
#include "common/PasswordHash.h"
#include "files/FileOptions.h"
#include "files/ui/frmAdminOptions.h"
#include "support/DialogDriver.h"
#include "support/FakePrompter.h"
#include "support/OtherProgram.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"
#include "users/LoginDecision.h"
#include "users/MasterPassword.h"
#include "users/UserAccounts.h"
#include "users/UserRecord.h"
#include "users/ui/frmUser.h"
#include "users/ui/frmUserOptions.h"
#include "users/ui/frmUsers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

using namespace DialogDriver;

namespace {

// Goes through the same add routine as the program, so the password is stored hashed. The access
// level keeps the default of UserEntry, and the fixed date lets a later test see whether an edit
// touched it. A failing QCOMPARE leaves only this helper; the test itself runs on.
void addAdmin(TestDatabase &t)
{
    UserEntry admin;
    admin.UserID = QStringLiteral("admin");
    admin.NewPassword = QStringLiteral("adminpw");
    admin.LastChanged = QDate(2026, 1, 1);
    QCOMPARE(UserAccounts::add(t.db(), admin), UserAccounts::Outcome::Done);
}

// The reference is valid only as long as the window lives, and the table must exist under this
// name, since the pointer is not checked.
QTableWidget &grid(frmUsers &w)
{
    return *w.findChild<QTableWidget *>("flxUsers");
}

// Whether the grid's last column shows whole once the grid is scrolled to
// its right end.
bool lastColumnComesIntoView(QTableWidget &list)
{
    QScrollBar &bar = *list.horizontalScrollBar();
    bar.setValue(bar.maximum());
    const int last = list.columnCount() - 1;
    // Positions count from the left edge of the viewport after scrolling. With a viewport 400
    // wide, a last column at 310 may be 90 wide (310 + 90 = 400) but not 91. A column wider than
    // the viewport fails too.
    return list.columnViewportPosition(last) >= 0 &&
           list.columnViewportPosition(last) + list.columnWidth(last) <= list.viewport()->width();
}

// A file of the administrator "admin", whose options are all chosen, and the
// coach "coach", added since, whose options are not; open as the program's
// file with "admin" logged in as a load logs him in.
void openWithTwoUsers(const QString &path)
{
    TestDatabase t = TestDatabase::createSchemaOnly(path);
    addAdmin(t);
    UserEntry coach;
    coach.UserID = QStringLiteral("coach");
    coach.NewPassword = QStringLiteral("coachpw");
    coach.AccessLevel = AccessLevels::Edit;
    coach.LastChanged = QDate(2026, 1, 1);
    QCOMPARE(UserAccounts::add(t.db(), coach), UserAccounts::Outcome::Done);
    // Written by SQL to the administrator's row alone, so the coach's option columns stay Null.
    // The tests need that contrast to notice options leaking from one user to the other.
    t.db().execute(
        QStringLiteral("update Users set NavigationPaneFontSize=3, DetailPaneFontSize=4, "
                       "NavigationTooltipsActive=1, DetailTooltipsActive=1, ShowColorLegends=1, "
                       "MobileDeviceType=1, MobileDeviceName='pda' where UserID='admin'"));
    t.close();
    GlobalState &g = Global();
    // The order matters: the reading below uses both the opened database and the user ID set here.
    g.CurrentDatabase = Database::open(path);
    g.UserID = QStringLiteral("admin");
    ReadUserOptions(*g.CurrentDatabase, g.UserID);
}

QVariantList optionsRow(const QString &userID)
{
    Recordset rs = Global().CurrentDatabase->openRecordset(
        QStringLiteral("select NavigationPaneFontSize, DetailPaneFontSize, "
                       "NavigationTooltipsActive, DetailTooltipsActive, ShowColorLegends, "
                       "MobileDeviceType, MobileDeviceName from Users where UserID=?"),
        {userID});
    QVariantList row;
    // A Null is turned into a plain QVariant(), so that the expected lists can be written with
    // QVariant() whatever type the recordset gives its Null.
    for (int i = 0; i < 7; ++i)
        row << (rs.value(i).isNull() ? QVariant() : rs.value(i));
    return row;
}

} // namespace

class tst_UserWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test, not after it, so it does not clean up behind the last one. Tests that
    // open CurrentDatabase therefore release it themselves at their end.
    void init() { Global().reset(); }

    void newUserIsStoredWithHashedPasswordAndListed();
    void userIdInUseIsRefusedAndListUnchanged();
    void editorNeverShowsStoredPasswordAndKeepsIt();
    void anEditKeepsWhatAnotherProgramChangedMeanwhile();
    void lastAdministratorCannotBeDeleted();
    void listShowsHeadingsAndCellsWhole();
    void accessListShowsEveryEntryWhole();
    void accountManagementNeverOutgrowsTheScreen();
    void refusedBackupSettingsKeepTheWindowOpen();
    void administratorSetsTheMasterPasswordTypedTwice();
    void userOptionsApplyStoresAndAnnounces();
    void userOptionsAreEachUsersOwn();
    void userOptionsOkWritesWhatChangedAndStaysWhenRefused();
};

void tst_UserWindows::newUserIsStoredWithHashedPasswordAndListed()
{
    TestHome home;
    FakePrompter prompter;
    prompter.allowMessages = false;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("u.mdb"));
    // The ids returned by insert link team to sport and sport to program. This chain yields the
    // single access entry "Track - Sprint - Boys" that is ticked and checked further down.
    const qint64 program =
        t.insert("Programs", {{"ProgramDescription", "Track"}, {"ProgramExpanded", 0}});
    const qint64 sport =
        t.insert("Sports", {{"SportDescription", "Sprint"}, {"SportProgramID", program}});
    t.insert("Teams", {{"TeamDescription", "Boys"}, {"TeamSportID", sport}});
    addAdmin(t);
    frmUsers users(t.db());
    users.show();
    QCOMPARE(grid(users).rowCount(), 1);

    // Registered before cmdNewUser is clicked, because that click does not return until the editor
    // has closed.
    whenShown<frmUser>([](frmUser &d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("New User"));
        type(d, "txtUserID", "coach");
        type(d, "txtPassword", "secret");
        type(d, "txtPasswordAgain", "secret");
        auto *level = d.findChild<QComboBox *>("cboAccessLevel");
        level->setCurrentIndex(1);
        // Setting the index in code does not emit activated(), which Qt sends only for a choice
        // made by the user, so the signal is sent by hand for the slots that wait for it.
        Q_EMIT level->activated(1);
        d.findChild<QListWidget *>("lstAccessList")->item(0)->setCheckState(Qt::Checked);
        click(d, "cmdOK");
    });
    click(users, "cmdNewUser");

    const UserRecord stored = *ReadUser(t.db(), "coach");
    QVERIFY(PasswordMatches(stored.PasswordHash, "secret"));
    QCOMPARE(stored.AccessLevel, 1);
    QCOMPARE(stored.AccessList, QStringLiteral("Track - Sprint - Boys"));
    QCOMPARE(stored.PasswordDate, QDate::currentDate());
    // The row count shows that the list was refreshed after the editor closed. Column 2 of the new
    // row says only that a password is set, never what it is.
    QCOMPARE(grid(users).rowCount(), 2);
    QCOMPARE(grid(users).item(1, 2)->text(), QStringLiteral("Set"));
}

void tst_UserWindows::userIdInUseIsRefusedAndListUnchanged()
{
    TestHome home;
    FakePrompter prompter;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("u.mdb"));
    addAdmin(t);
    frmUsers users(t.db());
    users.show();
    whenShown<frmUser>([](frmUser &d) {
        // The stored ID is "admin": IDs that differ only in case count as the same user.
        type(d, "txtUserID", "ADMIN");
        click(d, "cmdOK");
    });
    click(users, "cmdNewUser");
    QCOMPARE(prompter.shown().size(), 1);
    QCOMPARE(prompter.shown().first().text,
             UserAccounts::message(UserAccounts::Outcome::DuplicateID, true));
    QCOMPARE(grid(users).rowCount(), 1);
}

void tst_UserWindows::editorNeverShowsStoredPasswordAndKeepsIt()
{
    TestHome home;
    FakePrompter prompter;
    prompter.allowMessages = false;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("u.mdb"));
    addAdmin(t);
    // Taken before the edit, so that the comparison at the end shows whether the stored hash was
    // left alone.
    const QString hash = ReadUser(t.db(), "admin")->PasswordHash;
    frmUsers users(t.db());
    users.show();
    // The Edit button works on the current row, so one has to be chosen first.
    grid(users).setCurrentCell(0, 0);
    whenShown<frmUser>([](frmUser &d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Edit User"));
        QVERIFY(d.findChild<QLineEdit *>("txtPassword")->text().isEmpty());
        QVERIFY(d.findChild<QLineEdit *>("txtUserID")->isReadOnly());
        // Changing the name gives OK something to write. The password box stays empty, which must
        // mean "keep the password" and not "set an empty one".
        d.findChild<QComboBox *>("cboUserName")->setCurrentText("Ann Admin");
        click(d, "cmdOK");
    });
    click(users, "cmdEditUser");
    const UserRecord stored = *ReadUser(t.db(), "admin");
    QCOMPARE(stored.PasswordHash, hash);
    // Still the date given by addAdmin(): an edit without a new password must not renew the
    // password's age.
    QCOMPARE(stored.PasswordDate, QDate(2026, 1, 1));
    QCOMPARE(stored.UserName, QStringLiteral("Ann Admin"));
}

// The editor writes what was changed in it: a name another program stored
// while it was open stays.
void tst_UserWindows::anEditKeepsWhatAnotherProgramChangedMeanwhile()
{
    TestHome home;
    FakePrompter prompter;
    prompter.allowMessages = false;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("u.mdb"));
    addAdmin(t);
    OtherProgram other(t.db().path());
    frmUsers users(t.db());
    users.show();
    grid(users).setCurrentCell(0, 0);
    whenShown<frmUser>([&other](frmUser &d) {
        // Runs when the editor has already loaded the user, so the editor still holds the old
        // name. If OK wrote all fields back, it would overwrite "Ann Other" with it.
        other.execute(QStringLiteral("update Users set UserName = 'Ann Other' where UserID = ?"),
                      {QStringLiteral("admin")});
        d.findChild<QCheckBox *>("chkUserCanChangePassword")->setChecked(false);
        click(d, "cmdOK");
    });
    click(users, "cmdEditUser");
    const UserRecord stored = *ReadUser(t.db(), "admin");
    QCOMPARE(stored.UserName, QStringLiteral("Ann Other"));
    QVERIFY(!stored.PasswordEditableByUser);
}

void tst_UserWindows::lastAdministratorCannotBeDeleted()
{
    TestHome home;
    FakePrompter prompter;
    // Answers the confirmation, so the deletion really goes ahead and is refused by the account
    // rules, not by the user.
    prompter.scriptAnswer(Prompter::Yes);
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("u.mdb"));
    addAdmin(t);
    frmUsers users(t.db());
    users.show();
    grid(users).setCurrentCell(0, 0);
    click(users, "cmdDeleteUser");
    // First the question, then the refusal. Afterwards the user must still be in the table and in
    // the grid.
    QCOMPARE(prompter.shown().size(), 2);
    QCOMPARE(prompter.shown().at(0).text,
             QStringLiteral("Are you sure you want to delete userid admin?"));
    QCOMPARE(prompter.shown().at(1).text,
             UserAccounts::message(UserAccounts::Outcome::LastAdministrator, false));
    QVERIFY(ReadUser(t.db(), "admin"));
    QCOMPARE(grid(users).rowCount(), 1);
}

void tst_UserWindows::listShowsHeadingsAndCellsWhole()
{
    TestHome home;
    FakePrompter prompter;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("u.mdb"));
    addAdmin(t);
    UserEntry viewer;
    // A long ID and two access entries, joined by '+', make this row the hard case for column
    // width and row height. No password is given either.
    viewer.UserID = QStringLiteral("assistant.coach.of.the.varsity");
    viewer.AccessLevel = AccessLevels::ViewAll;
    viewer.AccessList = QStringLiteral("Track - Sprint - Boys+Track - Sprint - Girls");
    QCOMPARE(UserAccounts::add(t.db(), viewer), UserAccounts::Outcome::Done);
    frmUsers users(t.db());
    users.show();
    QTableWidget &list = grid(users);
    const QHeaderView &header = *list.horizontalHeader();
    const QFontMetrics headingFont(header.font());
    const QFontMetrics cellFont(list.font());
    QCOMPARE(list.item(1, 3)->text(), QStringLiteral("View Only"));
    for (int c = 0; c < list.columnCount(); ++c) {
        const QString heading = list.horizontalHeaderItem(c)->text();
        const int width = list.columnWidth(c);
        // Wrapping breaks a heading only between words, so the longest word alone decides the
        // least width of the column.
        for (const QString &word : heading.split(' '))
            QVERIFY2(headingFont.horizontalAdvance(word) < width, qPrintable(heading));
        // The height of 1000 is only room to wrap in; the result tells how tall the heading
        // becomes at the real column width, and the header must be taller than that.
        const QRect wrapped = headingFont.boundingRect(QRect(0, 0, width, 1000),
                                                       Qt::AlignCenter | Qt::TextWordWrap, heading);
        QVERIFY2(wrapped.height() < header.height(), qPrintable(heading));
        for (int r = 0; r < list.rowCount(); ++r) {
            const QStringList lines = list.item(r, c)->text().split('\n');
            for (const QString &line : lines)
                QVERIFY2(cellFont.horizontalAdvance(line.trimmed()) < width, qPrintable(line));
            // Each line of the cell needs a full line of the font: two lines of a font 15 high
            // need a row of at least 30.
            QVERIFY(lines.size() * cellFont.height() <= list.rowHeight(r));
        }
    }
    // Every column shows, or is scrolled to where the screen is narrower.
    QVERIFY(lastColumnComesIntoView(list));
}

void tst_UserWindows::accountManagementNeverOutgrowsTheScreen()
{
    TestHome home;
    FakePrompter prompter;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("u.mdb"));
    addAdmin(t);
    // Seven users with long names and three access entries each, apart from the administrator, ask
    // for more room than a small screen has, so the window must limit itself and let the list
    // scroll.
    for (int i = 1; i <= 6; ++i) {
        UserEntry coach;
        coach.UserID = QStringLiteral("assistant.coach.number.%1").arg(i);
        coach.UserName = QStringLiteral("Assistant Coach of the Varsity Sprinters %1").arg(i);
        coach.AccessLevel = AccessLevels::Edit;
        coach.AccessList = QStringLiteral(
            "Strength and Conditioning - Speed and Agility Development - Varsity Sprinters+"
            "Strength and Conditioning - Speed and Agility Development - Junior Varsity+"
            "Strength and Conditioning - Football - Varsity Offensive Line");
        QCOMPARE(UserAccounts::add(t.db(), coach), UserAccounts::Outcome::Done);
    }
    frmUsers users(t.db());
    users.show();
    QVERIFY(QTest::qWaitForWindowExposed(&users));
    // The available area leaves out panels and task bars, and frameGeometry() below includes the
    // title bar and borders, so the comparison covers what the user really sees.
    const QRect screen = users.screen()->availableGeometry();
    QVERIFY2(users.frameGeometry().width() <= screen.width(),
             qPrintable(QStringLiteral("%1 wide on a screen of %2")
                            .arg(users.frameGeometry().width())
                            .arg(screen.width())));
    QVERIFY(users.frameGeometry().height() <= screen.height());
    const auto *done = users.findChild<QPushButton *>("cmdDone");
    // The button's corner is converted to screen coordinates first, since its own position is
    // relative to its parent. A window that fits could still have pushed the button out of reach.
    QVERIFY(screen.contains(QRect(done->mapToGlobal(QPoint(0, 0)), done->size())));
    // The list scrolls to its last column.
    QVERIFY(lastColumnComesIntoView(grid(users)));
}

void tst_UserWindows::accessListShowsEveryEntryWhole()
{
    TestHome home;
    FakePrompter prompter;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("u.mdb"));
    // The long program, sport and team names are joined into one entry, which makes it far wider
    // than the short "Boys" entry beside it.
    const qint64 program = t.insert(
        "Programs", {{"ProgramDescription", "Strength and Conditioning"}, {"ProgramExpanded", 0}});
    const qint64 sport = t.insert("Sports", {{"SportDescription", "Speed and Agility Development"},
                                             {"SportProgramID", program}});
    t.insert("Teams",
             {{"TeamDescription", "Varsity and Junior Varsity Sprinters"}, {"TeamSportID", sport}});
    t.insert("Teams", {{"TeamDescription", "Boys"}, {"TeamSportID", sport}});
    frmUser dialog(t.db(), QLatin1String(frmUser::AddNewUser));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const auto &list = *dialog.findChild<QListWidget *>("lstAccessList");
    QCOMPARE(list.count(), 2);
    for (int i = 0; i < list.count(); ++i) {
        const QString entry = list.item(i)->text();
        const QRect shown = list.visualItemRect(list.item(i));
        // The width the entry asks for is compared with the width its row really gets; a smaller
        // row would cut the text short.
        QVERIFY2(list.sizeHintForIndex(list.model()->index(i, 0)).width() <= shown.width(),
                 qPrintable(entry));
        // QRect::right() is left + width - 1, hence the strict comparison: a row at 0 that is 200
        // wide ends at 199 and just fits a viewport of 200.
        QVERIFY2(shown.left() >= 0 && shown.right() < list.viewport()->width(), qPrintable(entry));
    }
}

void tst_UserWindows::refusedBackupSettingsKeepTheWindowOpen()
{
    TestHome home;
    FakePrompter prompter;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("u.mdb"));
    TestDatabase::addConfigOptions(t.db());
    // A marker value: if the refused OK stored anything, this text would be replaced by the blanks
    // typed below.
    Global().BackupPath = QStringLiteral("kept");
    frmAdminOptions options(t.db());
    options.show();
    QVERIFY(!options.findChild<QLineEdit *>("txtBackupPath")->isEnabled());
    options.findChild<QCheckBox *>("chkDailyBackup")->setChecked(true);
    QVERIFY(options.findChild<QLineEdit *>("txtBackupPath")->isEnabled());
    // Blanks alone count as no path, so a check for an empty text without trimming would let this
    // through.
    type(options, "txtBackupPath", "  ");
    click(options, "cmdOK");
    QVERIFY(options.isVisible());
    QCOMPARE(prompter.shown().first().title, QStringLiteral("BackupLocation"));
    // The settings are checked before any of them is taken over: neither the tick nor the path may
    // reach the globals when OK is refused.
    QVERIFY(!Global().BackupOnStartup);
    QCOMPARE(Global().BackupPath, QStringLiteral("kept"));

    // The tick made earlier is still there, so correcting the path is enough for the second OK to
    // go through.
    type(options, "txtBackupPath", home.path());
    type(options, "txtDaysToKeep", "7");
    click(options, "cmdOK");
    QVERIFY(!options.isVisible());
    QVERIFY(Global().BackupOnStartup);
    QCOMPARE(Global().BackupDaysToKeep, 7);
}

void tst_UserWindows::administratorSetsTheMasterPasswordTypedTwice()
{
    TestHome home;
    FakePrompter prompter;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("u.mdb"));
    TestDatabase::addConfigOptions(t.db());
    frmAdminOptions options(t.db());
    options.show();
    QVERIFY(
        options.findChild<QLabel *>("lblMasterPassword")->text().contains("No master password"));
    type(options, "txtMasterPassword", "Open Sesame");
    // Differs from the first entry in one letter, n for m, so the two boxes do not match and
    // nothing may be stored.
    type(options, "txtMasterPasswordAgain", "Open Sesane");
    click(options, "cmdOK");
    QVERIFY(options.isVisible());
    QCOMPARE(prompter.shown().last().title, QStringLiteral("Master Password"));
    QVERIFY(!MasterPassword::isSet());

    // A refused backup entry stores no master password either.
    type(options, "txtMasterPasswordAgain", "Open Sesame");
    options.findChild<QCheckBox *>("chkDailyBackup")->setChecked(true);
    type(options, "txtBackupPath", "");
    click(options, "cmdOK");
    QCOMPARE(prompter.shown().last().title, QStringLiteral("BackupLocation"));
    QVERIFY(!MasterPassword::isSet());

    // With the daily backup off, the empty path no longer matters. The master password is not
    // typed again, so the boxes must have kept it through both refusals.
    options.findChild<QCheckBox *>("chkDailyBackup")->setChecked(false);
    click(options, "cmdOK");
    QVERIFY(!options.isVisible());
    // Typed as "Open Sesame" but matched in small letters: case does not count for the master
    // password.
    QVERIFY(MasterPassword::matches("open sesame"));

    // Both boxes left empty keep the master password.
    frmAdminOptions again(t.db());
    again.show();
    QVERIFY(again.findChild<QLabel *>("lblMasterPassword")->text().contains("is set"));
    click(again, "cmdOK");
    QVERIFY(!again.isVisible());
    QVERIFY(MasterPassword::matches("Open Sesame"));
}

void tst_UserWindows::userOptionsApplyStoresAndAnnounces()
{
    TestHome home;
    FakePrompter prompter;
    prompter.allowMessages = false;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("u.mdb"));
    addAdmin(t);
    GlobalState &g = Global();
    t.close();
    g.CurrentDatabase = Database::open(home.file("u.mdb"));
    g.UserID = QStringLiteral("admin");
    g.NavigationPaneFontSize = 0; // shows as Small
    g.DetailPaneFontSize = 9;     // outside the codes: Small
    frmUserOptions options;
    // Connected before Apply is clicked, because a spy records only the signals sent after it was
    // created.
    QSignalSpy applied(&options, &frmUserOptions::preferencesApplied);
    auto *detail = options.findChild<QComboBox *>("cboDetailFontSize");
    QCOMPARE(options.findChild<QComboBox *>("cboNavigationFontSize")->currentText(),
             QStringLiteral("Small"));
    QCOMPARE(detail->currentText(), QStringLiteral("Small"));
    // The boxes count from 0 and the codes from 1, so index 3 is code 4. The sample label changes
    // to 12 points at once, while the global keeps its 9 until Apply.
    detail->setCurrentIndex(3);
    QCOMPARE(options.findChild<QLabel *>("lblDetailFontSize")->font().pointSize(), 12);
    QCOMPARE(g.DetailPaneFontSize, 9.0f);
    click(options, "cmdApply");
    QCOMPARE(applied.count(), 1);
    QCOMPARE(g.DetailPaneFontSize, 4.0f);
    // Nobody touched this box, yet its 0 becomes 1: Apply takes over the size that is shown, and
    // Small is code 1.
    QCOMPARE(g.NavigationPaneFontSize, 1.0f);
    // The query needs no condition, since "admin" is the only user in this file.
    QCOMPARE(
        g.CurrentDatabase->openRecordset(QStringLiteral("select DetailPaneFontSize from Users"))
            .value(0)
            .toInt(),
        4);
    // Closes the file while the test's folder still exists; the local objects are destroyed only
    // after this line.
    g.CurrentDatabase.reset();
}

// After "admin" logs out and "coach" logs in in the same window, the coach's
// options are his own: none of the administrator's, and his OK writes his
// choice alone.
void tst_UserWindows::userOptionsAreEachUsersOwn()
{
    TestHome home;
    FakePrompter prompter;
    prompter.allowMessages = false;
    openWithTwoUsers(home.file("u.mdb"));
    GlobalState &g = Global();
    QVERIFY(g.ShowColorLegends);
    // Kept for the comparison at the end, which shows that the coach's OK did not write to the
    // administrator's row.
    const QVariantList admin = optionsRow(QStringLiteral("admin"));
    g.logOut();
    g.UserID = QStringLiteral("coach");
    // The coach's columns are Null, so reading them must give the default values. If Null merely
    // left a global as it was and the log-out had not cleared it, the administrator's "pda" would
    // still be there.
    ReadUserOptions(*g.CurrentDatabase, g.UserID);
    QVERIFY(!g.ShowColorLegends);
    QCOMPARE(g.MobileDeviceType, 0);
    QCOMPARE(g.MobileDeviceName, QString());

    frmUserOptions options;
    options.show();
    QVERIFY(!options.findChild<QCheckBox *>("chkShowColorLegends")->isChecked());
    QVERIFY(!options.findChild<QCheckBox *>("chkDetailTooltips")->isChecked());
    // Index 2 is code 3, the 3.0 expected in the second column below. The columns still Null there
    // show that options he did not choose are not written as 0.
    options.findChild<QComboBox *>("cboDetailFontSize")->setCurrentIndex(2);
    click(options, "cmdOK");
    QVERIFY(!options.isVisible());
    // The sizes were given their first values when he logged in.
    QCOMPARE(optionsRow(QStringLiteral("coach")),
             (QVariantList{1.0, 3.0, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}));
    QCOMPARE(optionsRow(QStringLiteral("admin")), admin);
    g.CurrentDatabase.reset();
}

// OK writes only what was changed in the dialog, so that another window of
// the same user keeps its changes; a save another program holds off keeps
// the dialog open with what was chosen, and OK stores it once the file is free.
void tst_UserWindows::userOptionsOkWritesWhatChangedAndStaysWhenRefused()
{
    TestHome home;
    FakePrompter prompter;
    openWithTwoUsers(home.file("u.mdb"));
    GlobalState &g = Global();
    frmUserOptions options;
    options.show();
    OtherProgram other(home.file("u.mdb"));
    // The dialog was built before this update, so it still shows the tooltips as on and the
    // navigation size as 3. Writing those back would undo the other window's changes.
    other.execute(QStringLiteral("update Users set DetailTooltipsActive=0, "
                                 "NavigationPaneFontSize=1 where UserID='admin'"));
    auto *legends = options.findChild<QCheckBox *>("chkShowColorLegends");
    legends->setChecked(false);

    // The lock is set after the other program's own update and just before OK, so the save is the
    // step that is refused.
    other.hold(OtherProgram::Hold::Write);
    click(options, "cmdOK");
    QVERIFY(options.isVisible());
    QCOMPARE(prompter.shown().size(), 1);
    QVERIFY(!legends->isChecked());
    // The global changes only with a successful save: the dialog shows the new choice while the
    // program still works with the stored one.
    QVERIFY(g.ShowColorLegends);
    other.release();

    click(options, "cmdOK");
    QVERIFY(!options.isVisible());
    QVERIFY(!g.ShowColorLegends);
    // The 1.0 and the first 0 come from the other program, the second 0 is the legends box
    // unticked here, and 4.0, 1, 1 and "pda" are the values from openWithTwoUsers().
    QCOMPARE(optionsRow(QStringLiteral("admin")),
             (QVariantList{1.0, 4.0, 1, 0, 0, 1, QStringLiteral("pda")}));
    g.CurrentDatabase.reset();
}

QTEST_MAIN(tst_UserWindows)
#include "tst_userwindows.moc"
