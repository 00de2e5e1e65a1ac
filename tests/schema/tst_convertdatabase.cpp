/*
 * Runs ConvertDatabase on files built in a temporary home and checks what a user would notice: the
 * status, whether the question was asked and with what text, the file's bytes and mode, and what
 * remains in the folder. A typical test builds a file, notes its bytes, calls convert() with a
 * FakeConsent that gives the answer, and compares. Small phases given by the tests take the place
 * of the data phases, so that failures can be raised at will. The status carries either a
 * ConversionStatuses value or an engine error number from DbErrors.
 */
#include "common/AppPaths.h"
#include "engine/DbErrors.h"
#include "engine/FieldType.h"
#include "schema/ConversionConsent.h"
#include "schema/ConversionFiles.h"
#include "schema/ConvertDatabase.h"
#include "schema/DatabaseCheck.h"
#include "schema/PreconfiguredTemplates.h"
#include "support/FakeConsent.h"
#include "support/FakeProgressSink.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>

#include <functional>

#include <sqlite3.h>

namespace {

// A file that cannot be opened gives empty bytes, so a missing file compares equal before and
// after as well; tests that care also check QFile::exists.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The rows a current file holds, standing in for the later data phases.
const ConversionPhase addRows = [](ConversionState &state) {
    // Only an empty Config table is filled. Files from createCurrent already hold their options,
    // while the new empty file has none until this phase runs.
    if (state.db.openRecordset("select * from Config").recordCount() == 0)
        TestDatabase::addConfigOptions(state.db);
    TestDatabase::addPreconfiguredTemplates(state.db);
};

// Gathers what ConvertDatabase hands back through two reference arguments, so that a test can
// compare a conversion in one expression.
struct Outcome
{
    int status = 0;
    QString errorText;
};

// Without a list of its own, a test runs exactly one data phase, a number that the progress check
// below depends on.
Outcome convert(const QString &path, ConversionConsent &consent,
                const QList<ConversionPhase> &phases = {addRows})
{
    Outcome o;
    ConvertDatabase(path, o.errorText, o.status, consent, phases);
    return o;
}

// A file's permission bits for owner, group and others (the "user" bits depend on who runs the
// test).
QFileDevice::Permissions modeOf(const QString &path)
{
    // For example, a file set to owner read and write also reports user read and write when its
    // owner runs the test; masking those bits leaves just the ones that were set.
    return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// Files in the data folder other than settings: the conversion leaves none behind.
QStringList leftovers()
{
    // The names come back sorted, so tests can compare with a fixed list; '.' sorts before '_',
    // which puts vantrl.mdb ahead of vantrl_save.mdb.
    return QDir(AppPaths::dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

// Takes the Vantrel mark off a file, as files written before the mark lack it.
void unmark(const QString &path)
{
    // Goes through SQLite itself, past the engine under test. Zero is what application_id holds in
    // a file that never set it. Callers let go of their own connection first.
    sqlite3 *raw = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &raw);
    sqlite3_exec(raw, "PRAGMA application_id=0", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
}

using Fixture = std::function<void(const QString &path)>;

} // namespace

// Lets a test data column carry a std::function. The macro has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Fixture)

class tst_ConvertDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void currentFileProposesNothing();
    void differingFileIsConvertedOnYesAndThenCurrent_data();
    void differingFileIsConvertedOnYesAndThenCurrent();
    void anyAnswerButYesLeavesTheFileAlone_data();
    void anyAnswerButYesLeavesTheFileAlone();
    void missingOptionOfAnUnprotectedFileIsListed();
    void protectedFileOpensWithTheSettingsPassword();
    void fileOfAnotherKindIsRefusedWithoutQuestion_data();
    void fileOfAnotherKindIsRefusedWithoutQuestion();
    void failureInTheUpgradeLeavesTheFileAlone_data();
    void failureInTheUpgradeLeavesTheFileAlone();
    void readOnlyFileOrFolderIsRefusedBeforeTheQuestion_data();
    void readOnlyFileOrFolderIsRefusedBeforeTheQuestion();
    void replacementWaitsForAFileInUse();
    void retriesShareOneSafetyCopyThatGoesWhenOneSucceeds();
    void safetyCopyTakesTheFirstFreeName_data();
    void safetyCopyTakesTheFirstFreeName();
    void fileWithoutTemplateTablesIsCheckedNotAborted();
};

void tst_ConvertDatabase::currentFileProposesNothing()
{
    TestHome home;
    const QString path = home.file("vantrl.mdb");
    TestDatabase::createCurrent(path).close();
    // Taken after the close, so that the bytes on disk are complete; equality afterwards shows
    // that the check alone writes nothing.
    const QByteArray before = contents(path);
    FakeConsent consent;
    const Outcome o = convert(path, consent);
    QCOMPARE(o.status, ConversionStatuses::NothingToConvert);
    QCOMPARE(consent.asked, 0);
    QCOMPARE(contents(path), before);
    QCOMPARE(leftovers(), QStringList({"vantrl.mdb"}));
}

void tst_ConvertDatabase::differingFileIsConvertedOnYesAndThenCurrent_data()
{
    // A row pairs a way to build the file with lines that the question must show. The lines need
    // not be the whole text: the new empty file names just three of its many differences.
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("new empty file")
        << Fixture([](const QString &p) { TestDatabase::createEmpty(p); })
        << QStringList({"Table Programs does not exist", "Table Config does not exist",
                        "Preconfigured Skill Bench needs to be added"});
    // Has the program's tables but no mark, and is still accepted. The counterpart is the other
    // program's SQLite file further down, which has neither and is refused.
    QTest::newRow("older file without the mark") << Fixture([](const QString &p) {
        TestDatabase::createCurrent(p).dropTable("Tokens").close();
        unmark(p);
    }) << QStringList({"Table Tokens does not exist"});
    QTest::newRow("one table missing")
        << Fixture([](const QString &p) { TestDatabase::createCurrent(p).dropTable("Tokens"); })
        << QStringList({"Table Tokens does not exist"});
    // The athlete goes in before the column is dropped, so the test can see that the row outlives
    // the repair of its table.
    QTest::newRow("one column missing") << Fixture([](const QString &p) {
        TestDatabase t = TestDatabase::createCurrent(p);
        t.insert("Athletes", {{"AthleteLastName", "Okafor"}});
        t.dropColumn("Athletes", "AthleteEmail");
    }) << QStringList({"Athletes:AthleteEmail does not exist"});
    // The column is narrowed to 25 while the current schema has 50, hence "from 25 to 50". The
    // address fits both sizes, so it must come through unchanged.
    QTest::newRow("one column differing") << Fixture([](const QString &p) {
        TestDatabase t = TestDatabase::createCurrent(p);
        t.changeColumn("Athletes", "AthleteEmail", [](FieldDef &d) { d.size = 25; });
        t.insert("Athletes", {{"AthleteLastName", "Okafor"}, {"AthleteEmail", "ok@x.org"}});
    }) << QStringList({"Athletes:AthleteEmail change FieldType from 25 to 50"});
    // The current schema has no such index, so the proposal is to delete it.
    QTest::newRow("an extra index") << Fixture([](const QString &p) {
        TestDatabase::createCurrent(p).addIndex("Athletes", "AthleteEmail", {"AthleteEmail"});
    }) << QStringList({"Athletes:AthleteEmail delete index"});
    // The row is deleted outright, so the check reports it in the same words as for a file that
    // never had it; addRows then puts it back.
    QTest::newRow("a preconfigured template changed") << Fixture([](const QString &p) {
        TestDatabase::createCurrent(p).deleteRows("Skills", "SkillDescription=?", {"Bench"});
    }) << QStringList({"Preconfigured Skill Bench needs to be added"});
}

void tst_ConvertDatabase::differingFileIsConvertedOnYesAndThenCurrent()
{
    QFETCH(Fixture, fixture);
    QFETCH(QStringList, lines);
    TestHome home;
    const QString path = home.file("team.2004.mdb");
    fixture(path);
    // Group read is set on purpose: the file is replaced during the conversion, and the mode check
    // below shows that the replacement takes over the old file's bits.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QByteArray before = contents(path);

    FakeConsent consent;
    // Not passed to convert(): the sink receives the progress merely by existing, so it must be
    // created before the call.
    FakeProgressSink progress;
    const Outcome o = convert(path, consent);
    QCOMPARE(o.status, ConversionStatuses::Converted);
    QCOMPARE(consent.asked, 1);
    // Counted to the end: the two copies, the upgrade, its one data phase and
    // the replacement, each copy with its megabytes under the same caption.
    QCOMPARE(progress.captions, (QStringList{"Converting " + path + "...", "", "", ""}));
    // Two copies, one upgrade, one data phase and one replacement: 2 + 1 + 1 + 1 = 5. With another
    // number of phases the total changes.
    QCOMPARE(progress.maximums.first(), 5);
    QVERIFY(progress.maximums.last() > 0);
    QCOMPARE(progress.values.last(), 5);
    // Four captions were begun, the overall one and three for files being copied, and four ends
    // show that none was left open.
    QCOMPARE(progress.ended, 4);
    QCOMPARE(consent.shownFile, path);
    // None of the fixtures sets a password, so this line heads the text for all of them.
    QVERIFY(consent.shownDetails.startsWith("Database is not password-protected\r\n"));
    QVERIFY(consent.shownDetails.endsWith("\r\n"));
    const QStringList shown = consent.shownDetails.split("\r\n");
    // Exactly one match is asked for, so a difference listed twice fails as well as one left out.
    for (const QString &line : lines)
        QVERIFY2(shown.count(line) == 1, qPrintable(line + " in\n" + consent.shownDetails));

    // The safety copy has served and goes; so does the work folder.
    QCOMPARE(leftovers(), QStringList({"team.2004.mdb"}));
    QCOMPARE(modeOf(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);

    // Nothing is proposed on the next open, and the rows are still there.
    FakeConsent again;
    QCOMPARE(convert(path, again).status, ConversionStatuses::NothingToConvert);
    QCOMPARE(again.asked, 0);
    TestDatabase t = TestDatabase::open(path);
    // The tag must match the row's name in the data function. If a row is renamed there alone,
    // this check is skipped without a failure.
    if (QTest::currentDataTag() == QLatin1String("one column differing")) {
        QCOMPARE(t.db().openRecordset("select AthleteEmail from Athletes").value(0).toString(),
                 QStringLiteral("ok@x.org"));
    }
    if (QTest::currentDataTag() == QLatin1String("one column missing"))
        QCOMPARE(t.db().openRecordset("select * from Athletes").recordCount(), 1);
}

void tst_ConvertDatabase::anyAnswerButYesLeavesTheFileAlone_data()
{
    QTest::addColumn<int>("answer");
    // Both answers must have the same effect: closing the question counts as a refusal.
    QTest::newRow("No") << ConvertAnswers::No;
    QTest::newRow("closed without answer") << ConvertAnswers::None;
}

void tst_ConvertDatabase::anyAnswerButYesLeavesTheFileAlone()
{
    QFETCH(int, answer);
    TestHome home;
    const QString path = home.file("vantrl.mdb");
    TestDatabase::createCurrent(path).dropTable("Tokens").close();
    const QByteArray before = contents(path);
    FakeConsent consent(answer);
    bool phaseRan = false;
    Outcome o;
    // Preset so that the test can tell an error text left alone from one that was cleared. This is
    // why ConvertDatabase is called directly here: convert() starts with an Outcome of its own.
    o.errorText = "untouched";
    FakeProgressSink progress;
    ConvertDatabase(path, o.errorText, o.status, consent,
                    {[&](ConversionState &) { phaseRan = true; }});
    QCOMPARE(o.status, ConversionStatuses::Declined);
    // No progress was begun, so the copying starts only once the question is answered with Yes.
    QVERIFY(progress.captions.isEmpty());
    QCOMPARE(o.errorText, QStringLiteral("untouched"));
    // The lambda sets the flag through its reference capture, so a phase run despite the refusal
    // would show here.
    QVERIFY(!phaseRan);
    QCOMPARE(contents(path), before);
    QCOMPARE(leftovers(), QStringList({"vantrl.mdb"}));
}

void tst_ConvertDatabase::missingOptionOfAnUnprotectedFileIsListed()
{
    TestHome home;
    const QString path = home.file("vantrl.mdb");
    TestDatabase::createCurrent(path).deleteRows("Config", "ConfigName=?", {"BackupPath"}).close();
    // The answer No is enough, since the text is complete by the time the question is asked; the
    // status is of no interest here.
    FakeConsent consent(ConvertAnswers::No);
    convert(path, consent);
    // Compared as a whole, so any further difference reported for this file would fail the test.
    // The password line comes before the option.
    QCOMPARE(consent.shownDetails,
             QStringLiteral("Database is not password-protected\r\n"
                            "Config option BackupPath needs to be added\r\n"));
}

void tst_ConvertDatabase::protectedFileOpensWithTheSettingsPassword()
{
    TestHome home;
    // Written before the conversion, which has to find the password there, as convert() passes
    // none. The temporary QSettings saves to disk when it is destroyed at the end of the
    // statement.
    QSettings(AppPaths::configFolder() + "/VL.ini", QSettings::IniFormat)
        .setValue("Vantrel/DatabasePassword", "s3cret");
    const QString path = home.file("vantrl.mdb");
    TestDatabase::createCurrent(path).setPassword("s3cret").dropTable("Tokens").close();

    FakeConsent consent;
    QCOMPARE(convert(path, consent).status, ConversionStatuses::Converted);
    // The line about the missing password must be absent, as this file has one.
    QCOMPARE(consent.shownDetails, QStringLiteral("Table Tokens does not exist\r\n"));
    // Opening with the same password shows that the converted file is still protected by it.
    QVERIFY(TestDatabase::open(path, "s3cret").db().hasTable("Tokens"));

    // A file protected by another password is refused without a question.
    const QString other = home.file("other.mdb");
    // The settings still hold the first password, so it does not fit this file.
    TestDatabase::createCurrent(other).setPassword("another").dropTable("Tokens").close();
    FakeConsent never;
    QCOMPARE(convert(other, never).status, DbErrors::NotValidPassword);
    QCOMPARE(never.asked, 0);
}

void tst_ConvertDatabase::fileOfAnotherKindIsRefusedWithoutQuestion_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<int>("status");
    QTest::newRow("text file") << Fixture([](const QString &p) {
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write("Athlete,Team\nRuiz,Varsity\n");
    }) << DbErrors::UnrecognizedFormat;
    // Opening for writing creates the file, and nothing is written to it.
    QTest::newRow("file of no bytes") << Fixture([](const QString &p) {
        QFile f(p);
        f.open(QIODevice::WriteOnly);
    }) << DbErrors::UnrecognizedFormat;
    // Taking off the mark is essential: a marked file without the program's tables counts as a new
    // empty one and would be offered for conversion.
    QTest::newRow("another program's SQLite file") << Fixture([](const QString &p) {
        TestDatabase::createEmpty(p).db().execute("create table Settings (Name text, Value text)");
        unmark(p);
    }) << DbErrors::UnrecognizedFormat;
    // The fixture deliberately does nothing, so the path leads nowhere.
    QTest::newRow("missing file") << Fixture([](const QString &) {}) << DbErrors::FileNotFound;
}

void tst_ConvertDatabase::fileOfAnotherKindIsRefusedWithoutQuestion()
{
    QFETCH(Fixture, fixture);
    QFETCH(int, status);
    TestHome home;
    const QString path = home.file("notes.mdb");
    fixture(path);
    // Noted beforehand because SQLite by default creates a file that it is told to open; a missing
    // file must still be missing afterwards.
    const bool existed = QFile::exists(path);
    const QByteArray bytes = contents(path);
    FakeConsent consent;
    QCOMPARE(convert(path, consent).status, status);
    QCOMPARE(consent.asked, 0);
    QCOMPARE(QFile::exists(path), existed);
    QCOMPARE(contents(path), bytes);
    QCOMPARE(leftovers(), existed ? QStringList({"notes.mdb"}) : QStringList());
}

void tst_ConvertDatabase::failureInTheUpgradeLeavesTheFileAlone_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<QList<ConversionPhase>>("phases");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("errorText");

    // Shared by the first two rows: the schema upgrade has real work to do and succeeds, so the
    // failure comes from the phase.
    const Fixture missingTokens = [](const QString &p) {
        TestDatabase::createCurrent(p).dropTable("Tokens");
    };
    // The second phase still runs after the first has recorded a failure. Both texts reach the
    // caller, joined by a line break and without one at the end.
    QTest::newRow("a phase records failures")
        << missingTokens
        << QList<ConversionPhase>({[](ConversionState &s) {
                                       s.recordFailure("Could not initialize the Config table.");
                                   },
                                   [](ConversionState &s) { s.recordFailure("Second item"); }})
        << ConversionStatuses::Failed
        << QStringLiteral("Could not initialize the Config table.\r\nSecond item");
    // An exception differs from a recorded failure: the status becomes the engine's error number
    // and the error text stays empty.
    QTest::newRow("a phase raises an engine error")
        << missingTokens << QList<ConversionPhase>({[](ConversionState &s) {
               s.db.execute("insert into NoSuchTable values (?)", {1});
           }})
        << DbErrors::StatementFailed << QString();
    // The upgrade itself fails here. The indexes must go first, or the two rows with ProgramID 3
    // could not both be inserted; with them in place the column cannot be made a unique key. The
    // phase fails the test if it is reached, since data phases must not run on a half-upgraded
    // schema.
    QTest::newRow("a key column that cannot become a key")
        << Fixture([](const QString &p) {
               TestDatabase t = TestDatabase::createCurrent(p);
               t.dropIndex("Programs", "ProgramID").dropIndex("Programs", "PrimaryKey");
               t.changeColumn("Programs", "ProgramID", [](FieldDef &d) { d.attributes = 1; });
               t.insert("Programs", {{"ProgramID", 3}, {"ProgramExpanded", false}});
               t.insert("Programs", {{"ProgramID", 3}, {"ProgramExpanded", false}});
           })
        << QList<ConversionPhase>({[](ConversionState &) { QFAIL("later phase ran"); }})
        << ConversionStatuses::Failed << QStringLiteral("Programs:ProgramID could not be updated");
}

void tst_ConvertDatabase::failureInTheUpgradeLeavesTheFileAlone()
{
    QFETCH(Fixture, fixture);
    QFETCH(QList<ConversionPhase>, phases);
    QFETCH(int, status);
    QFETCH(QString, errorText);
    TestHome home;
    const QString path = home.file("vantrl.mdb");
    fixture(path);
    const QByteArray before = contents(path);
    FakeConsent consent;
    const Outcome o = convert(path, consent, phases);
    QCOMPARE(o.status, status);
    QCOMPARE(o.errorText, errorText);
    // The upgrade worked on a copy, so the user's file keeps its bytes whatever went wrong.
    QCOMPARE(contents(path), before);
    // After a failure the safety copy stays, equal to the file byte for byte, and only its owner
    // can read or write it.
    QCOMPARE(contents(home.file("vantrl_save.mdb")), before);
    QCOMPARE(modeOf(home.file("vantrl_save.mdb")), QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(leftovers(), QStringList({"vantrl.mdb", "vantrl_save.mdb"}));
}

void tst_ConvertDatabase::retriesShareOneSafetyCopyThatGoesWhenOneSucceeds()
{
    TestHome home;
    const QString path = home.file("vantrl.mdb");
    TestDatabase::createCurrent(path).dropTable("Tokens").close();
    const QByteArray before = contents(path);
    // An older copy of another content is the user's, and stays.
    QFile older(home.file("vantrl_save.mdb"));
    // Occupies the first name, so the conversion has to move on to vantrl_save1.mdb.
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("an older copy");
    older.close();
    const QList<ConversionPhase> failing = {
        [](ConversionState &s) { s.recordFailure("Could not initialize the Config table."); }};
    // The file keeps its bytes through failed attempts, so the copy from the first one still fits
    // and is used again. Otherwise the second and third rounds would add vantrl_save2.mdb and
    // vantrl_save3.mdb to the list.
    for (int attempt = 0; attempt < 3; ++attempt) {
        FakeConsent consent;
        QCOMPARE(convert(path, consent, failing).status, ConversionStatuses::Failed);
        QCOMPARE(leftovers(), QStringList({"vantrl.mdb", "vantrl_save.mdb", "vantrl_save1.mdb"}));
        QCOMPARE(contents(home.file("vantrl_save1.mdb")), before);
    }
    FakeConsent consent;
    QCOMPARE(convert(path, consent).status, ConversionStatuses::Converted);
    // Success removes the conversion's own copy, and only that one: the older file under the
    // similar name keeps its content.
    QCOMPARE(leftovers(), QStringList({"vantrl.mdb", "vantrl_save.mdb"}));
    QCOMPARE(contents(home.file("vantrl_save.mdb")), QByteArray("an older copy"));
}

void tst_ConvertDatabase::readOnlyFileOrFolderIsRefusedBeforeTheQuestion_data()
{
    QTest::addColumn<bool>("folderReadOnly");
    QTest::newRow("read-only file") << false;
    QTest::newRow("read-only folder") << true;
}

void tst_ConvertDatabase::readOnlyFileOrFolderIsRefusedBeforeTheQuestion()
{
    QFETCH(bool, folderReadOnly);
    TestHome home;
    // A folder of its own lets the test change permissions without locking the home folder itself.
    QVERIFY(QDir(home.path()).mkdir("shared"));
    const QString folder = home.file("shared");
    const QString path = folder + "/vantrl.mdb";
    TestDatabase::createCurrent(path).dropTable("Tokens").close();
    const QFileDevice::Permissions folderMode = QFile::permissions(folder);
    // Read and execute on a folder allow listing it and opening its files, but not creating or
    // replacing any. The other case leaves the folder writable and locks just the file.
    if (folderReadOnly)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    else
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    // Read after the change, as this is the mode the refused conversion must leave behind.
    const QFileDevice::Permissions fileMode = QFile::permissions(path);
    const QByteArray before = contents(path);

    FakeConsent consent;
    const Outcome o = convert(path, consent);
    // Hidden files are listed too, so a temporary file left by a test write would show.
    const QStringList inFolder =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Restored before the first QCOMPARE, because a failing one returns at once and would leave
    // the folder read-only.
    QFile::setPermissions(folder, folderMode);
    QCOMPARE(o.status, DbErrors::ReadOnly);
    QCOMPARE(consent.asked, 0);
    QCOMPARE(contents(path), before);
    QCOMPARE(QFile::permissions(path), fileMode);
    QCOMPARE(inFolder, QStringList({"vantrl.mdb"}));
    QCOMPARE(leftovers(), QStringList({"shared"}));
}

void tst_ConvertDatabase::replacementWaitsForAFileInUse()
{
    TestHome home;
    const QString path = home.file("vantrl.mdb");
    TestDatabase::createCurrent(path).dropTable("Tokens").close();
    const QByteArray before = contents(path);
    // This second connection stays open across the conversion, so the file cannot be replaced even
    // though the answer is Yes.
    TestDatabase inUse = TestDatabase::open(path);
    FakeConsent consent;
    QCOMPARE(convert(path, consent).status, DbErrors::FileInUse);
    // Closed before the bytes are read, so that the comparison sees the file at rest.
    inUse.close();
    QCOMPARE(contents(path), before);
}

void tst_ConvertDatabase::safetyCopyTakesTheFirstFreeName_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("copy");
    // "_save" goes before the first dot, not the last, so team.2004.mdb gives team_save.2004.mdb.
    // The first copy has no number; after that come 1, 2 and so on, placed right after "_save".
    QTest::newRow("free") << "vantrl.mdb" << QStringList() << "vantrl_save.mdb";
    QTest::newRow("two taken") << "vantrl.mdb"
                               << QStringList({"vantrl_save.mdb", "vantrl_save1.mdb"})
                               << "vantrl_save2.mdb";
    QTest::newRow("dots in the name") << "team.2004.mdb" << QStringList() << "team_save.2004.mdb";
    QTest::newRow("no dot") << "vantrl" << QStringList() << "vantrl_save";
}

void tst_ConvertDatabase::safetyCopyTakesTheFirstFreeName()
{
    QFETCH(QString, file);
    QFETCH(QStringList, taken);
    QFETCH(QString, copy);
    TestHome home;
    // Only the taken names are created, not the file to be copied: the path is worked out from its
    // name and from what exists beside it. An empty file is enough to occupy a name.
    for (const QString &name : taken) {
        QFile f(home.file(name));
        f.open(QIODevice::WriteOnly);
    }
    QCOMPARE(ConversionFiles::safetyCopyPath(home.file(file)), home.file(copy));
}

void tst_ConvertDatabase::fileWithoutTemplateTablesIsCheckedNotAborted()
{
    TestHome home;
    const QString path = home.file("vantrl.mdb");
    // Takes away a column and a whole table that the template comparison needs; the check must
    // report them and go on, not stop with an engine error.
    TestDatabase::createCurrent(path)
        .dropColumn("Skills", "SkillGroupName")
        .dropTable("Components")
        .close();
    FakeConsent consent(ConvertAnswers::No);
    QCOMPARE(convert(path, consent).status, ConversionStatuses::Declined);
    const QStringList shown = consent.shownDetails.split("\r\n");
    QVERIFY(shown.contains("Skills:SkillGroupName does not exist"));
    QVERIFY(shown.contains("Table Components does not exist"));
    // With its tables incomplete, no template can be matched, so the full number from both lists
    // is reported. The Config options end in the same words when missing, but this file has them,
    // so they do not add to the count.
    QCOMPARE(shown.filter(" needs to be added").size(),
             InitPreconfiguredSkills().rows.size() + InitPreconfiguredComponents().rows.size());
}

QTEST_GUILESS_MAIN(tst_ConvertDatabase)
#include "tst_convertdatabase.moc"
