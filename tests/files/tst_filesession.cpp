/*
 * Exercises the opening of a database file, from choosing the path at startup to a logged-in user,
 * with fakes standing in for the login, the conversion consent, the main window and the message
 * boxes. A test sets up a TestHome and a Session, sets the answers the fakes will give, calls
 * OpenDatabaseFile and then looks at the session's status. The effects are checked in Global(), in
 * the settings file, in the files on disk and in the calls the fakes recorded. Global() is shared
 * by the whole process, so some tests seed it first to prove that opening a file changes it.
 */
#include "common/AppPaths.h"
#include "common/GlobalState.h"
#include "common/PasswordHash.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/TempFile.h"
#include "files/DefaultDatabase.h"
#include "files/MainWindowCaption.h"
#include "files/RecentFiles.h"
#include "files/SettingsFile.h"
#include "files/Startup.h"
#include "schema/ConversionWorkFolder.h"
#include "support/FakeFileSession.h"
#include "support/FakePrompter.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

using Session = FakeFileSession;

// The answer given to the fake login. Its UserID matches the row that makeFileWithCoach inserts,
// so the options read after login come from that row.
LoggedInUser coach()
{
    return {"coach", "Pat Coach", AccessLevels::Edit, "Varsity", true};
}

// Builds a file that needs no conversion and has one user. The navigation font size of 0 is
// deliberate: openedFileLogsInAndIsRemembered expects it to come out as 1, while the 3 beside it
// must stay as it is.
QString makeFileWithCoach(const QString &path)
{
    TestDatabase t = TestDatabase::createCurrent(path);
    t.insert("Users", {{"UserID", "coach"},
                       {"Password", PasswordHash::hash("pw")},
                       {"NavigationPaneFontSize", 0},
                       {"DetailPaneFontSize", 3}});
    // With this option left on, opening could also write a backup next to the file, as
    // newUsersFirstStartOpensTheDefaultFile expects for the default file.
    t.db().execute("update Config set ConfigValue='0' where ConfigName='BackupOnStartup'");
    t.close();
    return path;
}

// Reads the settings file rather than Global(), so a match proves that the name was written out
// and not just kept in memory.
QString lastFileInUse()
{
    QString value;
    SettingsFile::read("LastFileInUse", value);
    return value;
}

} // namespace

// Qt Test runs each private slot as a test, and the slot ending in _data feeds rows to the one of
// the same name. There is no init() or cleanup() slot, so every test makes its own TestHome.
class tst_FileSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openedFileLogsInAndIsRemembered();
    void aFileIsNamedOnceHoweverItsPathIsSpelled_data();
    void aFileIsNamedOnceHoweverItsPathIsSpelled();
    void fileWithoutUsersOpensWithNobodyLoggedIn();
    void declinedConversionLogsOut();
    void failedLoginClosesTheFileAndWritesNothing();
    void missingFiles();
    void wrongDatabasePasswordIsReported();
    void newUsersFirstStartOpensTheDefaultFile();
    void firstStartMakesTheDefaultFileAndLogsIn();
    void lastFileGoneIsReportedAtStartup();
    void readOnlyFileThatNeedsConversionIsRefusedInOneMessage();
    void startUpRemovesOnlyAbandonedWorkFiles();
};

void tst_FileSession::openedFileLogsInAndIsRemembered()
{
    // Declared first so that it is destroyed last, after the session and anything else that still
    // uses files below it.
    TestHome home;
    FakePrompter prompter;
    // Set where opening should pass without a message. The tests that inspect shown() leave it
    // alone.
    prompter.allowMessages = false;
    const QString path = makeFileWithCoach(home.file("team.mdb"));
    Session s;
    s.login.answer = coach();

    s.session.OpenDatabaseFile(path);
    QCOMPARE(s.session.FileOperationStatus(), FileStatuses::Loaded);
    QCOMPARE(s.login.asked, 1);
    QCOMPARE(s.login.shownUsers.first().UserID, QStringLiteral("coach"));
    const GlobalState &g = Global();
    QCOMPARE(g.UserID, QStringLiteral("coach"));
    QCOMPARE(g.AccessLevel, AccessLevels::Edit);
    QCOMPARE(g.CurrentFilePath, path);
    QVERIFY(g.CurrentDatabase);
    QCOMPARE(g.CurrentDatabase->path(), path);
    QCOMPARE(g.RecentFiles, QStringList{path});
    QCOMPARE(lastFileInUse(), path);
    // Comparing the whole list fixes both the order and the number of calls. A declined conversion
    // starts with the same two clears but ends in loggedOut.
    QCOMPARE(s.window.calls, (QStringList{"clear", "clear", "show", "opened"}));
    // The user's options, with the tree's font size of 0 made 1 in the row too.
    QCOMPARE(g.NavigationPaneFontSize, 1.0f);
    QCOMPARE(g.DetailPaneFontSize, 3.0f);
    // Read back through the open database, which shows that the correction reached the stored row
    // as well as Global().
    QCOMPARE(g.CurrentDatabase->openRecordset("select NavigationPaneFontSize from Users")
                 .value("NavigationPaneFontSize")
                 .toFloat(),
             1.0f);
    QCOMPARE(g.BackupOnStartup, false);
}

