/*
 * Tests the round trip between History and the handheld. DeviceDownload writes the master and data
 * files, DeviceUploadList picks out the files with changed lines, and DeviceMerge applies those
 * lines to History and then brings the device file up to date. Tests build a fresh
 * ExchangeFixture, put files on its fake device, script the prompter's answers before the call
 * that asks, and compare outcomes, messages, device bytes and History rows. The locale is set once
 * for the whole run, while Global() is reset after each test.
 */
#include "handheld/ExchangeFixture.h"

#include "handheld/DeviceDownload.h"
#include "handheld/DeviceFiles.h"
#include "handheld/DeviceMerge.h"
#include "handheld/DeviceUploadList.h"
#include "model/organisation/ModelState.h"
#include "model/rankings/ComponentClass.h"
#include "support/KillAfterWrites.h"

#include <QLocale>
#include <QTest>

namespace {

// The fixture's fixed today, December 5, written month first and without leading zeros as in the
// device files.
const QString Day = QStringLiteral("12/5/2026");

// Builds a line of ten fields, as flags and previous carry two each: line("1", "Ann Lee",
// "3/14/2011", "235") gives "1,Ann Lee,3/14/2011,235,False,False,3/14/2011,225,False,False". A
// mark of 1 stands for a changed line and 0 for an unchanged one, a value of x asks for a delete,
// and previous holds the date and value before the change.
QString line(const QString &mark, const QString &name, const QString &date, const QString &value,
             const QString &flags = QStringLiteral("False,False"),
             const QString &previous = QStringLiteral("3/14/2011,225"))
{
    return QStringList{mark, name, date, value, flags, previous, QStringLiteral("False,False")}
        .join(QLatin1Char(','));
}

// The last line ends in CR LF as well, and an empty list gives an empty file.
QByteArray file(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &l : lines)
        bytes += l.toLatin1() + "\r\n";
    return bytes;
}

} // namespace

// Sending data to the handheld, the list of its changed files and merging
// them back into History.
class tst_DeviceExchange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        KillAfterWrites::install(0);
        // German uses a decimal comma and puts the day first, so expected texts such as 230.5 and
        // 3/14/2011 show that the exchange does not follow the default locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }
    // Runs after each data row too, so no access level, access list or selection reaches the next
    // one.
    void cleanup() { Global().reset(); }
    void downloadSendsMasterAndDataFiles();
    void downloadOfAllProgramsListsEveryTeam();
    void declinedConnectionAbortsTheDownload();
    void changedLinesOnTheDeviceAreNotOverwrittenUnasked();
    void eachFailedCopyIsReportedAndTheOldFileStays();
    void namesThatCannotBeFileNamesStopTheDownload();
    void theListShowsTheScopesFilesWithChanges();
    void editedFileMergesIntoHistory();
    void badLinesGoToTheErrorFile_data();
    void badLinesGoToTheErrorFile();
    void athletesOfTheSameNameAreNeverGuessed();
    void aDeleteOfAMissingRowCountsAsApplied();
    void aFailedDeviceUpdateIsReported();
    void aFailingDiskStoresNothingOfTheFile_data();
    void aFailingDiskStoresNothingOfTheFile();
    void aFileThatCannotBeReadIsPassedOver();
    void downloadAndMergeNeedEditAccess();
    void anAccessListKeepsItsTeamsOnlyOnTheHandheld();
    void theListIsAlphabeticalAndHoldsOnlyFilesTheMergeOpens();
};

void tst_DeviceExchange::downloadSendsMasterAndDataFiles()
{
    ExchangeFixture f;
    // The last argument is the callback for reviewing changes found on the handheld. It can stay
    // empty here, as the device holds no files yet.
    const auto outcome =
        DeviceDownload::Download(f.device, f.teamScope(), f.prompter, f.progress, {});

    QCOMPARE(outcome, DeviceDownload::Outcome::Completed);
    QCOMPARE(f.messages(), QStringList{"Download complete."});
    // The order carries the structure: a team's logs and athletes follow its Team line, and the
    // logs come first.
    const QStringList master{QStringLiteral("File,") + f.db.path(),
                             "Program,North High",
                             "Sport,Football",
                             "Team,Varsity",
                             "Log,Bench Press",
                             "Log,40-Yard Dash",
                             "Athlete,Ann Lee",
                             "Athlete,Bo Park"};
    QCOMPARE(f.device.lines(DeviceFiles::MasterFileName), master);
    // One unchanged line for each History row. The previous pair is filled with today and 0,
    // whatever the row holds.
    const QStringList bench{
        QStringLiteral("0,Ann Lee,3/14/2011,225,False,False,%1,0,False,False").arg(Day),
        QStringLiteral("0,Ann Lee,4/1/2011,230.5,True,False,%1,0,False,False").arg(Day)};
    QCOMPARE(f.device.lines(ExchangeFixture::BenchFile), bench);
    QCOMPARE(f.device.lines(ExchangeFixture::DashFile),
             QStringList{
                 QStringLiteral("0,Bo Park,3/14/2011,5.1,False,False,%1,0,False,False").arg(Day)});
    // The files are also written to a local staging folder, with the same lines as on the device.
    const QString staged =
        DeviceFiles::stagingFolder() + QLatin1Char('/') + ExchangeFixture::BenchFile;
    QCOMPARE(DeviceFiles::readLines(staged), std::optional<QStringList>(bench));
    // The mask 0x0077 covers the rights of group and others, so the staged copy must give them
    // none.
    QCOMPARE(QFile::permissions(staged) & 0x0077, QFileDevice::Permissions());
    // The last value has to reach the last maximum, so that the progress ends full.
    QCOMPARE(f.progress.values.last(), f.progress.maximums.last());

    // Nothing changed: a second download sends the same files.
    const QByteArray before = f.device.bytes(ExchangeFixture::BenchFile);
    DeviceDownload::Download(f.device, f.teamScope(), f.prompter, f.progress, {});
    QCOMPARE(f.device.bytes(ExchangeFixture::BenchFile), before);
}

