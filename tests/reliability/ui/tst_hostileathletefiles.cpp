// Hostile comma-separated files read by "Import CSV File" and imported with
// Import Now: a file that cannot be read is refused with its reason, a row
// that cannot be imported is marked with its reason, and the rows that fail
// leave nothing in the open file, the model or the tree.

#include "commands/CommandFixture.h"

#include "exchange/ui/frmImportAthleteCSV.h"
#include "model/organisation/ModelState.h"
#include "support/DialogDriver.h"
#include "support/FileBytes.h"

#include <QFile>
#include <QTableWidget>
#include <QTest>

namespace {

// A cell that holds no item counts as an empty text, so the list has one entry for each row and
// can be compared row by row.
QStringList column(const QTableWidget &grid, int c)
{
    QStringList texts;
    for (int r = 0; r < grid.rowCount(); ++r)
        texts << (grid.item(r, c) ? grid.item(r, c)->text() : QString());
    return texts;
}

// Every athlete of the team, "first|last", in the model's order.
QStringList athletesOf(const TeamClass &team)
{
    // Last names are cut to 30 characters, so an expected entry must be too, and names that differ
    // only after that read alike.
    QStringList names;
    for (const AthleteClass &athlete : team.Athletes())
        names << athlete.FirstName + QLatin1Char('|') + athlete.LastName.left(30);
    return names;
}

// The filled fixture and the path of the file to read.
struct CsvFixture : CommandFixture
{
    // The base class, with its home, is built before this member, so the path can be made here; a
    // test has to write the file itself.
    const QString path = home.file(QStringLiteral("roster.csv"));
};

const QByteArray Heading = "First Name,Last Name,Weight,Height,DOB,Position\r\n";

} // namespace

class tst_HostileAthleteFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each data row, failed ones too, when the row's fixture is already
    // gone; no row's model reaches the next.
    void cleanup() { Global().reset(); }
    void unreadableFilesAreRefused_data();
    void unreadableFilesAreRefused();
    void hostileRowsFailAndLeaveNothing_data();
    void hostileRowsFailAndLeaveNothing();
    void oddButSoundRowsImport_data();
    void oddButSoundRowsImport();
};

void tst_HostileAthleteFiles::unreadableFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("cut inside a quoted field")
        << Heading + "Ann,\"Lee"
        << QStringLiteral("Line 2: a field in double quotes is not closed.");
    QTest::newRow("a quote never closed across lines")
        << Heading + "\"Ann\r\nLee,Park\r\n" + QByteArray(100000, 'x')
        << QStringLiteral("Line 2: a field in double quotes is not closed.");
}

void tst_HostileAthleteFiles::unreadableFilesAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    CsvFixture f;
    QVERIFY(FileBytes::write(f.path, bytes));
    frmImportAthleteCSV review(*f.varsity);

    // load() returns the whole message to show, or an empty text when the file was read.
    QCOMPARE(review.load(f.path), QStringLiteral("The file ") + f.path +
                                      QStringLiteral(" cannot be read as a comma-separated "
                                                     "file.\r\n\r\n") +
                                      reason);
    QCOMPARE(review.flxAthletes()->rowCount(), 0);
}

void tst_HostileAthleteFiles::hostileRowsFailAndLeaveNothing_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QStringList>("marks"); // of each data row after Import Now
    QTest::addColumn<QString>("message");   // the start of the box's text
    const QString failed = QStringLiteral("No athletes were imported.");
    // 1e40 fits a double but not a float, whose largest value is about 3.4e38.
    QTest::newRow("a weight beyond a single")
        << QByteArray("Dee,Moss,1e40,,,\r\n") << QStringList{"Invalid wt."} << failed;
    QTest::newRow("a height of twenty digits")
        << QByteArray("Dee,Moss,,99999999999999999999999999999999999999999,,\r\n")
        << QStringList{"Invalid ht."} << failed;
    // Conversions such as strtod take both words as numbers, so a check that the text converts
    // would not be enough.
    QTest::newRow("a weight that is no number")
        << QByteArray("Dee,Moss,NaN,,,\r\nEd,Moss,inf,,,\r\n")
        << QStringList{"Invalid wt.", "Invalid wt."} << failed;
    QTest::newRow("a date of birth of the year 99999")
        << QByteArray("Dee,Moss,,,12/31/99999,\r\n") << QStringList{"Invalid DOB"} << failed;
    QTest::newRow("a last name of 1 MB") << "Dee," + QByteArray(1 << 20, 'm') + ",,,,\r\n"
                                         << QStringList{"Name too long"} << failed;
    // The position is the sport's: one too long is marked on its row, is not
    // added to the sport, and the import goes on with the next row.
    QTest::newRow("a position of 1 MB")
        << "Dee,Moss,,,," + QByteArray(1 << 20, 'p') + "\r\nEd,,,,,\r\n"
        << QStringList{QStringLiteral("Text too long"), QStringLiteral("No last name")} << failed;
    // The quotes make the statement one field, the first name. The last name is then empty, which
    // is why the row is refused.
    QTest::newRow("a statement for a name")
        << QByteArray("\"Lee'); DELETE FROM Athletes; --\",,,,,\r\n") << QStringList{"No last name"}
        << failed;
    QTest::newRow("a name the team has, in other quotes")
        << QByteArray("\"Ann\",\"Lee\",,,,\r\n") << QStringList{"Already exists"} << failed;
}

