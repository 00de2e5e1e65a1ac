/*
 * Tests the commands that work on whole files: making a new one, Save As, backing up, compacting
 * and repairing. Most tests build a Workbench, which makes a file, opens it for a scripted user
 * and joins the session, the commands and the maintenance to fakes; they then set the answers and
 * call a command. Results are read from the recorded messages and progress steps, from Global(),
 * which holds the open file and the user, and from the bytes or rows on the disk. The repair tests
 * mostly damage a second file, so that the open one can be seen to stay open.
 */
#include "common/DatabasePassword.h"
#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/PasswordHash.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/OpenMark.h"
#include "files/BackupDatabase.h"
#include "files/FileCommands.h"
#include "files/FileCopy.h"
#include "files/FileMaintenance.h"
#include "files/FileSession.h"
#include "files/FileSessionWindow.h"
#include "files/FileStatuses.h"
#include "files/NewFileName.h"
#include "support/DroppedIndexes.h"
#include "support/FakeConsent.h"
#include "support/FakeProgressSink.h"
#include "support/FakePrompter.h"
#include "support/OtherProgram.h"
#include "support/PageDamage.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"
#include "users/LoginGate.h"
#include "users/MasterLogin.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>

namespace {

// Gives the preset answer without looking at the users or the file. The count lets a test tell a
// command that asks for a new login from one that carries the user over, such as Save As.
class ScriptedLogin : public LoginGate
{
public:
    std::optional<LoggedInUser> logIn(Database &, const QList<UserRecord> &,
                                      const QString &) override
    {
        ++asked;
        return answer;
    }
    // Left empty, it stands for a login the user cancelled.
    std::optional<LoggedInUser> answer;
    int asked = 0;
};

// Counts the calls the session makes on its window, so that a test can tell a file that was closed
// and loaded again from one that was left alone.
class CountingWindow : public FileSessionWindow
{
public:
    void clearMainWindow() override { ++cleared; }
    void showOpenedFile() override {}
    void fileOpened() override { ++opened; }
    void loggedOut() override { ++failed; }
    void startedAfresh() override { ++afresh; }
    int cleared = 0;
    int afresh = 0;
    int opened = 0;
    // Counts loggedOut(), which is expected once when the login to a new file is cancelled.
    int failed = 0;
};

// Cancels unless a test sets another answer, so a question for the master password that a test did
// not foresee does not let a command through.
class ScriptedMaster : public MasterLogin
{
public:
    Answer ask() override
    {
        ++asked;
        return answer;
    }
    Answer answer = Answer::Cancelled;
    int asked = 0;
};

// A main window with its file session, file commands and maintenance, and a
// file open in it for a user of the given level.
struct Workbench
{
    // Builds the file first and closes it, then opens it through the session as a user would, so
    // that Global() is filled by the program's own path and not by the test. The level is used
    // twice, in the Users row and in the scripted answer, and the two must agree.
    explicit Workbench(const QString &path, int level = AccessLevels::Full)
    {
        TestDatabase t = TestDatabase::createCurrent(path);
        t.insert(
            "Users",
            {{"UserID", "coach"}, {"Password", PasswordHash::hash("pw")}, {"AccessLevel", level}});
        t.insert("Programs",
                 {{"ProgramDescription", "Football"}, {"ProgramType", 1}, {"ProgramExpanded", 0}});
        t.insert("Programs",
                 {{"ProgramDescription", "Track"}, {"ProgramType", 1}, {"ProgramExpanded", 0}});
        // With the daily backup off, opening this file makes no extra copy, which strayFiles()
        // would report, and shows no message about one.
        t.db().execute("update Config set ConfigValue='0' where ConfigName='BackupOnStartup'");
        t.close();
        login.answer = LoggedInUser{"coach", "Pat Coach", level, {}, true};
        session.OpenDatabaseFile(path);
        // Opening the file above has already raised the counters. Both are put back to 0 so that a
        // test counts what its own command does. The window is assigned to, not replaced, so the
        // session goes on using the same object.
        login.asked = 0;
        window = CountingWindow();
    }
    // Members are made in the order they are declared and destroyed in reverse. The fakes must
    // therefore stay above session, commands and maintenance, which are handed them on
    // construction.
    FakeConsent consent{ConvertAnswers::No};
    ScriptedLogin login;
    CountingWindow window;
    ScriptedFileDialogs dialogs;
    ScriptedMaster master;
    FileSession session{consent, login, window};
    FileCommands commands{session, window, dialogs};
    FileMaintenance maintenance{commands, dialogs, master};
};

// Reads through a connection of its own, with the password now in use, so the figure comes from
// the file and not from the session's objects. The table text is joined into the SQL as it stands,
// which lets a caller add a condition, as in "Users where UserID = 'quink'".
int rowCount(const QString &path, const QString &table)
{
    Database::OpenOptions options;
    options.password = DatabasePassword();
    auto db = Database::open(path, options);
    return db->openRecordset("select count(*) as n from " + table).value("n").toInt();
}

// A file that cannot be opened gives the same empty result as an empty file, so a comparison tells
// something only when the expected bytes are not empty.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Files other than the given ones in the folder: left-over temporary files.
QString strayFiles(const QString &folder, const QStringList &expected)
{
    // Hidden files must be listed as well, since the temporary files these tests look for have
    // names that start with a dot.
    QStringList found = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : expected)
        found.removeAll(name);
    // These two may appear beside the test files whatever the command does, so callers need not
    // name them.
    found.removeAll("VL.ini");
    found.removeAll("errorlog.txt");
    // Joined into one text so that a failed QCOMPARE prints the names of the files left over; an
    // empty text means there are none.
    return found.join(", ");
}

// The folders a copy to a link is made in, below the test's folder: the
// link's, the one it leads to, and one a linked folder leads to.
const QStringList LinkFolders = {"away", "elsewhere", "a/deep/target"};

// Makes the folders and the links, each "name=target"; a target from "/" is
// below the test's folder, any other as written (relative to the link's folder).
void makeLinks(const TestHome &home, const QStringList &links)
{
    // The folders come first, as a link can be made only in a folder that exists. A folder not in
    // the list, such as "gone", stays missing, which is how a test gets a link that leads nowhere.
    for (const QString &folder : LinkFolders)
        QDir().mkpath(home.file(folder));
    for (const QString &link : links) {
        // Everything after the first "=" is the target. For
        // "away/latest.mdb=/elsewhere/backup.mdb" the link is away/latest.mdb and its target the
        // test folder's path with /elsewhere/backup.mdb added. A target such as
        // "../elsewhere/backup.mdb" is stored unchanged, and the file system resolves it from
        // away.
        const QString target = link.section('=', 1);
        QFile::link(target.startsWith('/') ? home.path() + target : target,
                    home.file(link.section('=', 0, 0)));
    }
}

// Every entry below a folder, links that lead nowhere and hidden files too.
QStringList everythingBelow(const QString &folder)
{
    QStringList found;
    // Without QDir::System a link to a missing file would not be listed. Links to folders are
    // listed but not entered, because FollowSymlinks is not given, so links that form a circle
    // cannot make the walk endless.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(QDir(folder).relativeFilePath(it.next()));
    // The iterator promises no order, and callers compare two such lists.
    found.sort();
    return found;
}

// The hidden files below a folder: temporary files left over.
QStringList hiddenFilesBelow(const QString &folder)
{
    QStringList found;
    for (const QString &entry : everythingBelow(folder)) {
        // Looks at the last part of the path alone, so a file counts as hidden by its own name:
        // for "away/.x" that part is ".x".
        if (entry.section('/', -1).startsWith('.'))
            found.append(entry);
    }
    return found;
}

} // namespace

