// Hostile program export files and handheld data files read through the
// import and the merge: each is refused with a message that says why, or
// read as far as it is sound; a refused file changes nothing in the open
// database file, the model or the tree, and nothing crashes.

#include "commands/CommandFixture.h"
#include "exchange/ExportOf.h"
#include "handheld/ExchangeFixture.h"

#include "exchange/ProgramExport.h"
#include "exchange/ProgramTransfer.h"
#include "handheld/DeviceFiles.h"
#include "handheld/DeviceMerge.h"
#include "handheld/DeviceUploadList.h"
#include "model/organisation/ModelState.h"
#include "model/organisation/ProgramClass.h"
#include "support/FileBytes.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// An export file of one program record with the given items, and a sport.
QByteArray programFile(const QByteArray &programItems, const QByteArray &after = {})
{
    return "\"VL 2.0\"\r\n\"Programs\"\r\n\"ProgramID\"\r\n7\r\n" + programItems +
           "\"/Programs\"\r\n\"Sports\"\r\n\"SportID\"\r\n3\r\n\"SportDescription\"\r\n"
           "\"Track\"\r\n" +
           after + "\"/Sports\"\r\n\"end\"\r\n";
}

QByteArray described(const QByteArray &description)
{
    // The description goes in as raw bytes, so the caller supplies the quotes around it.
    return programFile("\"ProgramDescription\"\r\n" + description + "\r\n");
}

// How the whole fixture stands: the file's rows, the model and the tree.
struct Standing
{
    // A digest of the database file's bytes, which also catches a change that the rows would not
    // show.
    QByteArray file;
    QStringList rows;
    QStringList model;
    QStringList tree;
    bool operator==(const Standing &) const = default;
};

// Reads the current database from Global(), so a fixture has to be alive with its file open.
Standing standing(const FakeTreeSink &tree)
{
    return {FileBytes::digest(Global().CurrentDatabase->path()), ModelState::file(),
            ModelState::model(), ModelState::tree(tree)};
}

} // namespace

// Each refusal test sets up a fixture, notes its Standing, feeds in one bad file or line, and
// notes the Standing again. The two have to agree, which covers the database file, its rows, the
// model and the tree at once. The fixture is built anew for each data row.
class tst_HostileExchangeFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Global().reset(); }
    void hostileExportFilesAreRefusedChangingNothing_data();
    void hostileExportFilesAreRefusedChangingNothing();
    void oddButSoundExportFilesImport_data();
    void oddButSoundExportFilesImport();
    void hostileDeviceLinesGoToTheErrorFile_data();
    void hostileDeviceLinesGoToTheErrorFile();
    void deviceFileNamesThatLeadElsewhereAreNeitherListedNorRead();
};

