/*
 * Drives the main window's add and edit dialogs into a refused save and checks the message, the
 * dialog and the stored rows. A table of paths says how to reach each dialog, what to type and
 * where the stored value is found, and both data-driven tests pick their entries from it by name.
 * A path is given a callback that it runs just before the step showing the dialog; the callback
 * registers the work to do inside the dialog. The results are collected in local variables there
 * and compared once the path has returned.
 */
#include "mainwindow/FilledWindow.h"

#include "engine/Database.h"
#include "engine/FileInUseText.h"
#include "engine/Recordset.h"
#include "model/organisation/Athletes.h"
#include "support/DialogDriver.h"
#include "support/EventCount.h"
#include "support/OtherProgram.h"
#include "users/LoginDecision.h"
#include "users/ui/frmUsers.h"

#include <QDialog>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

#include <cstdio>
#include <functional>

// The add and edit dialogs of the real main window while another program
// holds the file: OK is refused in the program's words, the same dialog stays
// on screen with what was typed, and OK again stores it once the file is free.
class tst_RefusedDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Global().reset(); }
    void aDialogRefusedByAnotherProgramKeepsWhatWasTyped_data();
    void aDialogRefusedByAnotherProgramKeepsWhatWasTyped();
    void aSaveThatMeetsAChangeElsewhereIsToldInPlainWordsAndKeepsWhatWasTyped_data();
    void aSaveThatMeetsAChangeElsewhereIsToldInPlainWordsAndKeepsWhatWasTyped();
};