class tst_FileCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each data row too, and after a row that failed, so a test may return
    // early without tidying up the shared state.
    void cleanup() { Global().reset(); }

    void newFileTakesTheLowestFreeName_data();
    void newFileTakesTheLowestFreeName();
    void newFileIsCreatedOpenedWithLoginAndRemembered();
    void newFileIsForAdministratorsOnly();
    void cancelledLoginToNewFileLeavesTheWindowEmpty();

    void saveAsContinuesInACompactedCopy();
    void failedSaveAsKeepsTheOldTargetAndTheOpenFile();
    void saveAsOntoTheOpenFileIsRefused();
    void backupCopiesTheOpenFileWithoutClosingIt();
    void copyToALinkToNoFileYetWritesWhereItLeadsAndKeepsTheLink_data();
    void copyToALinkToNoFileYetWritesWhereItLeadsAndKeepsTheLink();
    void copyToALinkThatLeadsNowhereIsRefusedAndWritesNothing_data();
    void copyToALinkThatLeadsNowhereIsRefusedAndWritesNothing();
    void cancelledDialogsChangeNothing();
    void viewUsersMayNotSaveOrBackUp();
    void interruptedWriteLeavesTheTargetAndNoTemporaryFile();
    void aFileAnotherProgramIsWritingIsRefusedInTheWordsOfAFileInUse_data();
    void aFileAnotherProgramIsWritingIsRefusedInTheWordsOfAFileInUse();
    void aFileOpenInAnotherCopyOfTheProgramIsReplacedOnlyWhenTheUserSaysSo_data();
    void aFileOpenInAnotherCopyOfTheProgramIsReplacedOnlyWhenTheUserSaysSo();

    void compactingTheOpenFileReloadsIt();
    void chosenFileCommandsNeedTheMasterPasswordWhenNobodyIsLoggedIn_data();
    void chosenFileCommandsNeedTheMasterPasswordWhenNobodyIsLoggedIn();
    void maintenanceIsForAdministratorsOnly();
    void repairingTheOpenFileClosesAndReloadsIt();
    void repairOfADamagedFileTellsWhatIsLostAndKeepsTheDamagedFile();
    void repairOfAFileWhoseIndexDisagreesKeepsTheRowAndNamesItToCheck();
    void repairOfAFileCutWhereItsDefinitionsLieSaysItsTablesWereMadeAnew();
    void repairThatCanSaveNothingNamesTheNewestBackupThatOpens_data();
    void repairThatCanSaveNothingNamesTheNewestBackupThatOpens();
    void repairOfAFileOfAnotherPasswordSaysSoAndLeavesIt();
    void repairOfADamagedCatalogueEndsInAFileThatOpensAndNamesWhatIsLost_data();
    void repairOfADamagedCatalogueEndsInAFileThatOpensAndNamesWhatIsLost();
    void repairThatLostRowsEveryFileHoldsPutsThemBackAndSaysSo_data();
    void repairThatLostRowsEveryFileHoldsPutsThemBackAndSaysSo();
    void repairThatLostIndexesMakesThemAndSaysSo();
};

void tst_FileCommands::newFileTakesTheLowestFreeName_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << QStringList{} << "Untitled.mdb";
    // The first name has a capital letter and no number; the numbered ones are in small letters
    // and start at 1.
    QTest::newRow("Untitled") << QStringList{"Untitled.mdb"} << "untitled1.mdb";
    // The lowest free number is taken, not the one after the highest: with 2 in use and 1 free,
    // the answer is 1.
    QTest::newRow("gap at 1") << QStringList{"Untitled.mdb", "untitled2.mdb"} << "untitled1.mdb";
    QTest::newRow("1 and 2 taken")
        << QStringList{"Untitled.mdb", "untitled1.mdb", "untitled2.mdb"} << "untitled3.mdb";
}