void tst_DeviceExchange::downloadOfAllProgramsListsEveryTeam()
{
    ExchangeFixture f;
    // Collect() takes no device and gathers only lists; the path is passed on as it stands into
    // the File line.
    const DeviceDownload::Files files = DeviceDownload::Collect(
        {DeviceScope::All}, QStringLiteral("/x/org.mdb"), QDate(2026, 12, 5));
    QCOMPARE(files.master,
             (QStringList{"File,/x/org.mdb", "Program,North High", "Sport,Football", "Team,Varsity",
                          "Log,Bench Press", "Log,40-Yard Dash", "Athlete,Ann Lee",
                          "Athlete,Bo Park", "Team,JV", "Athlete,Cy Diaz"}));
    QCOMPARE(files.names,
             (QStringList{"VLDB.txt", ExchangeFixture::BenchFile, ExchangeFixture::DashFile}));
    // Two Varsity athletes with two logs each make 4 sheets. JV has no log, so it adds neither a
    // sheet nor a data file.
    QCOMPARE(files.sheets, 4);
}

void tst_DeviceExchange::declinedConnectionAbortsTheDownload()
{
    ExchangeFixture f;
    // The fake connects itself when built, so it is disconnected first; connectFails then makes
    // the new attempt fail.
    f.device.DisconnectDevice();
    f.device.connectFails = true;
    // Answers are used up in the order they are scripted: Yes tries to connect and fails, No to
    // the second question gives up.
    f.prompter.scriptAnswer(Prompter::Yes);
    f.prompter.scriptAnswer(Prompter::No);

    QCOMPARE(DeviceDownload::Download(f.device, f.teamScope(), f.prompter, f.progress, {}),
             DeviceDownload::Outcome::Aborted);
    QCOMPARE(
        f.messages(),
        (QStringList{"Your mobile device is not connected.  Do you want to try to connect now?",
                     "Your mobile device is still not connected.  Do you want to try again?",
                     "Your download has been aborted."}));
    QVERIFY(!QFile::exists(f.device.file(DeviceFiles::MasterFileName)));
}

void tst_DeviceExchange::changedLinesOnTheDeviceAreNotOverwrittenUnasked()
{
    ExchangeFixture f;
    // Ann's line is marked as changed and Bo's is not; one changed line is enough for the download
    // to ask.
    const QByteArray handheld =
        file({line("1", "Ann Lee", "3/14/2011", "235"), line("0", "Bo Park", "3/1/2011", "200")});
    f.device.put(ExchangeFixture::BenchFile, handheld);

    // Cancel at the first question ends the download with the device file untouched.
    f.prompter.scriptAnswer(Prompter::Cancel);
    QCOMPARE(DeviceDownload::Download(f.device, f.teamScope(), f.prompter, f.progress, {}),
             DeviceDownload::Outcome::Aborted);
    QCOMPARE(f.messages().last(), QStringLiteral("Download aborted."));
    QCOMPARE(f.device.bytes(ExchangeFixture::BenchFile), handheld);

    int reviewed = 0;
    // Yes chooses the review: the callback runs once and the download stops there, still without
    // writing.
    f.prompter.scriptAnswer(Prompter::Yes);
    QCOMPARE(DeviceDownload::Download(f.device, f.teamScope(), f.prompter, f.progress,
                                      [&] { ++reviewed; }),
             DeviceDownload::Outcome::Reviewed);
    QCOMPARE(reviewed, 1);
    QCOMPARE(f.device.bytes(ExchangeFixture::BenchFile), handheld);

    // Two answers are needed to overwrite: No declines the review, and Yes then confirms that the
    // changes may be lost.
    f.prompter.scriptAnswer(Prompter::No);
    f.prompter.scriptAnswer(Prompter::Yes);
    QCOMPARE(DeviceDownload::Download(f.device, f.teamScope(), f.prompter, f.progress, {}),
             DeviceDownload::Outcome::Completed);
    QVERIFY(f.device.bytes(ExchangeFixture::BenchFile) != handheld);
}