void tst_FileSession::aFileIsNamedOnceHoweverItsPathIsSpelled_data()
{
    // Below the data folder: the path the file is opened by, and the name it
    // goes by in the caption, the recent-files list and the last file used.
    QTest::addColumn<QString>("spelling");
    QTest::addColumn<QString>("name");
    QTest::newRow("./") << "./team/a.mdb"
                        << "team/a.mdb";
    // The test adds a slash of its own before the spelling, so this path has doubled slashes in
    // two places.
    QTest::newRow("//") << "/team//a.mdb"
                        << "team/a.mdb";
    // Here r is a real folder, so dropping "r/.." from the text still leads to the same file.
    QTest::newRow(".. after a folder") << "team/r/../a.mdb"
                                       << "team/a.mdb";
    // The link points to team/r, so on disk "link/.." is team and the file is team/a.mdb.
    // Cancelling "link/.." as text would give a.mdb directly in the home folder, where there is no
    // such file. Only the "./" may go, and the ".." has to stay.
    QTest::newRow(".. after a linked folder") << "link/./../a.mdb"
                                              << "link/../a.mdb";
}

// The recent-files list already names the file; opened under another
// spelling of its path, it is shown and remembered under that one name.
void tst_FileSession::aFileIsNamedOnceHoweverItsPathIsSpelled()
{
    QFETCH(QString, spelling);
    QFETCH(QString, name);
    TestHome home;
    FakePrompter prompter;
    prompter.allowMessages = false;
    // Creates team as well as team/r. The database goes into the first, and the link made next
    // points to the second.
    QVERIFY(QDir(home.path()).mkpath("team/r"));
    QVERIFY(QFile::link(home.file("team/r"), home.file("link")));
    makeFileWithCoach(home.file("team/a.mdb"));
    const QString path = home.path() + '/' + name;
    // Seeds the list with the expected name. If opening kept the other spelling, the list would
    // hold two entries and the comparison below would fail.
    AddRecentFile(path);
    Session s;
    s.login.answer = coach();

    s.session.OpenDatabaseFile(home.path() + '/' + spelling);
    QCOMPARE(s.session.FileOperationStatus(), FileStatuses::Loaded);
    const GlobalState &g = Global();
    QCOMPARE(g.CurrentDatabase->path(), path);
    QCOMPARE(MainWindowCaption(g.CurrentFilePath),
             QStringLiteral("Vantrel 3.0.3     File ") + path + QStringLiteral("     "));
    QCOMPARE(g.RecentFiles, QStringList{path});
    QCOMPARE(lastFileInUse(), path);
}

void tst_FileSession::fileWithoutUsersOpensWithNobodyLoggedIn()
{
    TestHome home;
    FakePrompter prompter;
    prompter.allowMessages = false;
    TestDatabase::createCurrent(home.file("empty.mdb")).close();
    Session s;
    // A leftover user, so that the empty UserID checked below can only come from opening the file.
    Global().UserID = "someone";
    s.session.OpenDatabaseFile(home.file("empty.mdb"));
    QCOMPARE(s.session.FileOperationStatus(), FileStatuses::Loaded);
    QCOMPARE(s.login.asked, 0);
    QVERIFY(Global().UserID.isEmpty());
    QCOMPARE(Global().AccessLevel, AccessLevels::NobodyLoggedIn);
}

void tst_FileSession::declinedConversionLogsOut()
{
    TestHome home;
    FakePrompter prompter;
    prompter.allowMessages = false;
    // Without the Tokens table the file counts as needing conversion. The consent fake is given no
    // answer, and the status below shows that this means declined.
    TestDatabase::createCurrent(home.file("old.mdb")).dropTable("Tokens").close();
    Session s;
    Global().UserID = "before";
    // Starts from the highest level used here, so that ending with nobody logged in is a visible
    // change.
    Global().AccessLevel = AccessLevels::Full;
    s.session.OpenDatabaseFile(home.file("old.mdb"));
    QCOMPARE(s.session.FileOperationStatus(), FileStatuses::ConversionDeclined);
    QCOMPARE(s.consent.asked, 1);
    QCOMPARE(Global().AccessLevel, AccessLevels::NobodyLoggedIn);
    QVERIFY(Global().RecentFiles.isEmpty());
    QVERIFY(!Global().CurrentDatabase);
    QCOMPARE(s.window.calls, (QStringList{"clear", "clear", "loggedOut"}));
}