void tst_FileCommands::newFileTakesTheLowestFreeName()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);
    TestHome home;
    // Empty files will do, as it is the names in the folder that decide.
    for (const QString &name : existing) {
        QFile file(home.file(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(NewDatabaseFileName(home.path()), home.file(expected));
}

// A new file is a change of file with a new login: its users are its own, so the user of the old
// file is not carried over as he is by Save As.
void tst_FileCommands::newFileIsCreatedOpenedWithLoginAndRemembered()
{
    TestHome home;
    FakePrompter prompter;
    Workbench w(home.file("team.mdb"));
    // Takes the first name, so the command has to go on to untitled1.mdb.
    QFile(home.file("Untitled.mdb")).open(QIODevice::WriteOnly);

    w.commands.CreateNewDatabase();
    const QString created = home.file("untitled1.mdb");
    QCOMPARE(w.session.FileOperationStatus(), 0);
    QCOMPARE(w.login.asked, 1);
    QCOMPARE(Global().CurrentFilePath, created);
    QCOMPARE(Global().RecentFiles.first(), created);
    QCOMPARE(w.window.opened, 1);
    QCOMPARE(w.window.afresh, 1);
    QCOMPARE(rowCount(created, "Programs"), 0);
    QVERIFY(rowCount(created, "Users") > 0); // the built-in administrator
    // The new file's first load makes its daily backup copy.
    QCOMPARE(strayFiles(home.path(), {"team.mdb", "Untitled.mdb", "untitled1.mdb",
                                      BackupCopyName(created, QDate::currentDate())}),
             QString());
}

// The refusal comes before anything is written or closed: no new file appears, and the old one is
// still open.
void tst_FileCommands::newFileIsForAdministratorsOnly()
{
    TestHome home;
    FakePrompter prompter;
    Workbench w(home.file("team.mdb"), AccessLevels::Edit);

    w.commands.CreateNewDatabase();
    QCOMPARE(prompter.shown().last().title, QStringLiteral("Access Denied"));
    QCOMPARE(prompter.shown().last().text,
             QStringLiteral("You must be an administrative user to create new files."));
    QVERIFY(!QFile::exists(home.file("Untitled.mdb")));
    QCOMPARE(Global().CurrentFilePath, home.file("team.mdb"));
    QVERIFY(Global().CurrentDatabase);
}

// The login comes after the new file has been made and the old one closed. Cancelling it therefore
// does not lead back to team.mdb; it leaves no file open.
void tst_FileCommands::cancelledLoginToNewFileLeavesTheWindowEmpty()
{
    TestHome home;
    FakePrompter prompter;
    Workbench w(home.file("team.mdb"));
    // Taken away only now, because the Workbench needed the answer to open its own file.
    w.login.answer.reset();

    w.commands.CreateNewDatabase();
    QCOMPARE(w.session.FileOperationStatus(), 2);
    QCOMPARE(prompter.shown().last().title, QStringLiteral("New File Error"));
    // Just the start is compared: the sentence with the file's name and the blank line before the
    // reason.
    QVERIFY(prompter.shown().last().text.startsWith("Could not open " + home.file("Untitled.mdb") +
                                                    ".\r\n\r\n"));
    QVERIFY(!Global().CurrentDatabase);
    QCOMPARE(w.window.failed, 1);
}

// Save As writes the copy, then goes on working in it: the copy becomes the current and most
// recent file, and the user stays logged in without being asked again.
void tst_FileCommands::saveAsContinuesInACompactedCopy()
{
    TestHome home;
    FakePrompter prompter;
    // Makes any message fail the test, so the save must go through without a warning or a
    // question.
    prompter.allowMessages = false;
    Workbench w(home.file("team.mdb"));
    // The chosen name is already in use by a file that is no database. It must be replaced as a
    // whole, or the copy would not open with the right rows below.
    const QString copy = home.file("copy.mdb");
    {
        QFile old(copy);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older file under the chosen name");
    }
    w.dialogs.name = copy;

    w.commands.SaveDatabaseAs();
    QCOMPARE(w.dialogs.titles, QStringList{"Save Current File As"});
    QCOMPARE(w.dialogs.suggestions, QStringList{home.file("team.mdb")}); // the open file
    QCOMPARE(w.session.FileOperationStatus(), 0);
    QCOMPARE(w.login.asked, 0);
    QCOMPARE(Global().UserID, QStringLiteral("coach"));
    QCOMPARE(Global().CurrentFilePath, copy);
    QCOMPARE(Global().CurrentDatabase->path(), copy);
    QCOMPARE(Global().RecentFiles.first(), copy);
    QCOMPARE(w.window.opened, 1);
    QCOMPARE(w.window.afresh, 1);
    // The session's database is given up first, so that rowCount() opens the copy by itself and
    // the folder is then searched with no file open.
    Global().CurrentDatabase.reset();
    for (const char *table : {"Programs", "Users", "Config"})
        QCOMPARE(rowCount(copy, table), rowCount(home.file("team.mdb"), table));
    QCOMPARE(strayFiles(home.path(), {"team.mdb", "copy.mdb"}), QString());
}

// The order that makes a failed save harmless is to write the copy completely before the target is
// touched or the open file closed. Here the writing fails, so the target's bytes, the open
// database and the window must all be as before.
void tst_FileCommands::failedSaveAsKeepsTheOldTargetAndTheOpenFile()
{
    TestHome home;
    FakePrompter prompter;
    Workbench w(home.file("team.mdb"));
    const QString target = home.file("copy.mdb");
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("kept");
    }
    w.dialogs.name = target;
    // A plain pointer, kept to compare identity: the same address afterwards shows that the file
    // was not closed and opened again.
    Database *open = Global().CurrentDatabase.get();
    // A compaction cannot run inside a transaction: the copy fails midway.
    open->beginTransaction();

    w.commands.SaveDatabaseAs();
    // The pointer still holds here because a failed save leaves the open database object in place.
    open->rollback();
    QCOMPARE(prompter.shown().last().title, QStringLiteral("File Save Error"));
    QVERIFY(prompter.shown().last().text.startsWith("Could not save to " + target + "."));
    QCOMPARE(contents(target), QByteArray("kept"));
    QCOMPARE(Global().CurrentDatabase.get(), open);
    QCOMPARE(Global().CurrentFilePath, home.file("team.mdb"));
    // The window is cleared when the open file is closed; 0 shows that it never came to that.
    QCOMPARE(w.window.cleared, 0);
    QCOMPARE(strayFiles(home.path(), {"team.mdb", "copy.mdb"}), QString());
}

// Replacing the open file with a copy of itself would pull the file away from under its own
// connection, so both commands must refuse the path and leave the bytes unchanged.
void tst_FileCommands::saveAsOntoTheOpenFileIsRefused()
{
    TestHome home;
    FakePrompter prompter;
    Workbench w(home.file("team.mdb"));
    const QByteArray before = contents(home.file("team.mdb"));
    w.dialogs.name = home.file("team.mdb");

    w.commands.SaveDatabaseAs();
    QVERIFY(prompter.shown().last().text.startsWith("Could not save to "));
    w.commands.BackupDatabaseToFile();
    QCOMPARE(prompter.shown().last().title, QStringLiteral("Backup File Error"));
    QCOMPARE(contents(home.file("team.mdb")), before);
    QVERIFY(Global().CurrentDatabase);
}

// Unlike Save As, a backup leaves the session where it was: the same database object stays open,
// and the list of recent files does not gain the copy.
void tst_FileCommands::backupCopiesTheOpenFileWithoutClosingIt()
{
    TestHome home;
    FakePrompter prompter;
    prompter.allowMessages = false;
    Workbench w(home.file("team.mdb"));
    const QStringList recent = Global().RecentFiles;
    const QString backup = home.file("backup.mdb");
    w.dialogs.name = backup;
    Database *open = Global().CurrentDatabase.get();

    FakeProgressSink progress;
    w.commands.BackupDatabaseToFile();
    // Two steps are expected, the second with an empty caption, and both must be ended. The count
    // of the last one has to run up to its maximum.
    QCOMPARE(progress.captions, (QStringList{"Backing up to " + backup + "...", ""}));
    QVERIFY(progress.maximums.last() > 0);
    QCOMPARE(progress.values.last(), progress.maximums.last());
    QCOMPARE(progress.ended, 2);
    QCOMPARE(w.dialogs.titles, QStringList{"Backup Current File"});
    // The backup dialog starts without a suggested name, whereas Save As suggests the open file.
    QCOMPARE(w.dialogs.suggestions, QStringList{QString()});
    QCOMPARE(Global().CurrentDatabase.get(), open);
    QCOMPARE(Global().RecentFiles, recent);
    QCOMPARE(rowCount(backup, "Programs"), 2);
    QCOMPARE(rowCount(backup, "Users"), 1);
    QCOMPARE(strayFiles(home.path(), {"team.mdb", "backup.mdb"}), QString());
}

void tst_FileCommands::copyToALinkToNoFileYetWritesWhereItLeadsAndKeepsTheLink_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("links"); // see makeLinks()
    QTest::addColumn<QString>("chosen");    // the path the user chose
    QTest::addColumn<QString>("written");   // where the file must be written
    // In the last two cases the order of reading matters. The link linkdir leads to a/deep/target,
    // so the file system takes linkdir/.. as a/deep and the file lands in a/deep/backup.mdb.
    // Striking out "linkdir/.." in the text first would give backup.mdb in the test's folder
    // instead.
    const struct
    {
        const char *name;
        QStringList links;
        const char *chosen;
        const char *written;
    } cases[] = {
        {"a relative link",
         {"away/latest.mdb=../elsewhere/backup.mdb"},
         "away/latest.mdb",
         "elsewhere/backup.mdb"},
        {"an absolute link",
         {"away/latest.mdb=/elsewhere/backup.mdb"},
         "away/latest.mdb",
         "elsewhere/backup.mdb"},
        {"a link to a link",
         {"away/latest.mdb=next.mdb", "away/next.mdb=/elsewhere/backup.mdb"},
         "away/latest.mdb",
         "elsewhere/backup.mdb"},
        // The text's own reading of ".." would give "backup.mdb" beside "linkdir".
        {"a path with .. after a linked folder",
         {"linkdir=/a/deep/target"},
         "linkdir/../backup.mdb",
         "a/deep/backup.mdb"},
        {"a link with .. after a linked folder",
         {"linkdir=/a/deep/target", "away/latest.mdb=../linkdir/../backup.mdb"},
         "away/latest.mdb",
         "a/deep/backup.mdb"},
    };
    // Both commands go through the same five cases, which makes ten rows, with the command's name
    // at the start of each row's name.
    for (const char *command : {"Backup", "Save As"}) {
        for (const auto &c : cases)
            QTest::addRow("%s to %s", command, c.name)
                << QString::fromLatin1(command) << c.links << QString::fromLatin1(c.chosen)
                << QString::fromLatin1(c.written);
    }
}

// A copy to a link whose file does not exist yet is written where the link
// leads, as the file system follows it; the link stays, and Save As goes on
// in the file written.
void tst_FileCommands::copyToALinkToNoFileYetWritesWhereItLeadsAndKeepsTheLink()
{
    QFETCH(QString, command);
    QFETCH(QStringList, links);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    TestHome home;
    FakePrompter prompter;
    prompter.allowMessages = false;
    Workbench w(home.file("team.mdb"));
    makeLinks(home, links);
    // Where reading ".." by text would lead.
    const QString decoy = home.file("backup.mdb");
    {
        QFile old(decoy);
        // The decoy has known bytes, so a copy written to the wrong place shows up as a change
        // here and not just as a missing file elsewhere.
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("another file");
    }
    w.dialogs.name = home.file(chosen);

    if (command == QLatin1String("Backup"))
        w.commands.BackupDatabaseToFile();
    else
        w.commands.SaveDatabaseAs();
    const QString target = home.file(written);
    QVERIFY(QFileInfo::exists(target));
    if (command == QLatin1String("Save As")) {
        // The path the program remembers is the one the user chose, the link. The database itself
        // may carry the resolved path, so both sides are made canonical before they are compared.
        QCOMPARE(Global().CurrentFilePath, home.file(chosen));
        QCOMPARE(QFileInfo(Global().CurrentDatabase->path()).canonicalFilePath(),
                 QFileInfo(target).canonicalFilePath());
        Global().CurrentDatabase.reset();
    }
    QCOMPARE(rowCount(target, "Programs"), 2);
    // Masks out reading and writing by the owner; nothing may be left over. Qt reports the owner's
    // rights a second time as those of the current user, hence the two User flags. A copy that the
    // group or others could read would fail here.
    QCOMPARE(QFile::permissions(target) &
                 ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
             QFile::Permissions());
    // Renaming a finished temporary file onto the chosen path would turn the link into an ordinary
    // file. It has to be renamed onto the place the link leads to.
    for (const QString &link : std::as_const(links))
        QVERIFY(QFileInfo(home.file(link.section('=', 0, 0))).isSymLink());
    QCOMPARE(contents(decoy), QByteArray("another file"));
    // Searches all the folders, since a temporary file might be left beside the link as well as
    // beside the file it leads to.
    QCOMPARE(hiddenFilesBelow(home.path()), QStringList());
}

