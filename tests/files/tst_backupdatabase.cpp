/*
 * Tests the backup copy that BackupDatabase makes for a given day, with the naming of copies, the
 * purge of old ones and the confirmation of a backup folder. The day is passed in, so the tests
 * use a fixed date and can write out the expected file names. Tests that run a backup prepare the
 * settings first, either in Global() or by storing a BackupSettingsEntry, then check the files on
 * the disk and what FakePrompter recorded.
 */
#include "common/AppPaths.h"
#include "common/GlobalState.h"
#include "engine/Database.h"
#include "files/BackupDatabase.h"
#include "files/BackupSettingsEntry.h"
#include "support/FakeProgressSink.h"
#include "support/FakePrompter.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The leap February falls in the purge range: 30 days before is 4 February 2024 and 31 days before
// is 3 February.
const QDate BackupDay(2024, 3, 5);

// QVERIFY in a helper returns from the helper alone: a file that cannot be made marks the test as
// failed, but the caller runs on.
void touch(const QString &path)
{
    QVERIFY(QFile(path).open(QIODevice::WriteOnly));
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QString configValue(Database &db, const QString &name)
{
    Recordset rs = db.openRecordset("select ConfigValue from Config where ConfigName=?", {name});
    return rs.value("ConfigValue").toString();
}

} // namespace

class tst_BackupDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copyNames_data();
    void copyNames();
    void purgeRemovesOnlyThisFilesOldCopies();
    void oneCopyADayWithTheDefaultsSaved();
    void switchedOffDoesNothing();
    void aFolderFromTheFileIsUsedOnlyOnceConfirmed();
    void aFolderChosenInTheOptionsIsNotAskedAbout();
    void aFailedCopyIsReported();
};

void tst_BackupDatabase::copyNames_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("copy");
    QTest::newRow("plain") << "/data/Team.mdb"
                           << "Team_bu20240305.mdb";
    // The stem ends at the first dot and the extension at the second, so a.b.mdb gives
    // a_bu20240305.b and the mdb is left out.
    QTest::newRow("two dots") << "/data/a.b.mdb"
                              << "a_bu20240305.b";
    // An empty name is the answer for a file without an extension.
    QTest::newRow("no dot") << "/data/team"
                            << "";
}

void tst_BackupDatabase::copyNames()
{
    QFETCH(QString, file);
    QFETCH(QString, copy);
    QCOMPARE(BackupCopyName(file, BackupDay), copy);
}

void tst_BackupDatabase::purgeRemovesOnlyThisFilesOldCopies()
{
    TestHome home;
    const QString folder = home.file("backups");
    QDir().mkpath(folder);
    const QDate d31 = BackupDay.addDays(-31);
    const QDate d30 = BackupDay.addDays(-30);
    // One of these seven goes: Team_bu20240203.mdb, 31 days old. The copy of 4 February is exactly
    // 30 days old and stays, as do another file's copy, a name whose digits 20241399 are no date,
    // two names without a date, and the .MDB one, whose extension differs in case. The last needs
    // a file system that tells case apart.
    for (const QString &name :
         QStringList{BackupCopyName("Team.mdb", d31), BackupCopyName("Team.mdb", d30),
                     BackupCopyName("Other.mdb", d31), QStringLiteral("Team_bu20241399.mdb"),
                     QStringLiteral("notes_bu.mdb"), QStringLiteral("Team_build.mdb"),
                     QStringLiteral("Team_bu") + d31.toString("yyyyMMdd") + QStringLiteral(".MDB")})
        touch(folder + "/" + name);

    // The folder in the file's path plays no part in the match; the copies are looked for in the
    // first argument.
    PurgeOldBackups(folder, "/somewhere/Team.mdb", 30, BackupDay);
    QCOMPARE(filesIn(folder),
             (QStringList{"Other_bu20240203.mdb", "Team_bu20240203.MDB", "Team_bu20240204.mdb",
                          "Team_bu20241399.mdb", "Team_build.mdb", "notes_bu.mdb"}));
}

void tst_BackupDatabase::oneCopyADayWithTheDefaultsSaved()
{
    TestHome home;
    FakePrompter prompter;
    prompter.allowMessages = false;
    TestDatabase t = TestDatabase::createCurrent(home.file("Team.mdb"));
    Global().BackupOnStartup = true;
    // The 7 does not last: with no folder chosen here, the run is expected to save the defaults,
    // 30 days among them.
    Global().BackupDaysToKeep = 7;

    FakeProgressSink progress;
    BackupDatabase(t.db(), BackupDay);
    const QString dataFolder = AppPaths::dataFolder();
    QVERIFY(QFile::exists(dataFolder + "/Team_bu20240305.mdb"));
    // The copy shows its progress, its pages counted.
    QCOMPARE(progress.captions, (QStringList{"Backing up " + home.file("Team.mdb") + "...", ""}));
    QCOMPARE(progress.maximums.first(), 0);
    QVERIFY(progress.maximums.last() > 0);
    QCOMPARE(progress.values.last(), progress.maximums.last());
    QCOMPARE(progress.ended, 2);
    QCOMPARE(configValue(t.db(), "BackupOnStartup"), QStringLiteral("True"));
    QCOMPARE(configValue(t.db(), "BackupPath"), dataFolder);
    QCOMPARE(configValue(t.db(), "BackupDaysToKeep"), QStringLiteral("30"));

    // The copy holds the file's data, and a second load the same day keeps it.
    t.insert("Config", {{"ConfigName", "AfterTheCopy"}, {"ConfigValue", "x"}});
    BackupDatabase(t.db(), BackupDay);
    // BackupPath is in the copy already, so the defaults must be saved before the pages are
    // copied.
    QCOMPARE(configValue(*Database::open(dataFolder + "/Team_bu20240305.mdb"), "BackupPath"),
             dataFolder);
    QCOMPARE(Database::open(dataFolder + "/Team_bu20240305.mdb")
                 ->openRecordset("select * from Config where ConfigName='AfterTheCopy'")
                 .recordCount(),
             0);
    BackupDatabase(t.db(), BackupDay.addDays(1));
    QVERIFY(QFile::exists(dataFolder + "/Team_bu20240306.mdb"));
}