namespace {

using Window = FilledWindow;

// The first test inserts this user, fromChangePassword() signs in as it, and rowsWithPassword()
// reads its row, so all three have to use the same ID.
const QString PasswordUser = QStringLiteral("pat");

// Reaches the dialog; `arm` runs just before the step that shows it.
using Reach = std::function<void(Window &, const std::function<void()> &arm)>;

// The table below fills this by position, so the order of the fields matters. The last three have
// defaults and can be left out of an entry.
struct Path
{
    Reach reach;
    const char *box; // the text box typed into
    QString typed;   // what is typed there
    QString table;   // where the stored text is found
    QString column;
    QString stored = {}; // the value found there once stored; the typed text when empty
    // The rows holding what was typed, where the stored value is not the text.
    std::function<int(const QString &typed)> rowsStored = {};
    QString told = {}; // the box that says it was stored, if any
};

// The node is passed as a function because the table is built once and shared, while each test row
// has a window of its own. The key is looked up only when the path is walked.
Reach fromPopup(std::function<QString(const Window &)> node, const char *item)
{
    return [node, item](Window &w, const std::function<void()> &arm) {
        w.chooseFromPopup(node(w), item, arm);
    };
}

// The position dialogs, reached through the sport's positions list.
Reach fromPositions(const char *button)
{
    return [button](Window &w, const std::function<void()> &arm) {
        // Two dialogs open in turn. The popup's own callback waits for the positions list, and the
        // test's `arm` runs only once that list is up. Both waits ask for a plain QDialog, so
        // arming earlier could catch the list instead of the editor.
        w.chooseFromPopup(w.f.sport->Node, "mnuSportsList6", [arm, button] {
            DialogDriver::whenShown<QDialog>([arm, button](QDialog &positions) {
                auto *list = positions.findChild<QListWidget *>(QStringLiteral("lstPositions"));
                QVERIFY(list);
                list->setCurrentRow(0);
                arm();
                DialogDriver::click(positions, button);
                positions.reject();
            });
        });
    };
}

// The user editor, reached through the user list.
Reach fromUsers()
{
    return [](Window &w, const std::function<void()> &arm) {
        frmUsers users(*Global().CurrentDatabase, &w.window);
        // Registered before exec(), which does not return until the user list is closed.
        DialogDriver::whenShown<frmUsers>([arm](frmUsers &shown) {
            arm();
            DialogDriver::click(shown, "cmdNewUser");
            // Closes the user list itself once the editor is done with, otherwise exec() below
            // would keep running.
            shown.reject();
        });
        users.exec();
    };
}

// Tools' "Change Password...", for the user the test adds with an empty
// password.
Reach fromChangePassword()
{
    return [](Window &w, const std::function<void()> &arm) {
        // The user and the permission are set before the menu action is triggered.
        GlobalState &g = Global();
        g.UserID = PasswordUser;
        g.CanChangePassword = true;
        arm();
        // The first action with this exact text is triggered and ends the search, so QFAIL is
        // reached only when none matches.
        for (QAction *action : w.window.findChildren<QAction *>())
            if (action->text() == QLatin1String("Change Password..."))
                return action->trigger();
        QFAIL("no Change Password... in the menus");
    };
}

// The column does not hold the typed text, so the stored value is checked with PasswordMatches and
// the answer given as a row count. For "secret" that is 0 while the inserted empty password is
// still there and 1 after the change.
int rowsWithPassword(const QString &password)
{
    const QString hash = Global()
                             .CurrentDatabase
                             ->openRecordset(QStringLiteral("SELECT Password FROM Users WHERE "
                                                            "UserID = ?"),
                                             {PasswordUser})
                             .value(QStringLiteral("Password"))
                             .toString();
    return PasswordMatches(hash, password) ? 1 : 0;
}

// Built on the first call and kept. The keys double as the names of the test rows, and the second
// test looks its dialogs up by the same text, so renaming one here means renaming it there. QMap
// sorts its keys, so the rows run in alphabetical order and not in the order written.
const QMap<QString, Path> &paths()
{
    static const QMap<QString, Path> all{
        {"New Training Program",
         {fromPopup([](const Window &) { return Programs::RootNodeKey; }, "mnuRootList1"),
          "txtProgramName", "South High", "Programs", "ProgramDescription"}},
        {"Edit Training Program",
         {fromPopup([](const Window &w) { return w.f.program->Node; }, "mnuProgramsList1"),
          "txtProgramName", "North Central", "Programs", "ProgramDescription"}},
        {"New Sport",
         {fromPopup([](const Window &w) { return w.f.program->Node; }, "mnuProgramsList6"),
          "txtSportName", "Track", "Sports", "SportDescription"}},
        {"Edit Sport",
         {fromPopup([](const Window &w) { return w.f.sport->Node; }, "mnuSportsList1"),
          "txtSportName", "Flag Football", "Sports", "SportDescription"}},
        {"New Team",
         {fromPopup([](const Window &w) { return w.f.sport->NodeTeams; }, "mnuTeamsList1"),
          "txtTeamName", "Freshmen", "Teams", "TeamDescription"}},
        {"Edit Team",
         {fromPopup([](const Window &w) { return w.f.varsity->Node; }, "mnuTeamsEditTeam"),
          "txtTeamName", "Seniors", "Teams", "TeamDescription"}},
        {"New Position",
         {fromPositions("cmdNew"), "txtPositionName", "Linebacker", "Positions",
          "PositionDescription"}},
        {"Edit Position",
         {fromPositions("cmdEdit"), "txtPositionName", "Tight End", "Positions",
          "PositionDescription"}},
        {"New Log Group",
         {fromPopup([](const Window &w) { return w.f.sport->NodeLogs; }, "mnuLogsList1"),
          "txtlogName", "Speed", "Logs", "LogDescription"}},
        {"Edit Log Group",
         {fromPopup([](const Window &w) { return w.f.strength->Node; }, "mnuLogsEditLog"),
          "txtlogName", "Power", "Logs", "LogDescription"}},
        {"New Log Template",
         {fromPopup([](const Window &w) { return w.f.strength->Node; }, "mnuLogsNewSkill"),
          "txtSkillDescription", "Power Clean", "Skills", "SkillDescription"}},
        {"Edit Log Template",
         {fromPopup([](const Window &w) { return w.f.bench->Node; }, "mnuSkillsEditSkill"),
          "txtSkillDescription", "Incline Press", "Skills", "SkillDescription"}},
        {"New Ranking Group",
         {fromPopup([](const Window &w) { return w.f.sport->NodeRankings; }, "mnuRankingsList1"),
          "txtRankingName", "Speed Index", "Rankings", "RankingDescription"}},
        {"Edit Ranking Group",
         {fromPopup([](const Window &w) { return w.f.combine->Node; }, "mnuRankingEditRanking"),
          "txtRankingName", "Testing Day", "Rankings", "RankingDescription"}},
        {"Edit Ranking Template",
         {fromPopup([](const Window &w) { return w.f.power->Node; }, "mnuComponentsEditComponent"),
          "txtComponentName", "Strength Index", "Components", "ComponentDescription"}},
        {"New Athlete",
         {fromPopup([](const Window &w) { return w.f.varsity->NodeAthletes; },
                    "mnuTeamsNewAthlete"),
          "txtAthleteName", "Di Moe", "Athletes", "AthleteLastName", "Moe"}},
        {"Edit Athlete",
         {fromPopup([](const Window &w) { return w.f.varsity->Athletes().Item(1)->Node; },
                    "mnuAthleteEditAthlete"),
          "txtAthleteName", "Sam Tester", "Athletes", "AthleteLastName", "Tester"}},
        {"New User", {fromUsers(), "txtUserID", "coach", "Users", "UserID"}},
        {"Change Password",
         {fromChangePassword(),
          "txtNewPassword1",
          "secret",
          "Users",
          "Password",
          {},
          rowsWithPassword,
          QStringLiteral("Password has been changed.")}},
    };
    return all;
}

// Uses the path's own counter if it has one and otherwise counts exact matches in its table. Table
// and column names cannot be bound as SQL parameters, so they are put into the statement, while
// the value is bound.
int rowsHolding(const Path &p, const QString &value)
{
    if (p.rowsStored)
        return p.rowsStored(value);
    const QString &table = p.table;
    const QString &column = p.column;
    return Global()
        .CurrentDatabase
        ->openRecordset(
            QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2 = ?").arg(table, column), {value})
        .value(QStringLiteral("n"))
        .toInt();
}

} // namespace

// Qt Test calls this before the test of the same name. There is one row per path, so a new entry
// in paths() is tested without a change here.
void tst_RefusedDialogs::aDialogRefusedByAnotherProgramKeepsWhatWasTyped_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &path : paths().keys())
        QTest::newRow(qPrintable(path)) << path;
}