void tst_DeviceExchange::eachFailedCopyIsReportedAndTheOldFileStays()
{
    ExchangeFixture f;
    f.device.put(ExchangeFixture::BenchFile, "0,old\r\n");
    // With no free space each copy fails, but the download goes on to the next file instead of
    // stopping at the first failure.
    f.device.free = 0;

    QCOMPARE(DeviceDownload::Download(f.device, f.teamScope(), f.prompter, f.progress, {}),
             DeviceDownload::Outcome::Incomplete);
    const QStringList shown = f.messages();
    QCOMPARE(shown.size(), 4); // three files, then the summary
    // Index 1 is the bench file, as the copies run in the order VLDB.txt, Bench Press, 40-Yard
    // Dash.
    QCOMPARE(shown.at(1),
             QStringLiteral("\"") + ExchangeFixture::BenchFile +
                 QStringLiteral("\" could not be copied to your device: Disk is Full."));
    QVERIFY(!shown.contains(QStringLiteral("Download complete.")));
    // A copy that fails must not cut short or remove the file it was to replace.
    QCOMPARE(f.device.bytes(ExchangeFixture::BenchFile), QByteArray("0,old\r\n"));
}

void tst_DeviceExchange::namesThatCannotBeFileNamesStopTheDownload()
{
    ExchangeFixture f;
    // The slash would turn the file name into a path. The names are checked before anything is
    // written, so neither the device nor the staging folder gets a master file.
    f.bench->Description = QStringLiteral("../Bench");
    QCOMPARE(DeviceDownload::Download(f.device, f.teamScope(), f.prompter, f.progress, {}),
             DeviceDownload::Outcome::Refused);
    QVERIFY(f.messages().last().endsWith(QStringLiteral("../Bench")));
    QVERIFY(!QFile::exists(f.device.file(DeviceFiles::MasterFileName)));
    QVERIFY(!QFile::exists(DeviceFiles::stagingFolder() + QStringLiteral("/VLDB.txt")));
}

void tst_DeviceExchange::theListShowsTheScopesFilesWithChanges()
{
    ExchangeFixture f;
    const QString changed = line("1", "Ann Lee", "3/14/2011", "235");
    // Put into the file twice below: several changed lines still make one entry.
    f.device.put(ExchangeFixture::BenchFile,
                 file({line("0", "Ann Lee", "3/1/2011", "1"), changed, changed}));
    f.device.put(ExchangeFixture::DashFile, file({line("0", "Bo Park", "3/1/2011", "5")}));
    // This team name begins with "Varsity", so the file shows that the scope compares the whole
    // name: it is listed for all programs, but not for the Varsity team.
    f.device.put(QStringLiteral("North High_Football_Varsity B_Squat.txt"), file({changed}));
    // A mark written as 1.0 counts as changed too, and the rest of the line is not examined for
    // the list.
    f.device.put(QStringLiteral("North High_Football_JV_Squat.txt"),
                 file({QStringLiteral("1.0,whatever")}));
    // The extra underscore leaves five parts instead of four, so the name fits no entry and stays
    // out of both lists.
    f.device.put(QStringLiteral("North High_Foot_ball_JV_Squat.txt"), file({changed}));
    // The master file is never an entry, even with a line that starts with 1.
    f.device.put(DeviceFiles::MasterFileName, file({QStringLiteral("1,File")}));
    // Belongs to the dash file, which has no changes. Building the list must delete this old error
    // file even so.
    const QString oldErrors =
        DeviceFiles::errorFileOfEntry(QStringLiteral("North High/Football/Varsity/40-Yard Dash"));
    QVERIFY(DeviceFiles::writeLines(oldErrors, {QStringLiteral("old")}));

    DeviceUploadList::Result result =
        DeviceUploadList::Build(f.device, f.teamScope(), f.prompter, f.progress);
    QCOMPARE(result.outcome, DeviceUploadList::Outcome::Listed);
    QCOMPARE(result.entries, QStringList{ExchangeFixture::BenchEntry});
    QVERIFY(!QFile::exists(oldErrors));

    result = DeviceUploadList::Build(f.device, {DeviceScope::All}, f.prompter, f.progress);
    // Varsity B comes ahead of Varsity, as a blank sorts before the slash.
    QCOMPARE(result.entries,
             (QStringList{"North High/Football/JV/Squat", "North High/Football/Varsity B/Squat",
                          ExchangeFixture::BenchEntry}));

    // The previous pair goes to the left of the arrow and the new value and date to the right.
    QCOMPARE(DeviceUploadList::SummaryLine(changed),
             std::optional<QString>("Ann Lee : 225 3/14/2011 ---> 235 3/14/2011"));
    // With -999 as the previous value there is nothing to show on the left, so only the new result
    // appears.
    QCOMPARE(DeviceUploadList::SummaryLine(line("1", "Bo Park", "4/2/2011", "240",
                                                QStringLiteral("False,False"),
                                                Day + QStringLiteral(",-999"))),
             std::optional<QString>("Bo Park ---> 240 4/2/2011"));

    // Deletes what the search finds, the master file included, because NoFiles needs a device
    // without data files.
    for (const QString &name :
         f.device.FindDeviceFiles(QStringLiteral("\\Application Data\\VantrlMobile\\*.txt")))
        QVERIFY(f.device.DeleteDeviceFile(DeviceFiles::devicePath(name)));
    // Drops the earlier messages, so that first() below is the one from this build.
    f.prompter.clear();
    result = DeviceUploadList::Build(f.device, f.teamScope(), f.prompter, f.progress);
    QCOMPARE(result.outcome, DeviceUploadList::Outcome::NoFiles);
    QVERIFY(f.messages().first().startsWith(
        QStringLiteral("Could not locate any data files on your device.")));
}