void tst_FileSession::failedLoginClosesTheFileAndWritesNothing()
{
    TestHome home;
    FakePrompter prompter;
    prompter.allowMessages = false;
    TestDatabase::createCurrent(home.file("before.mdb")).close();
    const QString path = makeFileWithCoach(home.file("team.mdb"));
    Session s;
    // This file has no users and so opens without asking the login, which has no answer set in
    // this test. It gives the failed opening something to fall back to.
    s.session.OpenDatabaseFile(home.file("before.mdb"));
    QCOMPARE(s.session.FileOperationStatus(), FileStatuses::Loaded);

    s.session.OpenDatabaseFile(path); // the gate cancels
    QCOMPARE(s.session.FileOperationStatus(), FileStatuses::LoginFailed);
    QCOMPARE(Global().AccessLevel, AccessLevels::NobodyLoggedIn);
    // The earlier file stays current, and the next check shows that the rejected one has been
    // closed again.
    QCOMPARE(Global().CurrentDatabase->path(), home.file("before.mdb"));
    QVERIFY(!Database::isOpen(path));
    QCOMPARE(Global().RecentFiles, QStringList{home.file("before.mdb")});
    QCOMPARE(lastFileInUse(), home.file("before.mdb"));
}

void tst_FileSession::missingFiles()
{
    TestHome home;
    FakePrompter prompter;
    Session s;
    const QString gone = home.file("gone.mdb");

    s.session.OpenDatabaseFile(gone); // a given path: reported, nothing changes
    QCOMPARE(prompter.shown().size(), 1);
    QCOMPARE(prompter.shown().first().text,
             QStringLiteral("The file ") + gone + QStringLiteral(" could not be found."));
    QVERIFY(s.window.calls.isEmpty());

    // Forgets the first message, so that the count below covers the second call alone.
    prompter.clear();
    s.session.OpenDatabaseFile(gone, true); // typed into the file dialog
    QCOMPARE(s.session.FileOperationStatus(), FileStatuses::FileMissing);
    QCOMPARE(prompter.shown().size(), 1);
    QCOMPARE(prompter.shown().first().title, QStringLiteral("File Not Found"));
    QVERIFY(prompter.shown().first().text.startsWith("Error opening file " + gone + ".\r\n\r\n"));
    // The single clear belongs to the second call, since the first left the list empty.
    QCOMPARE(s.window.calls, QStringList{"clear"});
}

void tst_FileSession::wrongDatabasePasswordIsReported()
{
    TestHome home;
    FakePrompter prompter;
    TestDatabase::createCurrent(home.file("locked.mdb")).setPassword("another").close();
    Session s;
    s.session.OpenDatabaseFile(home.file("locked.mdb"));
    // The status is the database engine's own error code here, not one of FileStatuses. The
    // failure is shown twice, first as a conversion error and then with the engine's text.
    QCOMPARE(s.session.FileOperationStatus(), DbErrors::NotValidPassword);
    QCOMPARE(prompter.shown().size(), 2);
    QCOMPARE(prompter.shown().first().title, QStringLiteral("Conversion error"));
    QVERIFY(prompter.shown().last().text.contains("Not a valid password."));
}

void tst_FileSession::newUsersFirstStartOpensTheDefaultFile()
{
    TestHome home;
    FakePrompter prompter;
    prompter.allowMessages = false;
    // Makes the file beforehand, so FileToOpenAtStartup finds it in place. The next test leaves
    // that work to FileToOpenAtStartup.
    QCOMPARE(CreateDefaultDatabase(), 0);
    QCOMPARE(QDir(home.path()).entryList({"*.mdb"}, QDir::Files), QStringList{"vantrl.mdb"});

    const QString path = FileToOpenAtStartup();
    QCOMPARE(path, home.file("vantrl.mdb"));
    Session s;
    s.login.answer = LoggedInUser{"quink", "Administrator", AccessLevels::Full, "", true};
    s.session.OpenDatabaseFile(path);
    QCOMPARE(s.session.FileOperationStatus(), FileStatuses::Loaded);
    QCOMPARE(s.consent.asked, 0); // already current
    QCOMPARE(s.login.shownUsers.size(), 1);
    QVERIFY(Global().CurrentDatabase->hasPassword());
    // The daily backup, in the data folder with the defaults saved.
    QCOMPARE(Global().BackupPath, AppPaths::dataFolder());
    // The name is the file's base name, "_bu" and the date as eight digits, so a backup made on 7
    // May ends in 0507.
    QVERIFY(
        QFile::exists(home.file("vantrl_bu" + QDate::currentDate().toString("yyyyMMdd") + ".mdb")));
}