void tst_HostileExchangeFiles::hostileExportFilesAreRefusedChangingNothing_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: the fixture's own export, cut
    QTest::addColumn<double>("cutAt");     // the share of the export kept
    QTest::addColumn<QString>("reason");   // a pattern of the message's reason
    const QString anyLine = QStringLiteral("Line \\d+: .+\\.");
    // Where a cut falls depends on the fixture's export, so these rows accept any line number and
    // reason. The last one loses just a thousandth of the file at its very end.
    for (double cut : {0.1, 0.5, 0.9, 0.999})
        QTest::addRow("cut at %d per mille", int(cut * 1000)) << QByteArray() << cut << anyLine;
    QTest::newRow("a sport before its program")
        << QByteArray(
               "\"VL 2.0\"\r\n\"Sports\"\r\n\"SportID\"\r\n3\r\n\"/Sports\"\r\n\"Programs\"\r\n"
               "\"/Programs\"\r\n\"end\"\r\n")
        << 1.0 << "Line 2: a Sports record comes before the training program\\.";
    // The sport's record is closed first, so the next line stands where a table name is due. The
    // text must be turned down as an unknown name and not reach SQL.
    QTest::newRow("a statement for a table name")
        << programFile({}, "\"/Sports\"\r\n\"Sports; DROP TABLE Athletes --\"\r\n") << 1.0
        << "Line \\d+: \"Sports; DROP TABLE Athletes --\" is not a table of an export file\\.";
    QTest::newRow("quotes in a column name")
        << programFile("\"Program\"\"Description\"\r\n\"x\"\r\n") << 1.0
        << "Line 5: a table or column name in double quotes was expected\\.";
    QTest::newRow("a name of 1 MB")
        << described('"' + QByteArray(1 << 20, 'x') + '"') << 1.0
        << "Line 2: the Programs record could not be inserted: The field is too small to "
           "accept the amount of data you attempted to add\\. Try inserting or pasting less "
           "data\\.";
    // 99999999999 is above 2147483647, the largest value a 32-bit whole number can hold.
    QTest::newRow("a number beyond a long")
        << programFile({}, "\"SportProgramID\"\r\n99999999999\r\n") << 1.0
        << "Line 12: the value of SportProgramID is not a whole number from -2147483648 to "
           "2147483647\\.";
    // 1e400 is too large even for a double, whose limit is about 1.8e308.
    QTest::newRow("a single beyond its range")
        << QByteArray("\"VL 2.0\"\r\n\"Programs\"\r\n\"/Programs\"\r\n\"Bars\"\r\n"
                      "\"BarPlateWeight1\"\r\n1e400\r\n\"/Bars\"\r\n\"end\"\r\n")
        << 1.0 << "Line 6: the value of BarPlateWeight1 is not a number\\.";
    QTest::newRow("a date of the year 99999")
        << programFile({}, "\"SportThisSeasonBeginDate\"\r\n#99999-01-01#\r\n") << 1.0
        << "Line 12: \"#99999-01-01#\" is not a date\\.";
    // The length is given because a QByteArray made from a plain C string would end at the NUL.
    // The literal is split after \0, since a 2 right behind it would be read as part of the same
    // octal escape.
    QTest::newRow("a NUL byte in a number")
        << programFile(QByteArray("\"ProgramType\"\r\n1\0"
                                  "2\r\n",
                                  19))
        << 1.0 << "Line 6: \"1\\x{0}2[\\s\\S]*\" is not a value\\.";
}

void tst_HostileExchangeFiles::hostileExportFilesAreRefusedChangingNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(double, cutAt);
    QFETCH(QString, reason);
    CommandFixture f;
    // Empty bytes mark the cut rows. The export has to come from the fixture, so it can be made
    // only here: of 10000 bytes, a share of 0.5 keeps the first 5000.
    if (bytes.isEmpty()) {
        const QByteArray whole = exportOf(f.program->ID);
        bytes = whole.left(qsizetype(double(whole.size()) * cutAt));
    }
    const QString path = f.home.file(QStringLiteral("hostile.vlx"));
    QVERIFY(FileBytes::write(path, bytes));
    // Noted after the hostile file is written and before the import, so that any difference comes
    // from the import.
    const Standing before = standing(f.tree);

    QVERIFY(!ProgramTransfer::ImportTrainingProgram(f.window, path));

    QCOMPARE(f.prompter.shown().size(), 1);
    const FakePrompter::Shown &box = f.prompter.shown().first();
    QCOMPARE(box.title, QStringLiteral("Import Program"));
    // The anchors make the pattern cover the whole message, including the closing promise that
    // nothing was imported. The reason is put in as a pattern, which is why the rows escape their
    // full stops.
    const QRegularExpression expected(
        QStringLiteral("\\AError during import:\r\n\r\n%1\r\n\r\nNothing was imported\\.\\z")
            .arg(reason));
    // Shortens the text for the failure output and makes a NUL visible, since the C string printed
    // would otherwise end there.
    QVERIFY2(expected.match(box.text).hasMatch(),
             qPrintable(QString(box.text.left(300)).replace(QChar(0), QLatin1String("<NUL>"))));
    const Standing after = standing(f.tree);
    // Compared one by one, so that a failure shows which of the four has changed.
    QCOMPARE(after.rows, before.rows);
    QCOMPARE(after.model, before.model);
    QCOMPARE(after.tree, before.tree);
    QCOMPARE(after.file, before.file);
}