void tst_RefusedDialogs::aDialogRefusedByAnotherProgramKeepsWhatWasTyped()
{
    QFETCH(QString, path);
    const Path p = paths().value(path);
    // For "New Athlete" the typed text is "Di Moe" but the last name column holds "Moe", so that
    // is what gets counted.
    const QString stored = p.stored.isEmpty() ? p.typed : p.stored;
    Window w;
    // Has to come before the other program takes its hold, since it writes to the same file.
    w.f.db.execute(QStringLiteral("INSERT INTO Users (UserID, Password) VALUES (?, '')"),
                   {PasswordUser});
    OtherProgram other(w.f.db.path());
    other.hold(OtherProgram::Hold::Write);
    bool shownUnderTheBox = false;
    bool shownAfterTheRefusal = false;
    // -1 is a value no count can give, so if the dialog never appears the comparisons below fail
    // instead of passing on a zero.
    int hidesUntilSecondOk = -1;
    QString keptAfterTheRefusal;
    int rowsWhileHeld = -1;
    int boxesWhileHeld = -1;

    p.reach(w, [&] {
        DialogDriver::whenShown<QDialog>([&](QDialog &dialog) {
            DialogDriver::type(dialog, p.box, p.typed);
            // Two forms want more than the one box: a new user needs a password typed twice, and a
            // changed password has to be repeated. The entries match, so a mismatch cannot be what
            // stops the first OK.
            if (p.box == QLatin1String("txtUserID")) {
                DialogDriver::type(dialog, "txtPassword", QStringLiteral("secret"));
                DialogDriver::type(dialog, "txtPasswordAgain", QStringLiteral("secret"));
            }
            if (p.box == QLatin1String("txtNewPassword1"))
                DialogDriver::type(dialog, "txtNewPassword2", p.typed);
            // The same dialog stays on screen from the refusal to the second OK.
            EventCount hides(dialog, QEvent::Hide);
            // Called while a box is up, which is the moment to see whether the dialog is still
            // showing beneath it.
            w.prompter.whileShown = [&](const FakePrompter::Shown &) {
                shownUnderTheBox = dialog.isVisible();
            };
            DialogDriver::click(dialog, "cmdOK");
            // Changing the password brings up a second box after the second OK. Without this
            // reset, that box would overwrite what was noted under the refusal.
            w.prompter.whileShown = {};
            boxesWhileHeld = int(w.prompter.shown().size());
            shownAfterTheRefusal = dialog.isVisible();
            auto *box = dialog.findChild<QLineEdit *>(QLatin1String(p.box));
            QVERIFY(box);
            keptAfterTheRefusal = box->text();
            // The hold is dropped before the rows are counted, but OK has not been clicked again
            // yet. A count of 0 therefore shows that the refused save left nothing behind.
            other.release();
            rowsWhileHeld = rowsHolding(p, stored);
            // Read before the second OK, because a dialog that is accepted hides itself and would
            // add to the count.
            hidesUntilSecondOk = hides.count;
            DialogDriver::click(dialog, "cmdOK");
        });
    });

    QCOMPARE(hidesUntilSecondOk, 0);
    QVERIFY2(shownUnderTheBox, "the dialog was not showing under the refusal's box");
    QVERIFY2(shownAfterTheRefusal, "the dialog closed on the refusal");
    QCOMPARE(boxesWhileHeld, 1);
    // The full list of boxes is compared in order: the refusal first, then, for a changed
    // password, the message that it was stored. An unexpected extra box fails the test.
    QStringList boxes{DbErrors::fileInUseText()};
    if (!p.told.isEmpty())
        boxes.append(p.told);
    QStringList shown;
    for (const FakePrompter::Shown &box : w.prompter.shown())
        shown.append(box.text);
    QCOMPARE(shown, boxes);
    QCOMPARE(keptAfterTheRefusal, p.typed);
    QCOMPARE(rowsWhileHeld, 0);
    // Exactly one row: the refused attempt followed by the good one must not store the entry
    // twice.
    QCOMPARE(rowsHolding(p, stored), 1);
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_RefusedDialogs::aSaveThatMeetsAChangeElsewhereIsToldInPlainWordsAndKeepsWhatWasTyped_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("change"); // what another computer does meanwhile
    QTest::addColumn<QString>("told");   // %1 the name of what it deleted
    // Filled in two steps. arg("sport %1") turns this into "The sport %1 no longer exists: ...",
    // because arg() does not expand markers in the text it inserts. The test then replaces the
    // remaining %1 with the name.
    const QString deleted = QStringLiteral("The %1 no longer exists: another computer deleted it.");
    QTest::newRow("New Team, its sport deleted")
        << "New Team"
        << "sport" << deleted.arg(QStringLiteral("sport %1"));
    QTest::newRow("New Athlete, the team deleted")
        << "New Athlete"
        << "team" << deleted.arg(QStringLiteral("team %1"));
    QTest::newRow("Edit Team, the team deleted")
        << "Edit Team"
        << "team" << deleted.arg(QStringLiteral("team %1"));
    QTest::newRow("New Log Template, its log group deleted")
        << "New Log Template"
        << "log group" << deleted.arg(QStringLiteral("log group %1"));
    QTest::newRow("New Training Program, the file replaced")
        << "New Training Program"
        << "file"
        << "Could not save to '%1': another program has repaired, replaced or moved the file "
           "since it was opened here. Open it again.";
}