void tst_DeviceExchange::editedFileMergesIntoHistory()
{
    ExchangeFixture f;
    // Unset at the start, so the check after the merge shows a real change.
    QVERIFY(!f.power->RecalcNeeded);
    DeviceDownload::Download(f.device, f.teamScope(), f.prompter, f.progress, {});

    // The handheld changes Ann's first value, deletes her second and adds
    // one for Bo; the unchanged lines stay as they were.
    QStringList lines = f.device.lines(ExchangeFixture::BenchFile);
    lines[0] = line("1", "Ann Lee", "3/14/2011", "235");
    // The x deletes the row of 4/1/2011; the previous pair names the value that was there.
    lines[1] = line("1", "Ann Lee", "4/1/2011", "x", QStringLiteral("True,False"),
                    QStringLiteral("4/1/2011,230.5"));
    // A new result has no older one, so its previous pair is today and -999.
    lines.append(line("1", "Bo Park", "4/2/2011", "240.25", QStringLiteral("False,True"),
                      Day + QStringLiteral(",-999")));
    // An unchanged line for a date History does not hold: it must stay on the device and must not
    // be added to History.
    lines.append(QStringLiteral("0,Ann Lee,1/1/2010,100,False,False,1/1/2010,0,False,False"));
    f.device.put(ExchangeFixture::BenchFile, file(lines));

    const DeviceUploadList::Result listed =
        DeviceUploadList::Build(f.device, f.teamScope(), f.prompter, f.progress);
    QCOMPARE(listed.entries, QStringList{ExchangeFixture::BenchEntry});
    QList<DeviceMerge::Entry> entries{{listed.entries.first(), false}};
    f.prompter.clear();
    QVERIFY(DeviceMerge::Upload(f.device, f.teamScope(), f.prompter, entries, false));

    // The 3 counts applied lines, not people: the edit and the delete are both Ann's, the added
    // row is Bo's.
    QCOMPARE(entries.first().text, ExchangeFixture::BenchEntry +
                                       QStringLiteral(" > 3 athletes updated > device updated"));
    QVERIFY(f.messages().isEmpty());
    QCOMPARE(ExchangeFixture::history(f.annSheet(*f.bench)), QStringList{"2011-03-14 235 0 0"});
    QCOMPARE(ExchangeFixture::history(*f.bo().GetSheet(f.bench->ID)),
             QStringList{"2011-04-02 240.25 0 1"});
    // Applied lines go back to mark 0 with today and 0 as the previous pair, and the deleted line
    // is gone. The line that was never changed keeps its old 1/1/2010.
    QCOMPARE(f.device.lines(ExchangeFixture::BenchFile),
             (QStringList{
                 QStringLiteral("0,Ann Lee,3/14/2011,235,False,False,%1,0,False,False").arg(Day),
                 QStringLiteral("0,Bo Park,4/2/2011,240.25,False,True,%1,0,False,False").arg(Day),
                 "0,Ann Lee,1/1/2010,100,False,False,1/1/2010,0,False,False"}));
    QVERIFY(!QFile::exists(DeviceFiles::errorFileOfEntry(ExchangeFixture::BenchEntry)));
    // The ranking template that draws on Bench Press is due for recalculation.
    QVERIFY(f.power->RecalcNeeded);
    // The flag has to be stored in the file as well, not just set in the model.
    QCOMPARE(OrganisationFile::rows(
                 QStringLiteral("Components"),
                 QStringLiteral("ComponentID = ? AND ComponentRecalcNeeded <> 0"), {f.power->ID}),
             1);

    // Merged again, nothing is left to apply.
    entries = {{ExchangeFixture::BenchEntry, true}};
    // Upload returns false when no line was applied. The status then leaves out "device updated",
    // as there was nothing to write back.
    QVERIFY(!DeviceMerge::Upload(f.device, f.teamScope(), f.prompter, entries, true));
    QCOMPARE(entries.first().text,
             ExchangeFixture::BenchEntry + QStringLiteral(" > 0 athletes updated"));
}