void tst_FileCommands::copyToALinkThatLeadsNowhereIsRefusedAndWritesNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("links"); // see makeLinks(); the first is chosen
    QTest::addColumn<QString>("reason");    // "@" stands for the test's folder
    // The message gives the target as the link's folder joined with the link's text, without
    // tidying it: from away, "../gone/backup.mdb" becomes "@/away/../gone/backup.mdb". An absolute
    // target is shown as it is.
    const struct
    {
        const char *name;
        QStringList links;
        const char *reason;
    } cases[] = {
        {"a relative link into a missing folder",
         {"away/latest.mdb=../gone/backup.mdb"},
         "it leads to '@/away/../gone/backup.mdb', in a folder that does not exist"},
        {"an absolute link into a missing folder",
         {"away/latest.mdb=/gone/backup.mdb"},
         "it leads to '@/gone/backup.mdb', in a folder that does not exist"},
        {"a link to itself", {"away/latest.mdb=latest.mdb"}, "its links lead round in a circle"},
        {"two links to each other",
         {"away/latest.mdb=/elsewhere/backup.mdb", "elsewhere/backup.mdb=../away/latest.mdb"},
         "its links lead round in a circle"},
    };
    for (const char *command : {"Backup", "Save As"}) {
        for (const auto &c : cases)
            QTest::addRow("%s to %s", command, c.name)
                << QString::fromLatin1(command) << c.links << QString::fromLatin1(c.reason);
    }
}

// A copy to a link that leads into a missing folder, or round in a circle,
// is refused with the reason, and writes nothing anywhere.
void tst_FileCommands::copyToALinkThatLeadsNowhereIsRefusedAndWritesNothing()
{
    QFETCH(QString, command);
    QFETCH(QStringList, links);
    QFETCH(QString, reason);
    TestHome home;
    FakePrompter prompter;
    Workbench w(home.file("team.mdb"));
    makeLinks(home, links);
    // Taken after the links are made, so the links are part of the list and one that vanished
    // would be noticed.
    const QStringList before = everythingBelow(home.path());
    const QString chosen = home.file(links.first().section('=', 0, 0));
    w.dialogs.name = chosen;

    // The two commands differ in this opening sentence alone; the rest of the message must be the
    // same for both.
    QString lead;
    if (command == QLatin1String("Backup")) {
        w.commands.BackupDatabaseToFile();
        lead = QStringLiteral("Could not back up to ");
    } else {
        w.commands.SaveDatabaseAs();
        lead = QStringLiteral("Could not save to ");
    }
    // Exactly one message: the reason is given together with the failure, not in a second box.
    QCOMPARE(prompter.shown().size(), 1);
    QCOMPARE(prompter.shown().first().text,
             lead + chosen + ".\r\n\r\nThe file could not be written.\r\n\r\nCould not use '" +
                 chosen + "': " + reason.replace('@', home.path()) + '.');
    QCOMPARE(everythingBelow(home.path()), before);
    for (const QString &link : std::as_const(links))
        QVERIFY(QFileInfo(home.file(link.section('=', 0, 0))).isSymLink());
    QCOMPARE(Global().CurrentFilePath, home.file("team.mdb"));
}

// With no name set, the scripted dialogs act like a user who cancels. That must end each command
// quietly, with no message, nothing closed and no file begun.
void tst_FileCommands::cancelledDialogsChangeNothing()
{
    TestHome home;
    FakePrompter prompter;
    prompter.allowMessages = false;
    Workbench w(home.file("team.mdb"));
    Database *open = Global().CurrentDatabase.get();

    w.commands.SaveDatabaseAs();
    w.commands.BackupDatabaseToFile();
    w.maintenance.CompactSelectedFile();
    w.maintenance.RepairSelectedFile();
    // One title for each command shows that all four got as far as their dialog and were not
    // turned away earlier.
    QCOMPARE(w.dialogs.titles.size(), 4);
    QCOMPARE(Global().CurrentDatabase.get(), open);
    QCOMPARE(w.window.cleared, 0);
    QCOMPARE(strayFiles(home.path(), {"team.mdb"}), QString());
}

// The level is checked before the dialog opens, so the user is not asked for a name that would
// then be refused.
void tst_FileCommands::viewUsersMayNotSaveOrBackUp()
{
    TestHome home;
    FakePrompter prompter;
    Workbench w(home.file("team.mdb"), AccessLevels::ViewAll);
    w.dialogs.name = home.file("copy.mdb");

    w.commands.SaveDatabaseAs();
    w.commands.BackupDatabaseToFile();
    QCOMPARE(prompter.shown().size(), 2);
    QCOMPARE(prompter.shown().at(0).text,
             QStringLiteral("Sorry, your account settings do not allow saving a file to another "
                            "location."));
    QCOMPARE(prompter.shown().at(1).text,
             QStringLiteral("Sorry, your account persmissions do not allow making backups."));
    QVERIFY(w.dialogs.titles.isEmpty());
    QVERIFY(!QFile::exists(home.file("copy.mdb")));
}

// writeThenReplace hands its callback a temporary path and puts that file in the target's place
// only once the callback has returned. When the callback throws, the temporary file must be
// removed, the target kept, and the exception passed on to the caller.
void tst_FileCommands::interruptedWriteLeavesTheTargetAndNoTemporaryFile()
{
    TestHome home;
    const QString target = home.file("target.mdb");
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("kept");
    }
    QVERIFY_THROWS_EXCEPTION(NumberedError,
                             FileCopy::writeThenReplace(target, [](const QString &temp) {
                                 // A local object, so the file is closed while the exception
                                 // leaves the callback, before the temporary file is removed.
                                 QFile half(temp);
                                 QVERIFY(half.open(QIODevice::WriteOnly));
                                 half.write("half written");
                                 throw NumberedError(3044, "test", "disk full");
                             }));
    QCOMPARE(contents(target), QByteArray("kept"));
    QCOMPARE(strayFiles(home.path(), {"target.mdb"}), QString());
}

void tst_FileCommands::aFileAnotherProgramIsWritingIsRefusedInTheWordsOfAFileInUse_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text"); // %1 the file, %2 the words of a file in use
    // This row works on the file the session itself has open; the other rows use other.mdb, which
    // is not open here.
    QTest::newRow("Compact Current File") << "compact current"
                                          << "team.mdb"
                                          << "Compact File"
                                          << "%1 could not be compacted.\r\n\r\n%2";
    QTest::newRow("Compact a Selected File") << "compact selected"
                                             << "other.mdb"
                                             << "Compact File"
                                             << "%1 could not be compacted.\r\n\r\n%2";
    // A sound file: no backup copy to open instead.
    QTest::newRow("Repair a Selected File")
        << "repair"
        << "other.mdb"
        << "Repair File"
        << "%1 could not be repaired.\r\n\r\n%2 The file was left as it was.";
    QTest::newRow("Save As") << "save as"
                             << "other.mdb"
                             << "File Save Error"
                             << "Could not save to %1.\r\n\r\n%2";
    QTest::newRow("Backup") << "backup"
                            << "other.mdb"
                            << "Backup File Error"
                            << "Could not back up to %1.\r\n\r\n%2";
}