void tst_HostileExchangeFiles::oddButSoundExportFilesImport_data()
{
    QTest::addColumn<QByteArray>("description"); // as the file holds it
    QTest::addColumn<QString>("name");           // the new program's name
    // The path is kept as an ordinary name, with nothing removed from it.
    QTest::newRow("a name that climbs out of a folder")
        << QByteArray("\"../../etc/passwd\"") << "../../etc/passwd";
    // Only the outer pair of quotes is taken off. The doubled quotes inside stay doubled in the
    // name.
    QTest::newRow("quotes") << QByteArray("\"\"\"Big\"\" Blue\"\"\"") << "\"\"Big\"\" Blue\"\"";
    // Each of these bytes becomes the character of the same number, such as U+0081 for 81, and
    // none is dropped or replaced.
    QTest::newRow("bytes code page 1252 leaves undefined")
        << QByteArray("\"A\x81\x8D\x8F\x90\x9D Z\"") << "A\u0081\u008D\u008F\u0090\u009D Z";
    // The file is read one byte to a character, not as UTF-8: C3 A9 gives the two characters
    // U+00C3 and U+00A9, and C3 28 gives U+00C3 and "(". No byte sequence is invalid when read
    // this way.
    QTest::newRow("UTF-8 bytes and invalid UTF-8")
        << QByteArray("\"Caf\xC3\xA9 \xC3\x28\"") << "Caf\u00C3\u00A9 \u00C3(";
}

void tst_HostileExchangeFiles::oddButSoundExportFilesImport()
{
    QFETCH(QByteArray, description);
    QFETCH(QString, name);
    CommandFixture f;
    const QString path = f.home.file(QStringLiteral("odd.vlx"));
    QVERIFY(FileBytes::write(path, described(description)));

    // The result is null when the import is refused, so it is checked before use.
    const ProgramClass *imported = ProgramTransfer::ImportTrainingProgram(f.window, path);

    QVERIFY(imported);
    QCOMPARE(imported->Description, name);
    QCOMPARE(imported->Sports().Item(1)->Description, QStringLiteral("Track"));
    QCOMPARE(f.prompter.shown().size(), 0);
}

void tst_HostileExchangeFiles::hostileDeviceLinesGoToTheErrorFile_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("error"); // the error file's line
    // The last six fields of a line. With the four that the rows put in front, a full line has
    // ten, so only the row cut short, with three, fails on the number of fields.
    const QByteArray tail = ",False,False,3/14/2011,225,False,False";
    // A line of plain ASCII, which the error file gives back as it is.
    const auto row = [](const char *name, const QByteArray &line, const char *reason) {
        QTest::newRow(name) << line << QLatin1String(reason) + QString::fromLatin1(line);
    };
    row("cut short", "1,Ann Lee,3/14/2011", "Wrong number of fields: ");
    // The statement holds no comma, so the field count is right and the whole text is looked up as
    // an athlete's name.
    row("a name with a statement", "1,Lee'; DELETE FROM History; --,3/14/2011,235" + tail,
        "Athlete not found: ");
    // Quotes are not stripped in this format but count as part of the name, so the lookup fails
    // although Ann Lee exists.
    row("quotes around the name", "1,\"Ann Lee\",3/14/2011,235" + tail, "Athlete not found: ");
    // Here and in the next row the athlete is found, so the line gets as far as the history record
    // and is turned down there.
    row("a value beyond a single", "1,Ann Lee,3/14/2011,1e999" + tail,
        "Could not edit history record: ");
    row("a date of the year 99999", "1,Ann Lee,3/14/99999,235" + tail,
        "Could not add history record: ");
    QTest::newRow("a name in bytes code page 1252 leaves undefined")
        << "1,Ann \x81\x8DLee,3/14/2011,235" + tail
        << QStringLiteral("Athlete not found: 1,Ann \u0081\u008DLee,3/14/2011,235") +
               QString::fromLatin1(tail);
    // The literal is broken after \x28 because the "e" that follows is a hex digit and would be
    // taken into the escape.
    QTest::newRow("invalid UTF-8")
        << "1,Ann L\xC3\x28"
           "e,3/14/2011,235" +
               tail
        << QStringLiteral("Athlete not found: 1,Ann L\u00C3(e,3/14/2011,235") +
               QString::fromLatin1(tail);
}