void tst_DeviceExchange::badLinesGoToTheErrorFile_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("trigger"); // a History trigger that makes the write fail
    QTest::addColumn<QString>("error");

    const QString bench = ExchangeFixture::BenchEntry;
    // A valid line, for the rows where the path in the entry is at fault and not the line.
    const QString good = line("1", "Ann Lee", "3/14/2011", "235");
    const auto row = [&](const char *name, int scope, const QString &entry, const QString &received,
                         const QString &trigger, const QString &error) {
        QTest::newRow(name) << scope << entry << received << trigger << error;
    };
    const QString nine = QStringLiteral("1,Ann Lee,3/14/2011,235,False,False,3/14/2011,225,False");
    row("nine fields", DeviceScope::Team, bench, nine, {}, "Wrong number of fields: " + nine);
    // The comma in 235,5 splits the value, which gives eleven fields instead of ten.
    const QString comma = line("1", "Ann Lee", "3/14/2011", "235,5");
    row("decimal comma", DeviceScope::Team, bench, comma, {}, "Wrong number of fields: " + comma);
    // Leaves a bare line end in the file. It is reported rather than skipped, with nothing after
    // the colon.
    row("empty line", DeviceScope::Team, bench, QString(), {}, "Wrong number of fields: ");
    const QString stranger = line("1", "Zed Ray", "3/14/2011", "235");
    row("athlete missing", DeviceScope::Team, bench, stranger, {},
        "Athlete not found: " + stranger);
    // The team exists but has no such log, so the fault shows up at the athlete's sheet and not at
    // the path.
    row("sheet missing", DeviceScope::Team, "North High/Football/Varsity/Squat", good, {},
        "Log Squat does not exist for this athlete: " + good);
    // Read month first, 14 is no month, so the date is refused and not turned around.
    const QString dayFirst = line("1", "Ann Lee", "14/3/2011", "235");
    row("date not month/day/year", DeviceScope::Team, bench, dayFirst, {},
        "Could not add history record: " + dayFirst);
    // Found by fuzzing: a year History cannot hold ended the whole upload.
    const QString ancient = line("1", "Ann Lee", "4/2/0011", "235");
    row("date before 1753", DeviceScope::Team, bench, ancient, {},
        "Could not add history record: " + ancient);
    const QString ancientRemoval = line("1", "Ann Lee", "4/2/1752", "x");
    row("delete dated before 1753", DeviceScope::Team, bench, ancientRemoval, {},
        "Could not add history record: " + ancientRemoval);
    // Ann has no row on 5/5/2011, so this line becomes an insert and meets the trigger; lines for
    // 3/14/2011 find a row and become edits.
    const QString added = line("1", "Ann Lee", "5/5/2011", "235");
    row("add refused", DeviceScope::Team, bench, added, "BEFORE INSERT",
        "Could not add history record: " + added);
    const QString word = line("1", "Ann Lee", "3/14/2011", "heavy");
    row("edit with a value that is no number", DeviceScope::Team, bench, word, {},
        "Could not edit history record: " + word);
    // The flag fields take True or False; another word must not pass silently as False.
    const QString badFlag = line("1", "Ann Lee", "3/14/2011", "235", QStringLiteral("Yes,False"));
    row("edit with a flag that is no flag", DeviceScope::Team, bench, badFlag, {},
        "Could not edit history record: " + badFlag);
    // The row of 3/14/2011 exists, so the delete really reaches the trigger. Without a row it
    // would count as applied.
    const QString removal = line("1", "Ann Lee", "3/14/2011", "x");
    row("delete refused", DeviceScope::Team, bench, removal, "BEFORE DELETE",
        "Could not delete history record: " + removal);
    // The scope of all programs keeps the selection from interfering, so these rows test names the
    // file does not hold.
    row("program missing", DeviceScope::All, "South High/Football/Varsity/Bench Press", good, {},
        "Training program South High does not exist.");
    row("sport missing", DeviceScope::All, "North High/Soccer/Varsity/Bench Press", good, {},
        "Sport North High/Soccer does not exist.");
    row("team missing", DeviceScope::All, "North High/Football/Frosh/Bench Press", good, {},
        "Team North High/Football/Frosh does not exist.");
    // JV exists, but the scope is Varsity. A team outside the selection is reported in the same
    // words as a missing one.
    row("team of another selection", DeviceScope::Team, "North High/Football/JV/Bench Press", good,
        {}, "Team North High/Football/JV does not exist.");
    // "North" is only the beginning of the selected "North High"; names must match as a whole.
    row("program of another selection", DeviceScope::Team, "North/Football/Varsity/Bench Press",
        good, {}, "Training program North does not exist.");
}