// Another program inside a write transaction on the file: the command
// changes nothing and says that the file is in use and to try again.
void tst_FileCommands::aFileAnotherProgramIsWritingIsRefusedInTheWordsOfAFileInUse()
{
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QString, title);
    QFETCH(QString, text);
    TestHome home;
    FakePrompter prompter;
    Workbench w(home.file("team.mdb"));
    const QString path = home.file(file);
    // team.mdb is there already, made by the Workbench; other.mdb has to be made as a sound file
    // first.
    if (!QFile::exists(path))
        TestDatabase::createCurrent(path).close();
    const QByteArray before = contents(path);
    w.dialogs.name = path;
    OtherProgram other(path);
    // The hold must begin after the bytes were read and the file closed, and last while the
    // command runs.
    other.hold(OtherProgram::Hold::Write);

    if (command == "compact current")
        w.maintenance.CompactCurrentFile();
    else if (command == "compact selected")
        w.maintenance.CompactSelectedFile();
    else if (command == "repair")
        w.maintenance.RepairSelectedFile();
    else if (command == "save as")
        w.commands.SaveDatabaseAs();
    else
        w.commands.BackupDatabaseToFile();
    QCOMPARE(prompter.shown().last().title, title);
    // Passing both values in one call of arg() fills %1 and %2 in a single pass, so a percent sign
    // in the path is not taken for a place to fill.
    QCOMPARE(prompter.shown().last().text,
             text.arg(path, QStringLiteral("The file is in use on another computer at the "
                                           "moment. Please try again.")));
    QCOMPARE(contents(path), before);
    QVERIFY(Global().CurrentDatabase);
}

void tst_FileCommands::aFileOpenInAnotherCopyOfTheProgramIsReplacedOnlyWhenTheUserSaysSo_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("asked"); // after "<path> is open in ... computer. "
    // Two wordings, by what the user elsewhere loses. Save As and Backup put other contents in the
    // file's place, so the work saved there is replaced; compacting keeps the contents and only
    // stops further saving until the file is opened again.
    const QString copied = "Replacing it replaces everything saved in it there, and what is saved "
                           "there from now on is refused.\r\n\r\nDo you want to replace it?";
    const QString compacted = "Once it has been compacted, what is saved there is refused until "
                              "the file is opened there again.\r\n\r\nDo you want to go on?";
    // Each of the three commands is run with both answers, six rows in all.
    for (const bool yes : {false, true}) {
        const char *answer = yes ? ", Yes" : ", No";
        QTest::addRow("Save As%s", answer) << "save as" << yes << "Save Current File As" << copied;
        QTest::addRow("Backup%s", answer) << "backup" << yes << "Backup Current File" << copied;
        QTest::addRow("Compact a Selected File%s", answer)
            << "compact selected" << yes << "Compact File" << compacted;
    }
}

// The file another copy of the program has open (its mark made here as that
// copy makes it): the command asks first, and No leaves the file as it is.
void tst_FileCommands::aFileOpenInAnotherCopyOfTheProgramIsReplacedOnlyWhenTheUserSaysSo()
{
    QFETCH(QString, command);
    QFETCH(bool, yes);
    QFETCH(QString, title);
    QFETCH(QString, asked);
    TestHome home;
    FakePrompter prompter;
    Workbench w(home.file("team.mdb"));
    const QString target = home.file("shared.mdb");
    TestDatabase::createCurrent(target).close();
    const QByteArray before = contents(target);
    w.dialogs.name = target;
    // The mark has to stay in place while the command runs, so it is held in a variable that lives
    // to the end of the test.
    const OpenMark openElsewhere(target);
    prompter.scriptAnswer(yes ? Prompter::Yes : Prompter::No);

    if (command == "save as")
        w.commands.SaveDatabaseAs();
    else if (command == "backup")
        w.commands.BackupDatabaseToFile();
    else
        w.maintenance.CompactSelectedFile();
    QVERIFY(!prompter.shown().isEmpty());
    QCOMPARE(prompter.shown().first().kind, QStringLiteral("question"));
    QCOMPARE(prompter.shown().first().title, title);
    QCOMPARE(prompter.shown().first().text,
             target + " is open in Vantrel in another window or on another computer. " + asked);
    // After No there is nothing more to say: no error follows the question, and the file is the
    // same byte for byte.
    if (!yes) {
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(contents(target), before);
        return;
    }
    if (command == "compact selected") {
        QCOMPARE(prompter.shown().last().text, target + " has been compacted.");
        return;
    }
    // Save As has made the target the open file, so it is given up before it is read. The two
    // programs come from the Workbench's file; the target had none of its own, so 2 shows that it
    // really was replaced.
    Global().CurrentDatabase.reset();
    QCOMPARE(rowCount(target, "Programs"), 2);
}

// Compacting has to close the file, put the new one in its place and load that again. To the user
// it must look like one step, with the same login and no question.
void tst_FileCommands::compactingTheOpenFileReloadsIt()
{
    TestHome home;
    FakePrompter prompter;
    Workbench w(home.file("team.mdb"));
    // Changes the file before compacting, so the count of 1 at the end shows that the compacted
    // file holds the latest state and not the two programs it began with.
    Global().CurrentDatabase->execute("delete from Programs where ProgramDescription='Track'");

    FakeProgressSink progress;
    w.maintenance.CompactCurrentFile();
    const QString path = home.file("team.mdb");
    // The engine counts the pages it writes under the caption, then sends
    // the new file to the disk under a step that counts nothing.
    QCOMPARE(progress.captions,
             (QStringList{"Compacting " + path + "...", "", "", "Loading " + path + "..."}));
    // The maximums follow the captions in order: 0 for the captioned step, the pages at index 1,
    // and 0 again for the writing to disk at index 2.
    QCOMPARE(progress.maximums.first(), 0);
    QVERIFY(progress.maximums.at(1) > 0);
    // The value at index 1 must occur among the values, which means the count of pages ran to its
    // end.
    QVERIFY(progress.values.contains(progress.maximums.at(1)));
    QCOMPARE(progress.maximums.at(2), 0);
    QCOMPARE(progress.ended, 4);
    QCOMPARE(prompter.shown().last().title, QStringLiteral("Compact File"));
    QCOMPARE(prompter.shown().last().text, home.file("team.mdb") + " has been compacted.");
    QCOMPARE(w.session.FileOperationStatus(), 0);
    QCOMPARE(w.login.asked, 0);
    QCOMPARE(Global().UserID, QStringLiteral("coach"));
    QVERIFY(Global().CurrentDatabase);
    QCOMPARE(w.window.opened, 1);
    QCOMPARE(w.window.afresh, 1);
    Global().CurrentDatabase.reset();
    QCOMPARE(rowCount(home.file("team.mdb"), "Programs"), 1);
    QCOMPARE(strayFiles(home.path(), {"team.mdb"}), QString());
}

void tst_FileCommands::chosenFileCommandsNeedTheMasterPasswordWhenNobodyIsLoggedIn_data()
{
    // The enum passes through the table as an int and is cast back in the test.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("repaired");
    // The empty message stands for no message at all: a user who cancels is not told that he did.
    QTest::newRow("cancelled") << int(MasterLogin::Answer::Cancelled) << QString() << false;
    QTest::newRow("wrong") << int(MasterLogin::Answer::Wrong) << "Sorry, wrong password." << false;
    QTest::newRow("right") << int(MasterLogin::Answer::Right) << " has been repaired." << true;
}