// Another computer deleted what the dialog's row belongs to, or replaced the
// whole file, while the dialog was open: OK is refused in a coach's words,
// without the program's own names and numbers, and the dialog stays with what
// was typed.
void tst_RefusedDialogs::aSaveThatMeetsAChangeElsewhereIsToldInPlainWordsAndKeepsWhatWasTyped()
{
    QFETCH(QString, path);
    QFETCH(QString, change);
    QFETCH(QString, told);
    const Path p = paths().value(path);
    Window w;
    const QString file = w.f.db.path();
    OtherProgram other(file);
    QString name;
    // Performs the change named by the data row and notes the name the message must contain. Text
    // other than the three kinds of deletion falls through to replacing the file.
    const auto changeElsewhere = [&] {
        if (change == QLatin1String("sport")) {
            name = w.f.sport->Description;
            other.execute(QStringLiteral("DELETE FROM Sports WHERE SportID = ?"), {w.f.sport->ID});
        } else if (change == QLatin1String("team")) {
            name = w.f.varsity->Description;
            other.execute(QStringLiteral("DELETE FROM Teams WHERE TeamID = ?"), {w.f.varsity->ID});
        } else if (change == QLatin1String("log group")) {
            name = w.f.strength->Description;
            other.execute(QStringLiteral("DELETE FROM Logs WHERE LogID = ?"), {w.f.strength->ID});
        } else {
            name = QFileInfo(file).fileName();
            // Copying and renaming over the original leaves the same contents under the same path,
            // but in a different file from the one the window has open. std::rename is used
            // because QFile::rename refuses to overwrite an existing file.
            const QString copy = file + QStringLiteral(".copy");
            QVERIFY(QFile::copy(file, copy));
            QCOMPARE(std::rename(QFile::encodeName(copy).constData(),
                                 QFile::encodeName(file).constData()),
                     0);
        }
    };
    bool shownAfterTheRefusal = false;
    QString kept;

    p.reach(w, [&] {
        DialogDriver::whenShown<QDialog>([&](QDialog &dialog) {
            DialogDriver::type(dialog, p.box, p.typed);
            // Comes after the dialog has opened and been typed into, so the dialog started from
            // data that still existed and only the save meets the change.
            changeElsewhere();
            DialogDriver::click(dialog, "cmdOK");
            shownAfterTheRefusal = dialog.isVisible();
            // A missing box leaves `kept` empty and fails the comparison at the end, while the
            // dialog is still closed below.
            if (auto *box = dialog.findChild<QLineEdit *>(QLatin1String(p.box)))
                kept = box->text();
            // What the save needs is gone for good, so there is no second OK here. The dialog has
            // to be closed by hand for the path to return.
            dialog.done(QDialog::Rejected);
        });
    });

    QStringList shown;
    for (const FakePrompter::Shown &box : w.prompter.shown())
        shown.append(box.text);
    // One box and no other, with the name from changeElsewhere() filled in. This is compared after
    // the path has returned, when `name` has been set.
    QCOMPARE(shown, QStringList{told.arg(name)});
    QVERIFY2(shownAfterTheRefusal, "the dialog closed on the refusal");
    QCOMPARE(kept, p.typed);
}

QTEST_MAIN(tst_RefusedDialogs)
#include "tst_refuseddialogs.moc"