void tst_HostileAthleteFiles::hostileRowsFailAndLeaveNothing()
{
    QFETCH(QByteArray, rows);
    QFETCH(QStringList, marks);
    QFETCH(QString, message);
    CsvFixture f;
    QVERIFY(FileBytes::write(f.path, Heading + rows));
    // Taken before the dialog exists, so a change made by load() shows as well as one made by the
    // import.
    const QByteArray file = FileBytes::digest(f.db.path());
    const QStringList model = ModelState::model();
    const QStringList tree = ModelState::tree(f.tree);
    frmImportAthleteCSV review(*f.varsity);
    QCOMPARE(review.load(f.path), QString());

    DialogDriver::click(review, "cmdImport");

    // The grid's first row is the file's heading, marked "Omitted"; the marks of the data rows
    // follow in file order.
    QCOMPARE(column(*review.flxLeft(), 0), QStringList{"Omitted"} + marks);
    // One box for the whole import, however many rows failed. This check also ends the test before
    // first() could be called on an empty list.
    QCOMPARE(f.prompter.shown().size(), 1);
    QVERIFY2(f.prompter.shown().first().text.startsWith(message),
             qPrintable(f.prompter.shown().first().text));
    QCOMPARE(ModelState::model(), model);
    QCOMPARE(ModelState::tree(f.tree), tree);
    QCOMPARE(FileBytes::digest(f.db.path()), file);
}

void tst_HostileAthleteFiles::oddButSoundRowsImport_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("added"); // "first|last" of the athletes imported
    QTest::newRow("doubled quotes and a comma in quotes")
        << Heading + "\"Dee \"\"D\"\"\",\"Moss, Jr.\",,,,\r\n"
        << QStringList{"Dee \"D\"|Moss, Jr."};
    // C3 opens a two-byte UTF-8 sequence, but 28 cannot continue it. Read as code page 1252, C3 is
    // Ã, 28 is an opening parenthesis and E9 is é.
    QTest::newRow("invalid UTF-8 read as code page 1252")
        << Heading + "Ren\xC3\x28,M\xE9ndez,,,,\r\n"
        << QStringList{"Ren\u00C3(|M\u00E9ndez"};
    // Cells go by the heading, so 180 is the weight, and those past the last heading are dropped.
    // The second row ends before its first name and adds nobody.
    QTest::newRow("columns in another order, rows longer and shorter")
        << QByteArray("Weight,Last Name,First Name\r\n180,Moss,Dee,extra,cells\r\n,Vale\r\n")
        << QStringList{"Dee|Moss"};
    // The literal is split after the mark because the F of "First" would otherwise be read as one
    // more hex digit of \xBF.
    QTest::newRow("a byte order mark, line ends of three kinds")
        << QByteArray("\xEF\xBB\xBF"
                      "First Name,Last Name\rDee,Moss\nEd,Vale\r\n")
        << QStringList{"Dee|Moss", "Ed|Vale"};
}

void tst_HostileAthleteFiles::oddButSoundRowsImport()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, added);
    CsvFixture f;
    QVERIFY(FileBytes::write(f.path, bytes));
    const QStringList before = athletesOf(*f.varsity);
    frmImportAthleteCSV review(*f.varsity);
    QCOMPARE(review.load(f.path), QString());

    DialogDriver::click(review, "cmdImport");

    QStringList now = athletesOf(*f.varsity);
    // Takes out one entry for each athlete there before, so a second one of the same name, if
    // imported, would remain and fail the comparison.
    for (const QString &name : before)
        now.removeOne(name);
    QCOMPARE(now, added);
}

// The dialog is made of widgets, which need the full application object this macro creates.
QTEST_MAIN(tst_HostileAthleteFiles)
#include "tst_hostileathletefiles.moc"