// Without a logged-in user there is no level to check, so the master password takes its place. The
// file dialog may appear only after the right answer.
void tst_FileCommands::chosenFileCommandsNeedTheMasterPasswordWhenNobodyIsLoggedIn()
{
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(bool, repaired);
    TestHome home;
    FakePrompter prompter;
    Workbench w(home.file("team.mdb"));
    // Logs out after the Workbench has logged its user in, which leaves a file open with nobody
    // logged in.
    Global().logOut();
    QVERIFY(!FileMaintenance::canCompactCurrentFile());
    TestDatabase::createCurrent(home.file("other.mdb")).close();
    w.dialogs.name = home.file("other.mdb");
    w.master.answer = MasterLogin::Answer(answer);

    w.maintenance.RepairSelectedFile();
    QCOMPARE(w.master.asked, 1);
    QCOMPARE(w.dialogs.titles.size(), repaired ? 1 : 0);
    QCOMPARE(prompter.shown().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QVERIFY(prompter.shown().last().text.endsWith(message));
    QCOMPARE(w.window.cleared, 0); // another file: the open one stays open
}

// A logged-in user of too low a level is refused outright. The master password is not offered as a
// way round, so neither that question nor a dialog may appear.
void tst_FileCommands::maintenanceIsForAdministratorsOnly()
{
    TestHome home;
    FakePrompter prompter;
    Workbench w(home.file("team.mdb"), AccessLevels::Edit);
    w.dialogs.name = home.file("team.mdb");

    w.maintenance.CompactCurrentFile();
    w.maintenance.CompactSelectedFile();
    w.maintenance.RepairSelectedFile();
    const QString text =
        QStringLiteral("Sorry, you must be an administrative user to use the maintenance tools.");
    QCOMPARE(prompter.shown().size(), 3);
    QCOMPARE(prompter.shown().at(0).title, QStringLiteral("Access Denied"));
    QCOMPARE(prompter.shown().at(1).title, QStringLiteral("AccessDenied"));
    QCOMPARE(prompter.shown().at(2).title, QStringLiteral("AccessDenied"));
    for (const auto &shown : prompter.shown())
        QCOMPARE(shown.text, text);
    QCOMPARE(w.master.asked, 0);
    QVERIFY(w.dialogs.titles.isEmpty());
}

// Choosing the file that is open makes the repair close it first, as its file is about to be
// replaced, and load it again afterwards with the user still logged in.
void tst_FileCommands::repairingTheOpenFileClosesAndReloadsIt()
{
    TestHome home;
    FakePrompter prompter;
    Workbench w(home.file("team.mdb"));
    w.dialogs.name = home.file("team.mdb");

    w.maintenance.RepairSelectedFile();
    QCOMPARE(prompter.shown().last().text, home.file("team.mdb") + " has been repaired.");
    QVERIFY(w.window.cleared > 0);
    QCOMPARE(w.window.opened, 1);
    // Compacting the open file is expected to give 1 here; a repair reloads the file without that
    // call.
    QCOMPARE(w.window.afresh, 0);
    QVERIFY(Global().CurrentDatabase);
    QCOMPARE(Global().UserID, QStringLiteral("coach"));
}

// Destroys one leaf of a large table and checks that the repair loses exactly the rows of that
// leaf, names their number, and keeps the damaged file under another name.
void tst_FileCommands::repairOfADamagedFileTellsWhatIsLostAndKeepsTheDamagedFile()
{
    TestHome home;
    FakePrompter prompter;
    Workbench w(home.file("team.mdb"));
    const QString damaged = home.file("other.mdb");
    int lost = 0;
    {
        TestDatabase t = TestDatabase::createCurrent(damaged);
        // One transaction around all the rows, because 3000 separate ones would each have to be
        // written out to the disk.
        Transaction tx(t.db());
        // Enough rows to spread the table over many leaves, so that there is a middle one to lose
        // while most rows stay readable. They come to 100 rows for each of 30 sheets.
        for (int i = 0; i < 3000; ++i)
            t.insert("History", {{"HistorySheetID", i % 30}, {"HistoryValue", i}});
        tx.commit();
        const QList<PageDamage::Leaf> leaves = PageDamage::leavesOf(t.db(), "History");
        const PageDamage::Leaf middle = leaves.at(leaves.size() / 2);
        // The number of rows in the leaf is noted while it can still be read; it is what the
        // message and the final count are checked against.
        lost = middle.rows;
        const int pageSize = PageDamage::pageSize(t.db());
        // The file must be closed before its bytes are changed directly, so that all pages are on
        // the disk and no connection writes over the damage.
        t.close();
        PageDamage::overwrite(damaged, {middle.page}, pageSize);
    }
    const QByteArray before = contents(damaged);
    w.dialogs.name = damaged;

    FakeProgressSink progress;
    w.maintenance.RepairSelectedFile();
    // Under the command's caption, the check of the whole file (not counted),
    // then each table and index counted as it is rebuilt, by the work it
    // takes (a table by its leaves); a count may be given again while the
    // work between two goes on. The rebuilt file then goes to the disk under
    // a step that counts nothing.
    QCOMPARE(progress.captions, (QStringList{"Repairing " + damaged + "...", "", "", ""}));
    QCOMPARE(progress.maximums.at(1), 0);
    const int work = progress.maximums.at(2);
    const QList<int> counted = progress.valuesOfStep(2);
    // A set, because a count may be reported more than once and only the different ones show how
    // finely the progress moves. It is smaller than the total work, as a large table can move the
    // count by more than one at a time.
    const QSet<int> counts(counted.cbegin(), counted.cend());
    // More than one step for each of the file's tables and indexes.
    QVERIFY2(work > counts.size() && counts.size() > 40, qPrintable(QString::number(work)));
    QCOMPARE(counted.last(), work);
    // Repeats are allowed, but the count may not go back.
    QVERIFY(std::is_sorted(counted.cbegin(), counted.cend()));
    QCOMPARE(progress.maximums.last(), 0);
    QCOMPARE(progress.ended, 4);
    QCOMPARE(prompter.shown().last().kind, QStringLiteral("warning"));
    QCOMPARE(prompter.shown().last().title, QStringLiteral("Repair File"));
    QCOMPARE(prompter.shown().last().text,
             damaged +
                 " has been repaired.\r\n\r\nSome rows could not be read and are missing "
                 "from the repaired file:\r\n\r\nLog Entries (History): " +
                 QString::number(lost) + " rows\r\n\r\nThe damaged file was kept as " +
                 home.file("other_damaged.mdb") + ".");
    // The kept file must equal the damaged one byte for byte, so that another attempt at saving
    // its rows stays possible.
    QCOMPARE(contents(home.file("other_damaged.mdb")), before);
    QCOMPARE(rowCount(damaged, "History"), 3000 - lost);
    QCOMPARE(w.window.cleared, 0); // another file: the open one stays open
}

// Every table page whole, History's index of its sheets holding another
// value for one row than the row holds. The row is kept as the table holds
// it, and the message names it to check, by what its rows are.
void tst_FileCommands::repairOfAFileWhoseIndexDisagreesKeepsTheRowAndNamesItToCheck()
{
    TestHome home;
    FakePrompter prompter;
    Workbench w(home.file("team.mdb"));
    const QString damaged = home.file("other.mdb");
    {
        TestDatabase t = TestDatabase::createCurrent(damaged);
        Transaction tx(t.db());
        for (int i = 0; i < 300; ++i)
            t.insert("History", {{"HistorySheetID", i % 30}, {"HistoryValue", i}});
        tx.commit();
    }
    // The index taken for one of another column while one row's sheet
    // changes, so that its entry keeps the old sheet.
    sqlite3 *raw = nullptr;
    // Opened with SQLite directly, since the trick below needs statements that change the
    // catalogue itself.
    QCOMPARE(sqlite3_open(QFile::encodeName(damaged).constData(), &raw), SQLITE_OK);
    // Notes the index's name and definition in a table of its own, then rewrites the definition in
    // the catalogue to name HistoryValue. The entries in the index are not touched by this.
    const char *steps[] = {
        ("CREATE TABLE kept AS SELECT name, sql FROM sqlite_master WHERE type = 'index' AND "
         "tbl_name = 'History' AND sql LIKE '%(\"HistorySheetID\")%'"),
        "PRAGMA writable_schema = ON",
        ("UPDATE sqlite_master SET sql = replace(sql, '(\"HistorySheetID\")', "
         "'(\"HistoryValue\")') WHERE name IN (SELECT name FROM kept)")};
    for (const char *step : steps)
        QCOMPARE(sqlite3_exec(raw, step, nullptr, nullptr, nullptr), SQLITE_OK);
    // A connection keeps the definitions it has read. Closing it and opening a new one makes
    // SQLite read the changed one, without which the update below would still correct the index.
    sqlite3_close(raw);
    raw = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(damaged).constData(), &raw), SQLITE_OK);
    // The first statement changes a sheet while SQLite takes the index for one of HistoryValue, so
    // row 7 gets a new sheet and its index entry keeps the old one. The true definition then has
    // to be put back from kept before that table is dropped, which leaves no trace but the
    // disagreement.
    const char *changes[] = {
        "UPDATE History SET HistorySheetID = HistorySheetID + 1 WHERE HistoryID = 7",
        "PRAGMA writable_schema = ON",
        ("UPDATE sqlite_master SET sql = (SELECT sql FROM kept WHERE kept.name = "
         "sqlite_master.name) WHERE name IN (SELECT name FROM kept)"),
        "PRAGMA writable_schema = OFF", "DROP TABLE kept"};
    for (const char *change : changes)
        QCOMPARE(sqlite3_exec(raw, change, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    w.dialogs.name = damaged;

    w.maintenance.RepairSelectedFile();
    QCOMPARE(prompter.shown().last().kind, QStringLiteral("warning"));
    const QString text = prompter.shown().last().text;
    QVERIFY2(text.startsWith(damaged + " has been repaired.\r\n\r\nSome rows were kept as they "
                                       "were read, though an index of the damaged file held other "
                                       "values for them; check them:\r\n\r\nLog Entries "
                                       "(History): 1 row\r\n\r\n"),
             qPrintable(text));
    // No row is lost: where table and index disagree, the table's value is taken.
    QCOMPARE(rowCount(damaged, "History"), 300);
}

// Half of the file is gone, and with it definitions of tables. The repair then has to begin with
// new empty tables and fill them with what rows it can still find, and must admit that some may be
// missing.
void tst_FileCommands::repairOfAFileCutWhereItsDefinitionsLieSaysItsTablesWereMadeAnew()
{
    TestHome home;
    FakePrompter prompter;
    Workbench w(home.file("team.mdb"));
    const QString damaged = home.file("other.mdb");
    {
        TestDatabase t = TestDatabase::createCurrent(damaged);
        t.insert("Programs", {{"ProgramDescription", "North"}, {"ProgramExpanded", 1}});
    }
    // Whole numbers are divided first, so the cut falls on a multiple of 4096 bytes: a file of 101
    // such blocks is cut to 50, which is 204800 bytes.
    QVERIFY(QFile::resize(damaged, QFileInfo(damaged).size() / 4096 / 2 * 4096));
    const QByteArray before = contents(damaged);
    w.dialogs.name = damaged;

    w.maintenance.RepairSelectedFile();
    QCOMPARE(prompter.shown().last().kind, QStringLiteral("warning"));
    const QString text = prompter.shown().last().text;
    QVERIFY2(text.startsWith(damaged + " has been repaired.\r\n\r\nThe file's table definitions "
                                       "could not be read. Its tables were made anew, and the "
                                       "rows that could still be read were put back.\r\n\r\n"
                                       "Not every page of these could be told to be found, "
                                       "so some of their rows may be missing from the repaired "
                                       "file:\r\n\r\n"),
             qPrintable(text));
    // Between the fixed start and end stands the list of tables, which is not compared here.
    QVERIFY2(text.endsWith("\r\n\r\nThe damaged file was kept as " +
                           home.file("other_damaged.mdb") + "."),
             qPrintable(text));
    QCOMPARE(contents(home.file("other_damaged.mdb")), before);
    QVERIFY(rowCount(damaged, "Skills") > 0); // opens, with rows saved
}

void tst_FileCommands::repairThatCanSaveNothingNamesTheNewestBackupThatOpens_data()
{
    QTest::addColumn<bool>("backups");
    QTest::newRow("daily backups in the data folder") << true;
    QTest::newRow("no daily backup") << false;
}

// A repair that saves nothing must end in an error, leave the file and the folder exactly as they
// were, and point to a daily copy if there is one that opens.
void tst_FileCommands::repairThatCanSaveNothingNamesTheNewestBackupThatOpens()
{
    QFETCH(bool, backups);
    TestHome home;
    FakePrompter prompter;
    Workbench w(home.file("team.mdb"));
    const QString damaged = home.file("other.mdb");
    TestDatabase::createCurrent(damaged).close();
    // The copies are taken while other.mdb is still whole. The one of 3 May is cut and cannot be
    // opened, so a choice by date alone would name it; trying them must lead to 1 May, ahead of 20
    // April.
    if (backups) {
        // The newest copy is damaged too; of the two that open, the newer is named.
        QVERIFY(QFile::copy(damaged, home.file("other_bu20260420.mdb")));
        QVERIFY(QFile::copy(damaged, home.file("other_bu20260501.mdb")));
        QVERIFY(QFile::copy(damaged, home.file("other_bu20260503.mdb")));
        QVERIFY(QFile::resize(home.file("other_bu20260503.mdb"), 4096));
    }
    QVERIFY(QFile::resize(damaged, 4096)); // the first page alone: nothing to save
    const QByteArray before = contents(damaged);
    // Listed after the damage is done, so an equal list at the end means no kept copy and no
    // temporary file was added.
    const QStringList files = QDir(home.path()).entryList(QDir::Files | QDir::Hidden);
    w.dialogs.name = damaged;

    w.maintenance.RepairSelectedFile();
    QCOMPARE(prompter.shown().last().kind, QStringLiteral("error"));
    QCOMPARE(prompter.shown().last().title, QStringLiteral("Repair File"));
    QCOMPARE(prompter.shown().last().text,
             damaged +
                 " could not be repaired.\r\n\r\nNothing in the file 'other.mdb' could be "
                 "read. The file was left as it was.\r\n\r\n" +
                 (backups ? "The newest daily backup copy of it that opens is " +
                                home.file("other_bu20260501.mdb") + ". Open that copy instead."
                          : QString("No daily backup copy of it was found that opens.")));
    QCOMPARE(contents(damaged), before);
    QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), files);
}