void tst_HostileExchangeFiles::hostileDeviceLinesGoToTheErrorFile()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, error);
    ExchangeFixture f;
    const QString entry = ExchangeFixture::BenchEntry;
    f.device.put(ExchangeFixture::BenchFile, line + "\r\n");
    const Standing before = standing(f.tree);

    const DeviceMerge::FileResult result =
        DeviceMerge::MergeFile(f.device, f.teamScope(), entry, f.prompter);

    QCOMPARE(result.applied, 0);
    QCOMPARE(result.errors, 1);
    // The error file holds the reason and the refused line, and nothing else.
    QCOMPARE(DeviceFiles::readLines(DeviceFiles::errorFileOfEntry(entry)),
             std::optional<QStringList>(QStringList{error}));
    // Uses the comparison of all four parts, so even a rewrite of the file with the same rows
    // would fail.
    QVERIFY(standing(f.tree) == before);
    QCOMPARE(f.prompter.shown().size(), 0);
}

// Tries the names in two ways: as files lying in the device folder, which the list must pass over,
// and as entries handed straight to the merge, which must turn them down by itself.
void tst_HostileExchangeFiles::deviceFileNamesThatLeadElsewhereAreNeitherListedNorRead()
{
    ExchangeFixture f;
    // A complete line with a new value of 300, so that reading one of the files could show up in
    // the standing.
    const QByteArray changed = "1,Ann Lee,3/14/2011,300,False,False,3/14/2011,225,False,False\r\n";
    for (const char *name : {"North High_Football_Varsity_...txt",
                             "North High_Football_Varsity_..\\..\\Bench Press.txt",
                             "North High_Football_Varsity_Bench Press_x.txt"})
        f.device.put(QLatin1String(name), changed);
    // A link inside the device folder to a file outside it.
    QVERIFY(FileBytes::write(f.home.file(QStringLiteral("outside.txt")), changed));
    // The link's own name has the usual form of a data file, so only where it leads can give it
    // away.
    QVERIFY(QFile::link(f.home.file(QStringLiteral("outside.txt")),
                        f.device.file(QStringLiteral("North High_Football_Varsity_Squat.txt"))));
    const Standing before = standing(f.tree);

    const DeviceUploadList::Result listed =
        DeviceUploadList::Build(f.device, f.teamScope(), f.prompter, f.progress);
    // Four files lie in the device folder by now, and none of them may be listed.
    QCOMPARE(listed.entries, QStringList());
    for (const char *entry :
         {"North High/Football/Varsity/..", "North High/Football/../Bench Press",
          "North High/Football/Varsity/Bench Press/x"}) {
        // The entries skip the upload list, so the merge cannot rely on the list having sorted
        // them out. They climb up in the last part, climb up in the middle, and have one part too
        // many.
        const DeviceMerge::FileResult result =
            DeviceMerge::MergeFile(f.device, f.teamScope(), QLatin1String(entry), f.prompter);
        QCOMPARE(result.status, QStringLiteral(" > not a data file of your device"));
    }
    QVERIFY(standing(f.tree) == before);
}

// Needs no windows: the fixtures bring their own prompter and tree, so a core application is
// enough.
QTEST_GUILESS_MAIN(tst_HostileExchangeFiles)
#include "tst_hostileexchangefiles.moc"