void tst_FileSession::firstStartMakesTheDefaultFileAndLogsIn()
{
    TestHome home;
    FakePrompter prompter;
    prompter.allowMessages = false;
    QVERIFY(!QFile::exists(home.file("vantrl.mdb")));

    const QString path = FileToOpenAtStartup();
    QCOMPARE(path, home.file("vantrl.mdb"));
    QVERIFY(QFile::exists(path));
    // Masks out all but the read bits of group and others. A file readable by its owner alone
    // gives 0, and either of the two bits makes the check fail.
    QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), 0);
    Session s;
    s.login.answer = LoggedInUser{"quink", "Administrator", AccessLevels::Full, "", true};
    s.session.OpenDatabaseFile(path);
    QCOMPARE(s.session.FileOperationStatus(), FileStatuses::Loaded);
    QCOMPARE(s.login.shownUsers.size(), 1);
}

void tst_FileSession::lastFileGoneIsReportedAtStartup()
{
    TestHome home;
    FakePrompter prompter;
    // Remembers a file that was never created. The result must then be an empty path with one
    // message, not a fall back to the default file.
    WriteLastFileInUse(home.file("deleted.mdb"));
    QVERIFY(FileToOpenAtStartup().isEmpty());
    QCOMPARE(prompter.shown().size(), 1);
    QCOMPARE(prompter.shown().first().title, QStringLiteral("File Not Found"));
}

void tst_FileSession::readOnlyFileThatNeedsConversionIsRefusedInOneMessage()
{
    TestHome home;
    FakePrompter prompter;
    const QString path = home.file("old.mdb");
    TestDatabase::createCurrent(path).dropTable("Tokens").close();
    // Write access is taken away only after the file has been built and altered.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    Session s;
    s.session.OpenDatabaseFile(path);
    QCOMPARE(s.session.FileOperationStatus(), DbErrors::ReadOnly);
    // The refusal comes before the question, so nobody is asked to agree to a conversion that
    // cannot be done.
    QCOMPARE(s.consent.asked, 0);
    QCOMPARE(prompter.shown().size(), 2);
    QCOMPARE(prompter.shown().first().title, QStringLiteral("Conversion error"));
    QCOMPARE(prompter.shown().first().text,
             QStringLiteral("The following errors occured while attempting to convert your "
                            "database:\r\n\r\nThe file or its folder is read-only. (3027)\r\n\r\n"
                            "Your database will be returned to its original condition."));
    QVERIFY(prompter.shown().last().text.contains("The file or its folder is read-only."));
    // Hidden entries are listed too, so a work folder or temporary file left behind by the refused
    // conversion would show up.
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"old.mdb"});
}

void tst_FileSession::startUpRemovesOnlyAbandonedWorkFiles()
{
    TestHome home;
    const QDir data(AppPaths::dataFolder());
    // Creates the parent folder first, because some names lie inside one. A failing QVERIFY
    // returns from the lambda only: the test is marked as failed but goes on with the next call.
    const auto leave = [&](const QString &name) {
        QVERIFY(data.mkpath(QFileInfo(data.filePath(name)).path()));
        QFile f(data.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("left over");
    };
    // A conversion killed before and after it locked its folder, and a new
    // file and a compaction cut short.
    leave("conversion-abc123/temp.mdb");
    leave("conversion-def456/temp.mdb");
    leave("conversion-def456/.lock");
    leave(".Untitled.mdb.new.0123456789ab");
    leave(".Untitled.mdb.new.0123456789ab.lock");
    // A side file without its main file, which has to be removed as well.
    leave(".vantrl.mdb.compact.0123456789ab-journal");
    // Starts like the work folders but is an ordinary file, so it must survive.
    leave("conversions.txt");
    // Work that is still going on.
    const ConversionWorkFolder converting;
    const TempFile compacting(data.filePath("vantrl.mdb"), TempFile::Purpose::Compact);

    RemoveAbandonedWorkFiles();
    QStringList left = data.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Takes the names of the running work out of the list. removeAll does nothing when a name is
    // absent, so the last check confirms separately that the conversion's lock file still exists.
    left.removeAll(QFileInfo(converting.workCopyPath()).dir().dirName());
    left.removeAll(QFileInfo(compacting.path()).fileName());
    left.removeAll(QFileInfo(compacting.path()).fileName() + ".lock");
    QCOMPARE(left, QStringList{"conversions.txt"});
    QVERIFY(QFileInfo::exists(QFileInfo(converting.workCopyPath()).path() + "/.lock"));
}

// Runs on a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(tst_FileSession)
#include "tst_filesession.moc"