// With another password the pages cannot be read, much as if they were damaged. The repair must
// tell the two apart and report the password, since rebuilding such a file would throw away rows
// that are in good order.
void tst_FileCommands::repairOfAFileOfAnotherPasswordSaysSoAndLeavesIt()
{
    TestHome home;
    FakePrompter prompter;
    Workbench w(home.file("team.mdb"));
    const QString damaged = home.file("other.mdb");
    {
        TestDatabase t = TestDatabase::createCurrent(damaged);
        // Changes from no password to one that the session does not use; the rows are added after
        // that, under the new password.
        t.db().changePassword({}, QStringLiteral("another"));
        Transaction tx(t.db());
        for (int i = 0; i < 3000; ++i)
            t.insert("History", {{"HistorySheetID", i % 30}, {"HistoryValue", i}});
        tx.commit();
        const QList<PageDamage::Leaf> leaves = PageDamage::leavesOf(t.db(), "History");
        const int pageSize = PageDamage::pageSize(t.db());
        t.close();
        // The file is damaged as well as protected, so it takes more than an undamaged file to
        // bring out the message about the password.
        PageDamage::overwrite(damaged, {leaves.at(leaves.size() / 2).page}, pageSize);
    }
    const QByteArray before = contents(damaged);
    const QStringList files = QDir(home.path()).entryList(QDir::Files | QDir::Hidden);
    w.dialogs.name = damaged;

    w.maintenance.RepairSelectedFile();
    QCOMPARE(prompter.shown().last().kind, QStringLiteral("error"));
    QCOMPARE(prompter.shown().last().text,
             damaged + " could not be repaired.\r\n\r\nThe file is protected by a database "
                       "password other than the one this program uses. The file was left as it "
                       "was.\r\n\r\nNo daily backup copy of it was found that opens.");
    QCOMPARE(contents(damaged), before);
    QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), files);
}