void tst_DeviceExchange::badLinesGoToTheErrorFile()
{
    QFETCH(int, scope);
    QFETCH(QString, entry);
    QFETCH(QString, received);
    QFETCH(QString, trigger);
    QFETCH(QString, error);
    ExchangeFixture f;
    // RAISE(ABORT) undoes the one statement and leaves the transaction open, so the failure stays
    // with its line, unlike the disk errors tested further down.
    if (!trigger.isEmpty())
        f.db.execute(QStringLiteral("CREATE TRIGGER refuse ") + trigger +
                     QStringLiteral(" ON History BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QString fileName = DeviceFiles::fileNameOfEntry(entry);
    // The unchanged line in front must be passed over: it adds neither to the updates nor to the
    // errors.
    const QByteArray handheld = file({line("0", "Ann Lee", "3/1/2011", "1"), received});
    f.device.put(fileName, handheld);
    const QStringList before = ExchangeFixture::history(f.annSheet(*f.bench));
    // Only the type comes from the row. Program, sport and team stay filled in, even for the scope
    // of all programs.
    DeviceScope chosen = f.teamScope();
    chosen.type = scope;

    const DeviceMerge::FileResult result =
        DeviceMerge::MergeFile(f.device, chosen, entry, f.prompter);

    QCOMPARE(result.status, QStringLiteral(" > 0 athletes updated, 1 errors"));
    QCOMPARE(DeviceFiles::readLines(DeviceFiles::errorFileOfEntry(entry)),
             std::optional<QStringList>(QStringList{error}));
    QCOMPARE(ExchangeFixture::history(f.annSheet(*f.bench)), before);
    // With no line applied the device file is not rewritten, so the bad line stays there byte for
    // byte.
    QCOMPARE(f.device.bytes(fileName), handheld);
    QVERIFY(!f.power->RecalcNeeded);
}

void tst_DeviceExchange::athletesOfTheSameNameAreNeverGuessed()
{
    ExchangeFixture f;
    // A device line knows its athlete by name alone. With a second Ann Lee in the team the merge
    // cannot tell which one is meant and has to refuse the line.
    AthleteClass &twin = f.varsity->Athletes().Add(
        OrganisationFixture::athlete(QStringLiteral("Ann"), QStringLiteral("Lee")), 0);
    LogsFixture::assign(*f.strength, *f.varsity); // gives every athlete another book
    const QString changed = line("1", "Ann Lee", "3/14/2011", "235");
    f.device.put(ExchangeFixture::BenchFile, file({changed}));

    const DeviceMerge::FileResult result =
        DeviceMerge::MergeFile(f.device, f.teamScope(), ExchangeFixture::BenchEntry, f.prompter);

    QCOMPARE(result.applied, 0);
    QCOMPARE(
        DeviceFiles::readLines(DeviceFiles::errorFileOfEntry(ExchangeFixture::BenchEntry)),
        std::optional<QStringList>(QStringList{"More than one athlete has this name: " + changed}));
    // Both sides are checked: the first Ann keeps her 225, and the twin's sheet below stays empty.
    QCOMPARE(ExchangeFixture::history(f.annSheet(*f.bench)).first(),
             QStringLiteral("2011-03-14 225 0 0"));
    QVERIFY(ExchangeFixture::history(*twin.GetSheet(f.bench->ID)).isEmpty());
}

void tst_DeviceExchange::aDeleteOfAMissingRowCountsAsApplied()
{
    ExchangeFixture f;
    // Ann has no row on 5/5/2011, so what the delete wants is already true. The line counts as
    // applied and leaves the device, and Bo's unchanged line remains.
    f.device.put(ExchangeFixture::BenchFile, file({line("1", "Ann Lee", "5/5/2011", "x"),
                                                   line("0", "Bo Park", "1/1/2011", "1")}));
    const DeviceMerge::FileResult result =
        DeviceMerge::MergeFile(f.device, f.teamScope(), ExchangeFixture::BenchEntry, f.prompter);
    QCOMPARE(result.status, QStringLiteral(" > 1 athletes updated > device updated"));
    QCOMPARE(f.device.lines(ExchangeFixture::BenchFile),
             QStringList{line("0", "Bo Park", "1/1/2011", "1")});
    QCOMPARE(ExchangeFixture::history(f.annSheet(*f.bench)).size(), 2);
}

void tst_DeviceExchange::aFailedDeviceUpdateIsReported()
{
    ExchangeFixture f;
    const QByteArray handheld = file({line("1", "Ann Lee", "3/14/2011", "235")});
    f.device.put(ExchangeFixture::BenchFile, handheld);
    // Ten bytes are less than one line, so the write back to the device breaks off partway.
    f.device.writeFailsAfter = 10;

    const DeviceMerge::FileResult result =
        DeviceMerge::MergeFile(f.device, f.teamScope(), ExchangeFixture::BenchEntry, f.prompter);

    QCOMPARE(result.status, QStringLiteral(" > 1 athletes updated > device could not be updated"));
    QCOMPARE(f.prompter.shown().size(), 1);
    QVERIFY(f.messages().first().contains(QStringLiteral("could not be updated")));
    // The handheld keeps its old file whole, so a broken write does not go into the file itself.
    // History below keeps the new 235: a failed device update does not undo the merge.
    QCOMPARE(f.device.bytes(ExchangeFixture::BenchFile), handheld);
    QCOMPARE(ExchangeFixture::history(f.annSheet(*f.bench)).first(),
             QStringLiteral("2011-03-14 235 0 0"));
}

void tst_DeviceExchange::aFailingDiskStoresNothingOfTheFile_data()
{
    // The write that fails, counted from the start of the merge. The merge
    // writes 34 times undisturbed; the last writes are its commit's, the very
    // last the removal of the journal.
    KillAfterWrites::addFailingWrites(
        {1, 2, 3, 5, 8, 13, 21},
        {{"write 30, in the commit", 30}, {"write 34, the journal's removal", 34}});
}

// After an I/O error SQLite may roll back the whole transaction by itself:
// the merge of the file stops there, and the lines applied before go with
// it, from the file and from the model alike; the handheld keeps its file.
void tst_DeviceExchange::aFailingDiskStoresNothingOfTheFile()
{
    QFETCH(long, failing);
    ExchangeFixture f;
    QStringList lines{line("1", "Ann Lee", "3/14/2011", "235"),
                      line("1", "Ann Lee", "4/1/2011", "x")};
    // Day 1 gives Ann Lee 201, day 2 gives Bo Park 202, and so on up to 210. With the edit and the
    // delete above this makes the 12 lines that the last check counts.
    for (int day = 1; day <= 10; ++day)
        lines.append(line("1", day % 2 ? "Ann Lee" : "Bo Park",
                          QStringLiteral("5/%1/2011").arg(day), QString::number(200 + day)));
    const QByteArray handheld = file(lines);
    f.device.put(ExchangeFixture::BenchFile, handheld);
    // Stored file and model are captured apart, because a rollback in the database does not by
    // itself restore objects in memory.
    const QStringList fileBefore = ModelState::fileAsStored();
    const QStringList modelBefore = ModelState::model();

    DeviceMerge::FileResult result;
    // Runs the merge with the chosen write failing and returns how many writes were counted.
    const long writes = KillAfterWrites::failingAt(failing, [&] {
        result = DeviceMerge::MergeFile(f.device, f.teamScope(), ExchangeFixture::BenchEntry,
                                        f.prompter);
    });

    // Makes sure the failing write was reached at all; otherwise the row would only test an
    // undisturbed merge.
    QVERIFY2(writes >= failing, qPrintable(QStringLiteral("%1 writes").arg(writes)));
    // A transaction left open would also hold the second merge below.
    QVERIFY(!f.db.inTransaction());
    QCOMPARE(ModelState::fileAsStored(), fileBefore);
    QCOMPARE(ModelState::model(), modelBefore);
    QVERIFY(!f.power->RecalcNeeded);
    QCOMPARE(result.status, QStringLiteral(" > nothing was stored"));
    // The failure concerns the file as a whole, so there is one message, and no error file with
    // single lines.
    QCOMPARE(f.prompter.shown().size(), 1);
    QVERIFY2(f.messages().first().contains(QStringLiteral("disk I/O error")),
             qPrintable(f.messages().first()));
    QCOMPARE(f.device.bytes(ExchangeFixture::BenchFile), handheld);
    QVERIFY(!QFile::exists(DeviceFiles::errorFileOfEntry(ExchangeFixture::BenchEntry)));

    // With the disk mended, the same file merges whole.
    f.prompter.clear();
    // All 12 lines apply now, which shows that the failed attempt left nothing behind in the file
    // or the model.
    QCOMPARE(
        DeviceMerge::MergeFile(f.device, f.teamScope(), ExchangeFixture::BenchEntry, f.prompter)
            .status,
        QStringLiteral(" > 12 athletes updated > device updated"));
}

void tst_DeviceExchange::aFileThatCannotBeReadIsPassedOver()
{
    ExchangeFixture f;
    f.device.put(ExchangeFixture::BenchFile, file({line("1", "Ann Lee", "3/14/2011", "235"),
                                                   line("1", "Ann Lee", "3/15/2011", "236")}));
    // The read stops after 30 bytes, inside the first line. A file read in part must count as
    // unreadable and not as a short file with a bad line.
    f.device.readFailsAfter = 30;
    QList<DeviceMerge::Entry> entries{{ExchangeFixture::BenchEntry, true}};

    QVERIFY(!DeviceMerge::Upload(f.device, f.teamScope(), f.prompter, entries, false));

    QCOMPARE(entries.first().text,
             ExchangeFixture::BenchEntry + QStringLiteral(" > could not be read from the device"));
    QCOMPARE(ExchangeFixture::history(f.annSheet(*f.bench)).first(),
             QStringLiteral("2011-03-14 225 0 0"));
    // Together with the check above: the edit was not applied, and the new row of 3/15/2011 was
    // not added.
    QCOMPARE(ExchangeFixture::history(f.annSheet(*f.bench)).size(), 2);
}

void tst_DeviceExchange::downloadAndMergeNeedEditAccess()
{
    ExchangeFixture f;
    const QByteArray handheld = file({line("1", "Ann Lee", "3/14/2011", "235")});
    f.device.put(ExchangeFixture::BenchFile, handheld);
    // The fixture starts with full access, so the level has to be lowered before the merge is
    // tried.
    Global().AccessLevel = AccessLevels::ViewAll;
    QList<DeviceMerge::Entry> entries{{ExchangeFixture::BenchEntry, true}};

    QVERIFY(!DeviceMerge::Upload(f.device, f.teamScope(), f.prompter, entries, false));
    QCOMPARE(f.prompter.shown().first().title, QStringLiteral("Access Denied"));
    // The refusal comes before the entries are worked on, so no status is added to the text.
    QCOMPARE(entries.first().text, ExchangeFixture::BenchEntry);
    QCOMPARE(f.device.bytes(ExchangeFixture::BenchFile), handheld);
    QCOMPARE(ExchangeFixture::history(f.annSheet(*f.bench)).first(),
             QStringLiteral("2011-03-14 225 0 0"));

    // The download overwrites the handheld's results: a viewer may not send
    // them, as the tree's menus offer it to editors alone.
    for (const int level : {AccessLevels::ViewAll, AccessLevels::ViewMe}) {
        Global().AccessLevel = level;
        // Each round needs its own first message, so that of the round before is dropped.
        f.prompter.clear();
        QCOMPARE(DeviceDownload::Download(f.device, f.teamScope(), f.prompter, f.progress, {}),
                 DeviceDownload::Outcome::Refused);
        QCOMPARE(f.prompter.shown().first().title, QStringLiteral("Access Denied"));
        QCOMPARE(f.device.bytes(ExchangeFixture::BenchFile), handheld);
    }
    Global().AccessLevel = AccessLevels::Edit;
    f.prompter.scriptAnswer(Prompter::No); // the handheld's changes: No, then Yes to overwrite
    f.prompter.scriptAnswer(Prompter::Yes);
    QCOMPARE(DeviceDownload::Download(f.device, f.teamScope(), f.prompter, f.progress, {}),
             DeviceDownload::Outcome::Completed);
}

void tst_DeviceExchange::anAccessListKeepsItsTeamsOnlyOnTheHandheld()
{
    // An editor whose access list names JV alone.
    ExchangeFixture f;
    Global().AccessLevel = AccessLevels::Edit;
    // An access list entry is "program - sport - team", and further entries are joined with a
    // plus, as done below.
    Global().AccessList = QStringLiteral("North High - Football - JV");
    const DeviceDownload::Files files = DeviceDownload::Collect(
        {DeviceScope::All}, QStringLiteral("/x/org.mdb"), QDate(2026, 12, 5));
    // Program and sport still appear as the way down to JV, while Varsity and its logs and
    // athletes are left out.
    QCOMPARE(files.master, (QStringList{"File,/x/org.mdb", "Program,North High", "Sport,Football",
                                        "Team,JV", "Athlete,Cy Diaz"}));
    QCOMPARE(files.names, QStringList{"VLDB.txt"});

    // Varsity's results on the handheld are neither listed nor merged.
    const QByteArray handheld = file({line("1", "Ann Lee", "3/14/2011", "235")});
    f.device.put(ExchangeFixture::BenchFile, handheld);
    // The scope asks for all programs, and the access list still narrows the result.
    const DeviceUploadList::Result listed =
        DeviceUploadList::Build(f.device, {DeviceScope::All}, f.prompter, f.progress);
    QCOMPARE(listed.entries, QStringList());
    // Called directly with an entry the list would not offer: the merge checks the access list
    // itself and does not rely on the list having done so.
    const DeviceMerge::FileResult merged = DeviceMerge::MergeFile(
        f.device, {DeviceScope::All}, ExchangeFixture::BenchEntry, f.prompter);
    QCOMPARE(merged.applied, 0);
    QCOMPARE(DeviceFiles::readLines(DeviceFiles::errorFileOfEntry(ExchangeFixture::BenchEntry)),
             std::optional<QStringList>(QStringList{"Your account has not been set up for "
                                                    "access to team North "
                                                    "High/Football/Varsity."}));
    QCOMPARE(f.device.bytes(ExchangeFixture::BenchFile), handheld);
    QCOMPARE(ExchangeFixture::history(f.annSheet(*f.bench)).first(),
             QStringLiteral("2011-03-14 225 0 0"));

    // Once the list names Varsity too, both go through.
    Global().AccessList += QStringLiteral("+North High - Football - Varsity");
    QCOMPARE(DeviceUploadList::Build(f.device, {DeviceScope::All}, f.prompter, f.progress).entries,
             QStringList{ExchangeFixture::BenchEntry});
    QCOMPARE(DeviceMerge::MergeFile(f.device, {DeviceScope::All}, ExchangeFixture::BenchEntry,
                                    f.prompter)
                 .applied,
             1);
}

void tst_DeviceExchange::theListIsAlphabeticalAndHoldsOnlyFilesTheMergeOpens()
{
    ExchangeFixture f;
    const QByteArray changed = file({line("1", "Ann Lee", "3/14/2011", "235")});
    f.device.put(ExchangeFixture::BenchFile, changed);
    // In lower case on purpose: "agility" comes before "Bench Press" only if the order ignores
    // case, since by character code small letters follow capitals.
    f.device.put(QStringLiteral("North High_Football_Varsity_agility.txt"), changed);
    // An entry carries no extension and the merge adds ".txt" again, so on a file system that
    // minds case it would miss this file. The list has to leave it out.
    f.device.put(QStringLiteral("North High_Football_Varsity_Squat.TXT"), changed);
    const DeviceUploadList::Result result =
        DeviceUploadList::Build(f.device, f.teamScope(), f.prompter, f.progress);
    QCOMPARE(result.entries,
             (QStringList{"North High/Football/Varsity/agility", ExchangeFixture::BenchEntry}));
    // Every entry listed can be opened by the merge.
    for (const QString &entry : result.entries)
        QVERIFY2(!DeviceMerge::MergeFile(f.device, f.teamScope(), entry, f.prompter)
                      .status.contains(QStringLiteral("could not be read")),
                 qPrintable(entry));
}

// Runs without a GUI application, as prompts and progress are fakes and no widget is created.
QTEST_GUILESS_MAIN(tst_DeviceExchange)
#include "tst_deviceexchange.moc"