void tst_BackupDatabase::switchedOffDoesNothing()
{
    TestHome home;
    TestDatabase t = TestDatabase::createCurrent(home.file("Team.mdb"));
    // At 90 days this copy is far past the 30 to keep, so it survives only if the purge is skipped
    // along with the copy.
    const QString old = home.file(BackupCopyName("Team.mdb", BackupDay.addDays(-90)));
    touch(old);
    Global().BackupOnStartup = false;
    Global().BackupPath = home.path();
    Global().BackupDaysToKeep = 30;
    BackupDatabase(t.db(), BackupDay);
    QVERIFY(QFile::exists(old));
    QVERIFY(!QFile::exists(home.file(BackupCopyName("Team.mdb", BackupDay))));
}

void tst_BackupDatabase::aFolderFromTheFileIsUsedOnlyOnceConfirmed()
{
    TestHome home;
    FakePrompter prompter;
    TestDatabase t = TestDatabase::createCurrent(home.file("Team.mdb"));
    const QString folder = home.file("elsewhere");
    QDir().mkpath(folder);
    // It bears this file's own backup name, so a purge in the unconfirmed folder would delete it.
    const QString foreignOld = folder + "/" + BackupCopyName("Team.mdb", BackupDay.addDays(-90));
    touch(foreignOld);
    Global().BackupOnStartup = true;
    Global().BackupPath = folder;
    Global().BackupDaysToKeep = 30;

    // After No the copy goes to the data folder instead, and the refusal leaves the folder
    // unconfirmed, so the next run asks again.
    prompter.scriptAnswer(Prompter::No);
    BackupDatabase(t.db(), BackupDay);
    QCOMPARE(prompter.shown().size(), 1);
    QVERIFY(prompter.shown().first().text.contains(folder));
    QVERIFY(QFile::exists(foreignOld));
    QVERIFY(QFile::exists(AppPaths::dataFile(BackupCopyName("Team.mdb", BackupDay))));
    QVERIFY(!BackupFolderConfirmed(folder));

    prompter.scriptAnswer(Prompter::Yes);
    BackupDatabase(t.db(), BackupDay);
    QVERIFY(BackupFolderConfirmed(folder));
    QVERIFY(!QFile::exists(foreignOld));
    QVERIFY(QFile::exists(folder + "/" + BackupCopyName("Team.mdb", BackupDay)));

    prompter.clear();
    BackupDatabase(t.db(), BackupDay.addDays(1)); // confirmed: no question
    QVERIFY(prompter.shown().isEmpty());
}

void tst_BackupDatabase::aFolderChosenInTheOptionsIsNotAskedAbout()
{
    TestHome home;
    FakePrompter prompter; // a question would fail the test
    prompter.allowMessages = false;
    TestDatabase t = TestDatabase::createCurrent(home.file("Team.mdb"));
    const QString folder = home.file("chosen");
    QDir().mkpath(folder);
    // The blanks around the folder must be trimmed on storing, or the confirmation and the copy
    // below would not be found under the plain path.
    const BackupSettingsEntry entry{true, " " + folder + " ", "30"};
    QVERIFY(entry.store(t.db()).isEmpty());
    QVERIFY(BackupFolderConfirmed(folder));
    BackupDatabase(t.db(), BackupDay);
    QVERIFY(QFile::exists(folder + "/" + BackupCopyName("Team.mdb", BackupDay)));
}

void tst_BackupDatabase::aFailedCopyIsReported()
{
    TestHome home;
    FakePrompter prompter;
    TestDatabase t = TestDatabase::createCurrent(home.file("Team.mdb"));
    const QString missing = home.file("missing");
    // Confirmed beforehand, so that the one message shown is the warning about the copy and not
    // the question about the folder.
    ConfirmBackupFolder(missing);
    Global().BackupOnStartup = true;
    Global().BackupPath = missing;
    Global().BackupDaysToKeep = 30;
    BackupDatabase(t.db(), BackupDay);
    QCOMPARE(prompter.shown().size(), 1);
    QCOMPARE(prompter.shown().first().kind, QStringLiteral("warning"));
    QVERIFY(prompter.shown().first().text.contains(missing));
}

QTEST_GUILESS_MAIN(tst_BackupDatabase)
#include "tst_backupdatabase.moc"