void tst_FileCommands::repairOfADamagedCatalogueEndsInAFileThatOpensAndNamesWhatIsLost_data()
{
    // Either the word "overflow" or the name of a table, whose definition marks the leaf to
    // damage.
    QTest::addColumn<QString>("holds");
    // A table whose rows all come back from one whole tree of their own: not
    // named as one whose rows may be missing.
    QTest::addColumn<QString>("whole");
    QTest::newRow("the catalogue's overflow page") << "overflow" << QString();
    QTest::newRow("the catalogue's leaf with the definition of Programs")
        << "Programs"
        << "Training Programs (Programs)";
}

// A damaged page of the catalogue: the repair does not end in "has been
// repaired." for a file that would not open, and the tables whose
// definitions were lost are named, but for one whose rows all came back.
void tst_FileCommands::repairOfADamagedCatalogueEndsInAFileThatOpensAndNamesWhatIsLost()
{
    QFETCH(QString, holds);
    QFETCH(QString, whole);
    TestHome home;
    FakePrompter prompter;
    Workbench w(home.file("team.mdb"));
    const QString damaged = home.file("other.mdb");
    {
        TestDatabase t = TestDatabase::createCurrent(damaged);
        t.insert("Programs", {{"ProgramDescription", "North"}, {"ProgramExpanded", 1}});
        // The page is looked up while the file is open and sound; once it is damaged it could not
        // be found by what it holds.
        const int page = holds == "overflow" ? PageDamage::catalogueOverflowPage(t.db())
                                             : PageDamage::catalogueLeafOf(t.db(), holds);
        const int pageSize = PageDamage::pageSize(t.db());
        t.close();
        // Page 1 of an SQLite file holds the file's header and the root of the catalogue, so
        // damage there would be a different case from the one meant.
        QVERIFY(page > 1);
        PageDamage::overwriteCellPointers(damaged, page, pageSize);
    }
    const QByteArray before = contents(damaged);
    w.dialogs.name = damaged;

    w.maintenance.RepairSelectedFile();
    QCOMPARE(prompter.shown().last().kind, QStringLiteral("warning"));
    const QString text = prompter.shown().last().text;
    QVERIFY2(text.startsWith(damaged + " has been repaired.\r\n\r\nThe file's table definitions "
                                       "could not be read."),
             qPrintable(text));
    // The line breaks on both sides make this match a line of its own, as the table would have in
    // the list of those with rows missing. With an empty name there is nothing to look for.
    if (!whole.isEmpty())
        QVERIFY2(!text.contains("\r\n" + whole + "\r\n"), qPrintable(text));
    QCOMPARE(contents(home.file("other_damaged.mdb")), before);
    // It opens as the program opens it, without a conversion, with its rows.
    QCOMPARE(w.session.LoadDatabase(damaged), FileStatuses::Loaded);
    QCOMPARE(w.consent.asked, 0);
    // The one program added above has come through, although the definition of its table was lost
    // in one of the two rows.
    QCOMPARE(rowCount(damaged, "Programs"), 1);
}

void tst_FileCommands::repairThatLostRowsEveryFileHoldsPutsThemBackAndSaysSo_data()
{
    QTest::addColumn<QString>("table"); // the table whose first leaf is lost
    QTest::addColumn<QString>("named"); // a line the message must hold
    QTest::newRow("Config") << "Config"
                            << "Administrative Options";
    QTest::newRow("Users") << "Users"
                           << "The built-in Administrator, with its first password";
    // The text ends after the colon and blank, so whatever the message lists behind them is not
    // checked.
    QTest::newRow("Skills") << "Skills"
                            << "Preconfigured Log Templates: ";
    QTest::newRow("Components") << "Components"
                                << "Preconfigured Ranking Templates: ";
}

// A repair that lost rows every file is given (the options, the built-in
// administrator, the preconfigured templates) puts them back as a conversion
// would, says so, and ends in a file that opens without the conversion's
// question.
void tst_FileCommands::repairThatLostRowsEveryFileHoldsPutsThemBackAndSaysSo()
{
    QFETCH(QString, table);
    QFETCH(QString, named);
    TestHome home;
    FakePrompter prompter;
    Workbench w(home.file("team.mdb"));
    const QString damaged = home.file("other.mdb");
    {
        TestDatabase t = TestDatabase::createCurrent(damaged);
        // A row of the user's own, in a table that is not damaged, to check that putting the
        // standard rows back does not cost any others.
        t.insert("Programs", {{"ProgramDescription", "North"}, {"ProgramExpanded", 1}});
        const QList<PageDamage::Leaf> leaves = PageDamage::leavesOf(t.db(), table);
        const int pageSize = PageDamage::pageSize(t.db());
        t.close();
        // Without a leaf there would be nothing to damage, and first() may not be called on an
        // empty list.
        QVERIFY(!leaves.isEmpty());
        PageDamage::overwrite(damaged, {leaves.first().page}, pageSize);
    }
    w.dialogs.name = damaged;

    w.maintenance.RepairSelectedFile();
    QCOMPARE(prompter.shown().last().kind, QStringLiteral("warning"));
    const QString text = prompter.shown().last().text;
    QVERIFY2(text.startsWith(damaged + " has been repaired."), qPrintable(text));
    QVERIFY2(text.contains("\r\n\r\nThese were missing and were put back as a new file has "
                           "them:\r\n\r\n" +
                           named),
             qPrintable(text));
    QCOMPARE(w.session.LoadDatabase(damaged), FileStatuses::Loaded);
    QCOMPARE(w.consent.asked, 0);
    QCOMPARE(rowCount(damaged, "Programs"), 1);
    // The condition passes through rowCount() as part of the table text. Exactly one such account
    // must exist: it was put back, and not added a second time.
    if (table == "Users")
        QCOMPARE(rowCount(damaged, "Users where UserID = 'quink'"), 1);
}

// A repair of a file whose definitions of a table's indexes were lost makes
// them as a conversion would, says so, and ends in a file that opens without
// the conversion's question.
void tst_FileCommands::repairThatLostIndexesMakesThemAndSaysSo()
{
    TestHome home;
    FakePrompter prompter;
    Workbench w(home.file("team.mdb"));
    const QString damaged = home.file("other.mdb");
    {
        TestDatabase t = TestDatabase::createCurrent(damaged);
        t.insert("Programs", {{"ProgramDescription", "North"}, {"ProgramExpanded", 1}});
        // The page is noted while the file is open, before it is closed for the two changes made
        // from outside.
        const QList<PageDamage::Leaf> leaves = PageDamage::leavesOf(t.db(), "Programs");
        const int pageSize = PageDamage::pageSize(t.db());
        t.close();
        // An empty answer would mean that no index was dropped, and the test would then check
        // nothing.
        QVERIFY(!DropIndexes(damaged, "Measures").isEmpty());
        QVERIFY(!leaves.isEmpty());
        // The damaged page belongs to Programs, not to Measures, so the line about Measures in the
        // message can come only from its missing indexes.
        PageDamage::overwrite(damaged, {leaves.first().page}, pageSize);
    }
    w.dialogs.name = damaged;

    w.maintenance.RepairSelectedFile();
    const QString text = prompter.shown().last().text;
    QVERIFY2(text.contains("\r\n\r\nThe indexes of these were missing and were made anew:"
                           "\r\n\r\nRanking Groups Assigned to Athletes (Measures)"),
             qPrintable(text));
    QCOMPARE(w.session.LoadDatabase(damaged), FileStatuses::Loaded);
    QCOMPARE(w.consent.asked, 0);
}

// Runs the tests with a core application and no window system. The .moc file has to be included
// after it because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_FileCommands)
#include "tst_filecommands.moc"
