/*
 * Tests the athlete import from raw bytes to the stored team. Most tests build a CommandFixture,
 * turn CSV bytes or hand-made lists into rows, pair each column with a field code and each row
 * with a mark, and pass these to ImportRows, which rewrites the marks in place and returns a
 * RunResult. The outcome is then checked in the marks, in the model under the team and, in several
 * tests, in the database file. The failure tests compare snapshots of file and model taken before
 * and after the run. Regional settings have to be set up before a run, since dates and weights are
 * read by them.
 */
#include "commands/CommandFixture.h"

#include "commands/TeamRankings.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "exchange/AthleteImport.h"
#include "exchange/CsvReader.h"
#include "loading/ProgramLoading.h"
#include "model/organisation/ModelState.h"
#include "model/organisation/PositionClass.h"
#include "model/organisation/TeamFolderNodes.h"
#include "support/ErrorNumberOf.h"
#include "support/FakeProgressSink.h"
#include "support/KillAfterWrites.h"
#include "support/RegionalSettings.h"

#include <QFile>
#include <QTest>

#include <functional>

using namespace AthleteImport;

namespace {

// Reads bytes that are expected to be well formed. On a reader error the test is marked as failed,
// but the rows are still returned, so the caller goes on with whatever the reader gave.
QList<QStringList> csvRows(const QByteArray &bytes)
{
    const CsvReader::Contents contents = CsvReader::read(bytes);
    // QVERIFY2 returns without a value when it fails, which does not compile in a function that
    // returns a list. The lambda gives it a void function to return from.
    [&] { QVERIFY2(contents.error.isEmpty(), qPrintable(contents.error)); }();
    return contents.rows;
}

// The codes the first line's headings give.
QList<int> codesOf(const QStringList &headings)
{
    // Keeps one code for each heading, in column order, with 0 for a heading that is not
    // recognised, so that a code's index is also its column's index.
    QList<int> codes;
    for (const QString &heading : headings)
        codes.append(RecogniseColumn(heading));
    return codes;
}

// A first line the import recognises is the header row, marked "Omitted".
QStringList marksFor(const QList<QStringList> &rows)
{
    // Every mark starts empty, which leaves its row to be tried. One recognised heading is enough
    // to mark the first line, so a file that starts with data, such as "Jones,Bill,9", keeps all
    // its marks empty. There must be at least one row, as rows.first() is read unconditionally.
    QStringList marks(rows.size());
    for (const int code : codesOf(rows.first()))
        if (code != 0)
            marks[0] = Omitted;
    return marks;
}

// The readings of the athletes that a team recalculation placed.
int placedReadings(const TeamClass &team, const QSet<int> &athleteIDs)
{
    // A rank of 0, or of 99999 with either sign, does not count as placed. Other negative ranks do
    // count, because the sign is dropped before the comparison.
    int placed = 0;
    for (const AthleteClass &athlete : team.Athletes())
        if (athleteIDs.contains(athlete.ID))
            for (const MeasureClass &measure : athlete.Measures())
                for (const ReadingClass &reading : measure.Readings())
                    if (reading.TeamRank != 0 && std::abs(reading.TeamRank) != 99999)
                        ++placed;
    return placed;
}

// What each athlete of the team holds: its log groups with their log
// templates, ranking groups with their ranking templates and report templates.
QStringList assignmentsOf(const AthleteClass &athlete)
{
    // The two leading blanks tell a template from the group that holds it. Order is part of the
    // result: logs come first, then rankings, then reports, so two athletes compare equal only if
    // they hold the same things in the same order.
    QStringList held;
    for (const BookClass &book : athlete.Books()) {
        held.append(book.Log->Description);
        for (const SheetClass &sheet : book.Sheets())
            held.append(QStringLiteral("  ") + sheet.Skill->Description);
    }
    for (const MeasureClass &measure : athlete.Measures()) {
        held.append(measure.Ranking->Description);
        for (const ReadingClass &reading : measure.Readings())
            held.append(QStringLiteral("  ") + reading.Component->Description);
    }
    for (const CardClass &card : athlete.Cards())
        held.append(card.Workout->Description);
    return held;
}

// Imports each cell as the one field of a row of its own, each row's
// athlete named by its place, and gives per cell "cell result": what the
// athlete stored shows as, else the row's mark.
QStringList importedCells(TeamClass &team, const QStringList &cells, int code,
                          const std::function<QString(const AthleteClass &)> &stored)
{
    // The row's index serves as first name, so the cell at index 3 belongs to the athlete "3 Row".
    // That keeps the names distinct, so that no row is turned down as a duplicate, and lets each
    // result be found again.
    QList<QStringList> rows;
    for (const QString &cell : cells)
        rows.append({QString::number(rows.size()), QStringLiteral("Row"), cell});
    QStringList marks(rows.size());
    ImportRows(team, rows, {FirstName, LastName, code}, marks);
    QStringList read;
    for (int i = 0; i < rows.size(); ++i) {
        // A row that failed has no athlete, so the pointer is null and the row's mark is reported
        // in its place, for example "13/2/2009 Invalid DOB".
        const AthleteClass *athlete =
            team.Athletes().Find(QString::number(i) + QStringLiteral(" Row"));
        read.append(cells.at(i) + QLatin1Char(' ') + (athlete ? stored(*athlete) : marks.at(i)));
    }
    return read;
}

} // namespace

// The athlete import: reading comma-separated files and creating a team's
// athletes from their rows.
class tst_AthleteImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test function, and so before any CommandFixture is
    // built.
    void initTestCase() { KillAfterWrites::install(0); }
    // Runs after each test function and after each of its data rows. The test's local fixture is
    // already gone by then, and the next one starts from a fresh global state.
    void cleanup() { Global().reset(); }
    // Qt Test pairs the functions by name: the one ending in _data runs first and fills a table,
    // then its partner runs once for each row of that table. Renaming one of a pair means renaming
    // the other.
    void csvFieldsAndEncodings_data();
    void csvFieldsAndEncodings();
    void anUnclosedQuoteIsReported();
    void columnsAreRecognisedByName_data();
    void columnsAreRecognisedByName();
    void classTextsGiveGrades_data();
    void classTextsGiveGrades();
    void rowsImportOrFailWithTheirReason();
    void dateCellsReadInTheUsersOrder_data();
    void dateCellsReadInTheUsersOrder();
    void aDateInTheUsersShortFormReadsBackAsWritten_data();
    void aDateInTheUsersShortFormReadsBackAsWritten();
    void weightsReadTheGroupSeparatorsOfTheSettings_data();
    void weightsReadTheGroupSeparatorsOfTheSettings();
    void aSemicolonSeparatedFileIsExplained();
    void aSecondRunFindsEveryAthleteThere();
    void aRowThatCannotBeStoredLeavesNothingOfIt();
    void aFailingDiskStopsTheImportWithNothingWritten_data();
    void aFailingDiskStopsTheImportWithNothingWritten();
    void aRefusalThatEndsTheTransactionStopsTheImport();
    void anImportThatCannotBeginMarksNoRow();
    void importedAthletesKeepTheTeamWholeInTheReopenedFile();
    void namesAreTrimmedAndATooLongTextMarksItsCell();
    void aRunShowsItsProgress();
    void aQuarterbackGroupOfTheCombineResultsImports();
};

void tst_AthleteImport::csvFieldsAndEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::newRow("plain, CR LF") << QByteArray("a,b,c\r\nd,,f\r\n")
                                  << QList<QStringList>{{"a", "b", "c"}, {"d", "", "f"}};
    QTest::newRow("a quoted comma")
        << QByteArray("\"Lee, Jr.\",Ann\n") << QList<QStringList>{{"Lee, Jr.", "Ann"}};
    // Inside a quoted field two double quotes stand for one, so the field reads as The "Bus" with
    // its inner quotes kept and its outer ones dropped.
    QTest::newRow("doubled quotes")
        << QByteArray("\"The \"\"Bus\"\"\",x\n") << QList<QStringList>{{"The \"Bus\"", "x"}};
    // The line break belongs to the field and is kept as CR LF. The last line also shows that a
    // row counts without a closing line break.
    QTest::newRow("a line break inside quotes")
        << QByteArray("\"12 Elm St\r\nApt 4\",Springfield\r\nnext,row")
        << QList<QStringList>{{"12 Elm St\r\nApt 4", "Springfield"}, {"next", "row"}};
    // CR LF, LF and CR each end a line here. The two empty lines after "a" give no rows at all,
    // rather than rows with one empty field.
    QTest::newRow("empty lines are left out, CR alone ends a line")
        << QByteArray("a\r\n\r\n\nb\rc\n") << QList<QStringList>{{"a"}, {"b"}, {"c"}};
    // The three bytes of the mark must not end up in the first field, where they would spoil the
    // first name or keep a first heading from being recognised.
    QTest::newRow("UTF-8 with its mark")
        << QByteArray("\xEF\xBB\xBFJos\xC3\xA9,M\xC3\xBCller\r\n")
        << QList<QStringList>{{QStringLiteral("Jos\u00e9"), QStringLiteral("M\u00fcller")}};
    QTest::newRow("UTF-8 without its mark")
        << QByteArray("Ren\xC3\xA9\n") << QList<QStringList>{{QStringLiteral("Ren\u00e9")}};
    // The byte E9 followed by a comma is not valid UTF-8, so the bytes are read as code page 1252.
    // There 92 is the curly apostrophe U+2019, whereas Latin-1 would make it a control character.
    QTest::newRow("code page 1252")
        << QByteArray("Ren\xE9,O\x92Neil\n")
        << QList<QStringList>{{QStringLiteral("Ren\u00e9"), QStringLiteral("O\u2019Neil")}};
    // A quote has its special meaning only at the start of a field. In 6'2" it comes last and is
    // plain text, so it opens nothing that would need closing.
    QTest::newRow("a quote inside a field stays")
        << QByteArray("6'2\",x\n") << QList<QStringList>{{"6'2\"", "x"}};
}

void tst_AthleteImport::csvFieldsAndEncodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QStringList>, rows);
    QCOMPARE(csvRows(bytes), rows);
}

void tst_AthleteImport::anUnclosedQuoteIsReported()
{
    const CsvReader::Contents contents = CsvReader::read("a,b\r\nc,\"open\r\nd,e\r\n");
    QCOMPARE(contents.error, QStringLiteral("Line 2: a field in double quotes is not closed."));
    QVERIFY(contents.rows.isEmpty());
}

void tst_AthleteImport::columnsAreRecognisedByName_data()
{
    // Case and surrounding blanks do not matter to the recognition. Code 0 stands for a heading
    // that names no field, and a surname such as "Jones" has to give 0, or a first line of data
    // would be taken for the header row and left out.
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("code");
    QTest::newRow("first name") << "First Name" << int(FirstName);
    QTest::newRow("blanks around") << "  DOB " << int(DOB);
    QTest::newRow("capitals") << "BODY WT." << int(Weight);
    QTest::newRow("data of birth") << "data of birth" << int(DOB);
    QTest::newRow("date of birth") << "Date of Birth" << int(DOB);
    QTest::newRow("date of birth, capitals and blanks") << " DATE OF BIRTH  " << int(DOB);
    QTest::newRow("e-mail is not") << "e-mail" << 0;
    QTest::newRow("phone") << "phone" << int(HomePhone);
    QTest::newRow("a name") << "Jones" << 0;
    QTest::newRow("position") << "Pos." << int(Position);
}

void tst_AthleteImport::columnsAreRecognisedByName()
{
    QFETCH(QString, heading);
    QFETCH(int, code);
    QCOMPARE(RecogniseColumn(heading), code);
    // The entries of the field list are shifted against the codes: code 0 has entry 0 and a code n
    // above 0 has entry n + 1, so code 3 would be labelled by entry 4, and entry 1 belongs to none
    // of these codes.
    QCOMPARE(LabelOf(code), FieldListEntries().at(code == 0 ? 0 : code + 1));
    // Goes the other way, from the label to its index in the list and from there back to the code.
    // This works only while no earlier entry carries the same label, as indexOf gives the first
    // match.
    QCOMPARE(CodeOfEntry(int(FieldListEntries().indexOf(LabelOf(code)))), code);
}

void tst_AthleteImport::classTextsGiveGrades_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("grade");
    // Numbers count only from 9 to 12: "13" gives 0 although the grade 13 exists and is reached by
    // "grad". Unlike headings, these cells are not trimmed, so " 9" and "Senior " give 0 as well.
    const QList<std::pair<const char *, int>> cases{
        {"9th", 9}, {"9", 9},     {"Senior", 18}, {"SR", 18},   {"Red Shirt", 14},
        {" 9", 0},  {"9 th", 0},  {"Senior ", 0}, {"", 0},      {"grad", 13},
        {"Fr", 15}, {"soph", 16}, {"jr", 17},     {"12th", 12}, {"13", 0}};
    // The data row is named after its cell. An empty cell would leave it nameless, so it gets a
    // name of its own.
    for (const auto &[cell, grade] : cases)
        QTest::newRow(cell[0] ? cell : "empty") << QString::fromLatin1(cell) << grade;
}

void tst_AthleteImport::classTextsGiveGrades()
{
    QFETCH(QString, cell);
    QFETCH(int, grade);
    QCOMPARE(int(GradeOf(cell)), grade);
}

void tst_AthleteImport::rowsImportOrFailWithTheirReason()
{
    CommandFixture f;
    // Each row has one thing to show. "Gus" has two bad cells, the weight in column 4 and the
    // height in column 5. "Hal" lacks a last name, "Ann Lee" is in the fixture's team already, and
    // "Ivy" has a date that is well formed but is not a day of the calendar.
    const QList<QStringList> rows =
        csvRows("First Name,Last Name,Grade,DOB,Weight,Height,Position,City,Phone,Home Phone\r\n"
                "Dee,O'Hara,Senior,3/14/2008,185.5,71,Receiver,Springfield,111,222\r\n"
                "Eli,Stone,9th,,,,Kicker,,,\r\n"
                "Fay,Moss,,,,,,,,\r\n"
                "Gus,Hill,,,heavy,tall,Tackle,,,\r\n"
                "Hal,,,,,,,,,\r\n"
                "Ann,Lee,,,,,,,,\r\n"
                "Ivy,Wu,,2008-02-31,,,,,,\r\n");
    const QList<int> codes = codesOf(rows.first());
    QStringList marks = marksFor(rows);

    const RunResult run = ImportRows(*f.varsity, rows, codes, marks);

    // The marks run parallel to the rows, header included. For the row with two bad cells a single
    // mark is kept, the one for the height.
    QCOMPARE(marks, (QStringList{Omitted, "OK", "OK", "OK", "Invalid ht.", "No last name",
                                 "Already exists", "Invalid DOB"}));
    // The header row is reported as skipped and enters neither count: of the 8 rows 3 are imported
    // and 4 failed.
    QCOMPARE(run.rows.at(0).status, RowResult::Status::Skipped);
    // badColumn is the index, from 0, of the cell at fault. It is -1 where the row as a whole is
    // refused, as for an athlete who already exists.
    QCOMPARE(run.rows.at(4).badColumn, 5);
    QCOMPARE(run.rows.at(5).badColumn, 1);
    QCOMPARE(run.rows.at(6).badColumn, -1);
    QCOMPARE(run.imported, 3);
    QCOMPARE(run.failed, 4);
    QCOMPARE(run.title, QStringLiteral("Import Errors"));
    QVERIFY(run.text.startsWith(QStringLiteral("4 athletes were not imported.\r\n\r\nThe rows")));

    const AthleteClass &dee = *f.varsity->Athletes().Find(QStringLiteral("Dee O'Hara"));
    QCOMPARE(dee.Grade, qint16(18));
    QCOMPARE(dee.DOB, QDate(2008, 3, 14));
    QCOMPARE(dee.Weight, 185.5f);
    QCOMPARE(dee.Height, 71.0f);
    // The cell "Receiver" has to lead to the position the fixture already holds, not to a second
    // one with the same description.
    QCOMPARE(dee.Position, f.receiver);
    QCOMPARE(dee.City, QStringLiteral("Springfield"));
    QCOMPARE(dee.HomePhone, QStringLiteral("222")); // the rightmost column of a field
    const AthleteClass &eli = *f.varsity->Athletes().Find(QStringLiteral("Eli Stone"));
    QCOMPARE(eli.Position->Description, QStringLiteral("Kicker"));
    // An empty cell leaves its field unset instead of failing the row: there is no date here, and
    // no position for the next athlete.
    QVERIFY(!eli.DOB.isValid());
    QVERIFY(!f.varsity->Athletes().Find(QStringLiteral("Fay Moss"))->Position);
    // The failed row's position stays added, as its cell was read.
    QVERIFY(f.sport->Positions().Find(QStringLiteral("Tackle")));
    // Looks in the file itself, not only in the model. The last name is bound as a parameter
    // because its apostrophe would end a quoted SQL literal.
    QCOMPARE(OrganisationFile::rows(QStringLiteral("Athletes"),
                                    QStringLiteral("AthleteCity = 'Springfield' AND "
                                                   "AthleteLastName = ?"),
                                    {QStringLiteral("O'Hara")}),
             1);
    QVERIFY(f.tree.nodes.contains(dee.Node));
}

// A date cell reads in one order for the whole file, the user's (month first
// where the settings name none), or year first; a two-digit year lies within
// 1930-2029. Each cell is the date of birth of one row of the file.
void tst_AthleteImport::dateCellsReadInTheUsersOrder_data()
{
    // An invalid QDate in the dates column stands for a cell that must be refused. Cells and dates
    // are matched by index, so both lists need the same length.
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QList<QDate>>("dates"); // none: "Invalid DOB"
    const QDate feb3(2009, 2, 3);
    const QDate none;
    // "02/13/2009" would make sense with the month first, but the order is not switched for a
    // single cell: 13 is no month, so the row fails.
    QTest::newRow("British") << "en_GB" << QStringList{"03/02/2009", "13/02/2009", "02/13/2009",
                                                       "03-02-2009", "3/2/09",     "2009-02-03"}
                             << QList<QDate>{feb3, QDate(2009, 2, 13), none, feb3, feb3, feb3};
    // The cells "03.02.30" and "03.02.29" sit on both sides of the century boundary and give 1930
    // and 2029. "29.02.00" can only be read because 2000 was a leap year.
    QTest::newRow("German")
        << "de_DE" << QStringList{"03.02.09", "3.2.2009",   "03.02.30",  "03.02.29",
                                  "29.02.00", "2009-02-03", "02.13.2009"}
        << QList<QDate>{feb3, feb3, QDate(1930, 2, 3), QDate(2029, 2, 3), QDate(2000, 2, 29),
                        feb3, none};
    // A year of four digits is taken as it stands, so 1909 lies outside the two-digit range and is
    // still accepted. Refused are a month 13, a 30 February, points as separators and a year of
    // three digits.
    QTest::newRow("US") << "en_US"
                        << QStringList{"2/3/2009", "02/03/2009", "2-3-2009",  "2/3/09",
                                       "2/3/1909", "2009-02-03", "13/2/2009", "2/30/2009",
                                       "2.3.2009", "2/3/009"}
                        << QList<QDate>{feb3, feb3, feb3, feb3, QDate(1909, 2, 3),
                                        feb3, none, none, none, none};
    // The last cell spells out its month, so there is no order to choose, and it is read as day,
    // month, year.
    QTest::newRow("no settings of their own")
        << "C" << QStringList{"2/3/2009", "2/3/09", "13/02/2009", "3 Feb 2009"}
        << QList<QDate>{feb3, feb3, none, feb3};
}

void tst_AthleteImport::dateCellsReadInTheUsersOrder()
{
    QFETCH(QString, settings);
    QFETCH(QStringList, cells);
    QFETCH(QList<QDate>, dates);
    // Has to come before the import, which reads the cells by these settings, and stays in place
    // until the test function ends.
    const RegionalSettings regional(settings);
    CommandFixture f;

    const QStringList read = importedCells(*f.varsity, cells, DOB, [](const AthleteClass &a) {
        return a.DOB.toString(Qt::ISODate);
    });

    // Builds the text importedCells gives for each cell, so one comparison covers the whole list
    // and a difference shows the cell it belongs to.
    QStringList expected;
    for (int i = 0; i < cells.size(); ++i)
        expected.append(cells.at(i) + QLatin1Char(' ') +
                        (dates.at(i).isValid() ? dates.at(i).toString(Qt::ISODate)
                                               : QStringLiteral("Invalid DOB")));
    QCOMPARE(read, expected);
}

void tst_AthleteImport::aDateInTheUsersShortFormReadsBackAsWritten_data()
{
    QTest::addColumn<QString>("settings");
    for (const char *settings : {"en_US", "en_GB", "de_DE", "C"})
        QTest::newRow(settings) << settings;
}

// The first thirteen days of every month, where day and month could swap,
// the leap day of 2000 and a day of every year a two-digit year stands for,
// each written in the user's short form, in one file.
void tst_AthleteImport::aDateInTheUsersShortFormReadsBackAsWritten()
{
    QFETCH(QString, settings);
    const RegionalSettings regional(settings);
    // A default-constructed QLocale takes up the default locale of the moment, so it must be
    // created after the settings are in place.
    const QLocale locale;
    // This makes 1 + 12 * 13 + 100 = 257 dates. If day and month were swapped, days up to 12 would
    // give a wrong but valid date, while day 13 would give none. Both end up in the list of
    // misread cells.
    QList<QDate> dates{QDate(2000, 2, 29)};
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= 13; ++day)
            dates.append(QDate(2000, month, day));
    for (int year = 1930; year <= 2029; ++year)
        dates.append(QDate(year, 12, 1));
    // Row i holds dates.at(i) and has i as its first name, which is how the check below finds the
    // athlete for a date. The rows have no header, so all of them are imported.
    QList<QStringList> rows;
    for (const QDate &date : dates)
        rows.append({QString::number(rows.size()), QStringLiteral("Row"),
                     locale.toString(date, QLocale::ShortFormat)});
    CommandFixture f;
    QStringList marks(rows.size());

    ImportRows(*f.varsity, rows, {FirstName, LastName, DOB}, marks);

    // Collects the failures instead of stopping at the first, since a pattern in them says more
    // than a single date. The message gives their number and the first four, each with its cell,
    // its mark and the date that was stored.
    QStringList misread;
    for (int i = 0; i < rows.size(); ++i) {
        const QDate written = dates.at(i);
        const AthleteClass *athlete =
            f.varsity->Athletes().Find(QString::number(i) + QStringLiteral(" Row"));
        if (!athlete || athlete->DOB != written)
            misread.append(rows.at(i).at(2) + QStringLiteral(": ") + marks.at(i) +
                           QLatin1Char(' ') +
                           (athlete ? athlete->DOB.toString(Qt::ISODate) : QString()));
    }
    QVERIFY2(misread.isEmpty(),
             qPrintable(QString::number(misread.size()) + QStringLiteral(" misread, among them ") +
                        misread.mid(0, 4).join(QStringLiteral("; "))));
}

void tst_AthleteImport::weightsReadTheGroupSeparatorsOfTheSettings_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QList<float>>("weights"); // 0: "Invalid wt."
    // The no-break space, the narrow no-break space and the plain blank all count as the French
    // group separator. A group must have three digits, so a blank followed by 23 is refused
    // instead of being read as 123.5. "72.5" passes by its point, but "1.234,5" mixes in a
    // separator that is not French.
    QTest::newRow("French") << "fr_FR"
                            << QStringList{QStringLiteral("1\u00a0234,5"),
                                           QStringLiteral("1\u202f234,5"), "1 234,5", "72,5",
                                           "72.5", QStringLiteral("1\u00a023,5"), "1.234,5"}
                            << QList<float>{1234.5f, 1234.5f, 1234.5f, 72.5f, 72.5f, 0, 0};
    // Both the straight and the curly apostrophe separate groups. "1,234.5" is read as well, while
    // "72,5" is refused: taking its comma for a group separator would make it 725.
    QTest::newRow("Swiss") << "de_CH"
                           << QStringList{"1'234.5", QStringLiteral("1\u2019234.5"), "72.5",
                                          "12'34.5", "1,234.5", "72,5"}
                           << QList<float>{1234.5f, 1234.5f, 72.5f, 0, 1234.5f, 0};
    // The point separates groups in German, yet "72.5" has to give 72.5 and not 725. In "1.234,5"
    // the point is followed by three digits and a decimal comma, and there it does separate
    // groups.
    QTest::newRow("German") << "de_DE" << QStringList{"1.234,5", "72,5", "72.5", "1 234,5"}
                            << QList<float>{1234.5f, 72.5f, 72.5f, 0};
    // "4,84" is refused because a group of two digits is malformed. Dropping the comma would
    // silently store 484.
    QTest::newRow("US") << "en_US" << QStringList{"1,234.5", "72.5", "4,84", "1'234.5"}
                        << QList<float>{1234.5f, 72.5f, 0, 0};
}

// A weight cell reads as the settings write numbers, with any form of their
// group separator that a spreadsheet writes, or with a point.
void tst_AthleteImport::weightsReadTheGroupSeparatorsOfTheSettings()
{
    QFETCH(QString, settings);
    QFETCH(QStringList, cells);
    QFETCH(QList<float>, weights);
    const RegionalSettings regional(settings);
    CommandFixture f;

    // QString::number writes six significant digits, enough for 1234.5. The expected weights go
    // through the same conversion from float, so rounding cannot make the two sides differ.
    const QStringList read = importedCells(*f.varsity, cells, Weight, [](const AthleteClass &a) {
        return QString::number(a.Weight);
    });

    QStringList expected;
    for (int i = 0; i < cells.size(); ++i)
        expected.append(cells.at(i) + QLatin1Char(' ') +
                        (weights.at(i) > 0 ? QString::number(weights.at(i))
                                           : QStringLiteral("Invalid wt.")));
    QCOMPARE(read, expected);
}

// What a German spreadsheet saves as CSV: the reader says the file's columns
// are separated by semicolons and how to save it with commas; no row is read.
void tst_AthleteImport::aSemicolonSeparatedFileIsExplained()
{
    // The second line does contain a comma, the decimal one in "72,5", so finding a comma
    // somewhere is not enough to take the file for comma-separated.
    const CsvReader::Contents contents = CsvReader::read(
        "Vorname;Nachname;Geburtsdatum;Gewicht\r\nAnna;Wei\xC3\x9F;03.02.2009;72,5\r\n");
    QVERIFY(contents.rows.isEmpty());
    QVERIFY2(contents.error.contains(QStringLiteral("separated by semicolons, not commas")),
             qPrintable(contents.error));
    // Semicolons inside the fields of a comma-separated file are text.
    const CsvReader::Contents quoted =
        CsvReader::read("First;Last,Notes\r\n\"Lee; Ann\",Moss;Jr\r\n");
    QVERIFY(quoted.error.isEmpty());
    QCOMPARE(quoted.rows.size(), 2);
}

void tst_AthleteImport::aSecondRunFindsEveryAthleteThere()
{
    CommandFixture f;
    const QList<QStringList> rows = csvRows("Jones,Bill,9\r\nKay,Lane,10\r\n");
    // The file has no header row, so the codes are given by hand and the first line is data like
    // the second.
    const QList<int> codes{FirstName, LastName, Class};
    QStringList marks = marksFor(rows);
    QCOMPARE(marks, (QStringList{QString(), QString()}));
    QCOMPARE(ImportRows(*f.varsity, rows, codes, marks).title, QStringLiteral("Import Successful"));

    // The marks of the first run are passed in again unchanged. A row marked as imported is tried
    // once more and gets a new mark, so only what the team holds stops it from being stored twice.
    const RunResult again = ImportRows(*f.varsity, rows, codes, marks);

    QCOMPARE(marks, (QStringList{"Already exists", "Already exists"}));
    QCOMPARE(again.title, QStringLiteral("Import Failed"));
    QVERIFY(again.text.startsWith(QStringLiteral("No athletes were imported.")));
}

void tst_AthleteImport::aRowThatCannotBeStoredLeavesNothingOfIt()
{
    // One athlete's row is refused, another's contact fields are.
    CommandFixture f;
    // RAISE(ABORT) undoes the refused statement but leaves the transaction open, so the rows after
    // it can still be stored.
    f.db.execute(QStringLiteral("CREATE TRIGGER refuseRow BEFORE INSERT ON Athletes WHEN "
                                "new.AthleteLastName = 'Refused' BEGIN SELECT RAISE(ABORT, 'no'); "
                                "END"));
    // This one fires on an update, when the athlete's row has already been inserted. The import
    // has to take that insert back, or an athlete without contact fields would remain.
    f.db.execute(QStringLiteral("CREATE TRIGGER refuseContact BEFORE UPDATE ON Athletes WHEN "
                                "new.AthleteCity = 'Nowhere' BEGIN SELECT RAISE(ABORT, 'no'); "
                                "END"));
    // A name whose row was taken back may come again; a name stored may not.
    const QList<QStringList> rows =
        csvRows("first,last,city\r\nMo,Refused,A\r\nNed,Kerr,Nowhere\r\n"
                "Oz,Fine,B\r\nNed,Kerr,Elsewhere\r\nOz,Fine,C\r\n");
    QStringList marks = marksFor(rows);
    const int athletes = f.varsity->Athletes().Count();

    const RunResult run = ImportRows(*f.varsity, rows, codesOf(rows.first()), marks);

    // "Ned Kerr" fails with the first city and is stored with the second, so the failed attempt
    // must not leave his name behind as taken. "Oz Fine" was stored, so his second row is a
    // duplicate.
    QCOMPARE(marks,
             (QStringList{Omitted, "Update error", "Update error", "OK", "OK", "Already exists"}));
    QCOMPARE(run.failed, 3);
    // The model gains just the two stored athletes. The query below checks that the file keeps
    // nothing of the refused ones either.
    QCOMPARE(f.varsity->Athletes().Count(), athletes + 2);
    QCOMPARE(OrganisationFile::rows(QStringLiteral("Athletes"),
                                    QStringLiteral("AthleteLastName = 'Refused' OR "
                                                   "AthleteCity = 'Nowhere'")),
             0);
    QCOMPARE(f.varsity->Athletes().Find(QStringLiteral("Ned Kerr"))->City,
             QStringLiteral("Elsewhere"));
}

// The early numbers lie close together and then spread out, to hit different statements of the
// rows. The two named ones depend on the total number of writes, so a change in how much the
// import writes means counting again.
void tst_AthleteImport::aFailingDiskStopsTheImportWithNothingWritten_data()
{
    // The write that fails, counted from the start of the run. The run writes
    // 158 times undisturbed; the last writes are its commit's, the very last
    // the removal of the journal.
    KillAfterWrites::addFailingWrites(
        {1, 2, 3, 5, 8, 13, 80},
        {{"write 150, in the commit", 150}, {"write 158, the journal's removal", 158}});
}

// After an I/O error SQLite may roll back the whole transaction by itself:
// the run stops there, and what its rows wrote before goes with it, from the
// file and from the model alike.
void tst_AthleteImport::aFailingDiskStopsTheImportWithNothingWritten()
{
    QFETCH(long, failing);
    // Varsity's athletes hold a log group, a ranking group and a report
    // template, which each imported athlete is given too.
    CommandFixture f;
    f.showAssignments();
    QList<QStringList> rows{{"First Name", "Last Name", "DOB", "Position", "City"}};
    // Every fourth row asks for "Tackle" and the others for "Receiver", so the run touches
    // positions as well as athletes, and these must be undone too.
    for (int i = 1; i <= 12; ++i)
        rows.append({QStringLiteral("Pat"), QStringLiteral("Row%1").arg(i),
                     QStringLiteral("4/5/2009"),
                     i % 4 == 0 ? QStringLiteral("Tackle") : QStringLiteral("Receiver"),
                     QStringLiteral("Springfield")});
    const QList<int> codes = codesOf(rows.first());
    QStringList marks = marksFor(rows);
    // All three snapshots are taken before the failing run. The display tree is compared as well
    // as file and model, since a node left behind would point to an athlete who no longer exists.
    const QStringList fileBefore = ModelState::fileAsStored();
    const QStringList modelBefore = ModelState::model();
    const QStringList treeBefore = ModelState::tree(f.tree);

    // Declared outside the lambda because failingAt returns the number of writes, so the run's own
    // result has to be carried out by reference.
    RunResult run;
    const long writes = KillAfterWrites::failingAt(
        failing, [&] { run = ImportRows(*f.varsity, rows, codes, marks); });

    // Shows that the chosen write was reached. With fewer writes nothing would have failed, and
    // the checks below would be testing an undisturbed import.
    QVERIFY2(writes >= failing, qPrintable(QStringLiteral("%1 writes").arg(writes)));
    QVERIFY(!f.db.inTransaction());
    QCOMPARE(ModelState::fileAsStored(), fileBefore);
    QCOMPARE(ModelState::model(), modelBefore);
    QCOMPARE(ModelState::tree(f.tree), treeBefore);
    QVERIFY(run.stopped);
    QCOMPARE(run.imported, 0);
    // At most the row the run stopped at is marked, as not stored; the
    // others are left to be tried again.
    QCOMPARE(marks.first(), Omitted);
    // The header accounts for the thirteenth mark, so the 12 others must be either empty or
    // "Update error". No "OK" may survive from rows that were stored and then rolled back.
    QVERIFY2(marks.count(QStringLiteral("Update error")) + marks.count(QString()) == 12 &&
                 marks.count(QStringLiteral("Update error")) <= 1,
             qPrintable(marks.join(u'|')));
    // A stopped run still gives one result for each row, so callers can go through results and
    // rows by the same index.
    QCOMPARE(run.rows.size(), rows.size());
    for (const RowResult &row : run.rows)
        QVERIFY(row.status != RowResult::Status::Imported);
    QCOMPARE(run.title, QStringLiteral("Import Failed"));
    QVERIFY2(run.text.contains(QStringLiteral("disk I/O error")), qPrintable(run.text));

    // With the disk mended, the same rows import.
    marks = marksFor(rows);
    // The marks were made anew just before, and all 12 rows go in. This also shows that the failed
    // run left the connection usable and no name behind as taken.
    QCOMPARE(ImportRows(*f.varsity, rows, codes, marks).imported, 12);
    QCOMPARE(OrganisationFile::rows(QStringLiteral("Athletes"),
                                    QStringLiteral("AthleteFirstName = 'Pat'")),
             12);
}

// A refused row fails alone only while the run's transaction goes on; a
// trigger may end it with the refusal.
void tst_AthleteImport::aRefusalThatEndsTheTransactionStopsTheImport()
{
    CommandFixture f;
    // RAISE(ROLLBACK) ends the whole transaction, where RAISE(ABORT) would undo one statement. The
    // rows stored earlier in the run are lost with it, so the import cannot simply go on to the
    // next row.
    f.db.execute(QStringLiteral("CREATE TRIGGER refuseAll BEFORE INSERT ON Athletes WHEN "
                                "new.AthleteLastName = 'Refused' BEGIN SELECT RAISE(ROLLBACK, "
                                "'refused with the whole change'); END"));
    const QList<QStringList> rows =
        csvRows("first,last\r\nAl,Before\r\nMo,Refused\r\nOz,After\r\n");
    QStringList marks = marksFor(rows);
    const QStringList fileBefore = ModelState::fileAsStored();
    const QStringList modelBefore = ModelState::model();

    const RunResult run = ImportRows(*f.varsity, rows, codesOf(rows.first()), marks);

    QVERIFY(run.stopped);
    // "Al" had been stored before the refusal, and his mark is empty again because his row went
    // with the transaction. "Oz" comes after the stop and was not tried. Only the row that caused
    // the refusal is marked.
    QCOMPARE(marks, (QStringList{Omitted, QString(), "Update error", QString()}));
    QVERIFY2(run.text.contains(QStringLiteral("refused with the whole change")),
             qPrintable(run.text));
    QCOMPARE(ModelState::fileAsStored(), fileBefore);
    QCOMPARE(ModelState::model(), modelBefore);
}

// A run whose own transaction cannot begin (here inside one that SQLite
// ended after a refusal) tries no row: none is marked, and the closing
// message says the import could not begin, and why.
void tst_AthleteImport::anImportThatCannotBeginMarksNoRow()
{
    CommandFixture f;
    f.db.execute(QStringLiteral("CREATE TRIGGER endAll BEFORE INSERT ON Athletes WHEN "
                                "new.AthleteLastName = 'Ends' BEGIN SELECT RAISE(ROLLBACK, "
                                "'ended'); END"));
    const QList<QStringList> rows = csvRows("first,last\r\nAl,One\r\nMo,Two\r\n");
    QStringList marks = marksFor(rows);
    const QStringList fileBefore = ModelState::fileAsStored();
    const QStringList modelBefore = ModelState::model();

    RunResult run;
    {
        // The insert below makes SQLite end this transaction while the object still counts as
        // open. The import therefore runs inside a transaction that exists only on the program's
        // side, and its own cannot begin.
        Transaction ended(f.db);
        QCOMPARE(errorNumberOf([&] {
                     f.db.execute(QStringLiteral("INSERT INTO Athletes (AthleteLastName) "
                                                 "VALUES (?)"),
                                  {QStringLiteral("Ends")});
                 }),
                 DbErrors::Refused);
        // Must stay within this block, while the ended transaction is still in scope. The
        // snapshots are compared after the block, once that object has been destroyed.
        run = ImportRows(*f.varsity, rows, codesOf(rows.first()), marks);
    }

    QVERIFY(run.stopped);
    QCOMPARE(marks, (QStringList{Omitted, QString(), QString()}));
    QCOMPARE(run.rows.size(), rows.size());
    // The loop includes the data rows: they count as skipped, not as failed, so the failed count
    // is 0 even though the title says the import failed.
    for (const RowResult &row : run.rows)
        QCOMPARE(row.status, RowResult::Status::Skipped);
    QCOMPARE(run.failed, 0);
    QCOMPARE(run.imported, 0);
    QCOMPARE(run.title, QStringLiteral("Import Failed"));
    QVERIFY2(run.text.startsWith(QStringLiteral("No athletes were imported: the import could not "
                                                "begin.")),
             qPrintable(run.text));
    QVERIFY2(run.text.contains(QStringLiteral("(%1)").arg(DbErrors::TransactionMisuse)),
             qPrintable(run.text));
    QCOMPARE(ModelState::fileAsStored(), fileBefore);
    QCOMPARE(ModelState::model(), modelBefore);
}

void tst_AthleteImport::importedAthletesKeepTheTeamWholeInTheReopenedFile()
{
    // Varsity holds a log group, a ranking group and a report template; the
    // imported athletes sort before its own, so one of them is its first
    // athlete once the file is opened again.
    CommandFixture f;
    // The score takes the bench press alone, which both of its athletes have
    // a good value of: both are placed.
    f.power->EditRow(2, {});
    // Keeps IDs and not pointers, because the set is used again after the model has been released
    // and loaded from the file.
    QSet<int> own;
    for (const AthleteClass &athlete : f.varsity->Athletes())
        own.insert(athlete.ID);
    // Copied out as text for the same reason: the list outlives the athlete it describes and is
    // compared with the reloaded one.
    const QStringList held = assignmentsOf(f.ann());
    QCOMPARE(held, (QStringList{"Strength", "  Bench Press", "  40-Yard Dash", "Combine",
                                "  Power Index", "Workout A"}));
    QVERIFY(TeamRankings::recalculate(*f.varsity));
    const int placed = placedReadings(*f.varsity, own);
    // Without at least one placed reading the later comparisons would hold trivially, as 0 equals
    // 0.
    QVERIFY(placed > 0);
    // Counted before the import, to show afterwards that giving an athlete the team's templates
    // adds no rows to the history.
    const int history = OrganisationFile::rows(QStringLiteral("History"));
    const QList<QStringList> rows = csvRows("First Name,Last Name,DOB\r\n"
                                            "Abe,Aaron,\r\n"
                                            "Bea,Abbot,4/5/2009\r\n");
    QStringList marks = marksFor(rows);

    const RunResult run = ImportRows(*f.varsity, rows, codesOf(rows.first()), marks);

    QCOMPARE(run.imported, 2);
    // Each new athlete has to hold the same groups and templates as the others, in the same order,
    // but with every rank still 0.
    for (const char *name : {"Abe Aaron", "Bea Abbot"}) {
        const AthleteClass &imported = *f.varsity->Athletes().Find(QLatin1StringView(name));
        QCOMPARE(assignmentsOf(imported), held);
        for (const MeasureClass &measure : imported.Measures())
            for (const ReadingClass &reading : measure.Readings())
                QCOMPARE(reading.TeamRank, 0);
    }
    QCOMPARE(OrganisationFile::rows(QStringLiteral("History")), history);
    // Nothing was recalculated by the import.
    QCOMPARE(placedReadings(*f.varsity, own), placed);

    // The ID is copied first, since releasing the model takes the program object with it. From
    // here on the fixture's pointers into the model must not be used. The tree is emptied by hand
    // so that loading fills it from nothing.
    const int programID = f.program->ID;
    Global().releaseModel();
    f.tree.nodes.clear();
    f.tree.order.clear();
    LoadProgramFromDatabase(f.db, programID);
    // These collections count from 1, so Item(1) is the first program, the first sport and, below,
    // the first athlete.
    TeamClass &varsity = *Global().AllPrograms().Item(1)->Sports().Item(1)->Teams().Find(
        QStringLiteral("Varsity"));
    const AthleteClass &first = *varsity.Athletes().Item(1);
    QCOMPARE(first.FullName(), QStringLiteral("Abe Aaron"));
    QCOMPARE(assignmentsOf(first), held);
    using TeamFolderNodes::Folder;
    const SportClass &sport = *varsity.Sport;
    // An imported athlete now comes first in the team, and the folders must still show the log
    // group, the ranking group and the report template that the team held before.
    QVERIFY(TeamFolderNodes::shows(varsity, Folder::Logs,
                                   sport.Logs().Find(QStringLiteral("Strength"))->ID));
    QVERIFY(TeamFolderNodes::shows(varsity, Folder::Rankings,
                                   sport.Rankings().Find(QStringLiteral("Combine"))->ID));
    QVERIFY(TeamFolderNodes::shows(varsity, Folder::Reports,
                                   sport.Workouts().Find(QStringLiteral("Workout A"))->ID));
    // An unknown date of birth stays unknown.
    QVERIFY(!first.DOB.isValid());
    QCOMPARE(varsity.Athletes().Find(QStringLiteral("Bea Abbot"))->DOB, QDate(2009, 4, 5));
    // Recalculating the reloaded team must place as many of the original athletes' readings as
    // before. The imported athlete holds the same ranking template but has no results, so none of
    // his readings is placed.
    QVERIFY(TeamRankings::recalculate(varsity));
    QCOMPARE(placedReadings(varsity, own), placed);
    QCOMPARE(placedReadings(varsity, {first.ID}), 0);
}

void tst_AthleteImport::namesAreTrimmedAndATooLongTextMarksItsCell()
{
    CommandFixture f;
    const QString fifty(50, QLatin1Char('x'));
    // The rows are built directly, without the CSV reader, so the blanks reach the import as
    // written. A last name of 50 characters passes and one of 51 does not. A zip of 10 characters
    // passes and one of 16 does not.
    const QList<QStringList> rows{
        {"First Name", "Last Name", "Zip"},   {" Usc ", "  Van   Dyke ", "12345"},
        {"Al", fifty, "12345-6789"},          {"Al", fifty + QLatin1Char('y'), ""},
        {"Cy  ", "Long", "12345-6789-01234"}, {"Usc", "Van Dyke", ""}};
    QStringList marks = marksFor(rows);

    const RunResult run = ImportRows(*f.varsity, rows, codesOf(rows.first()), marks);

    // The last row is a duplicate only because names are cleaned before they are compared: " Usc "
    // and "  Van   Dyke " were stored as "Usc" and "Van Dyke", with the run of inner blanks
    // reduced to one.
    QCOMPARE(marks, (QStringList{Omitted, "OK", "OK", "Name too long", "Text too long",
                                 "Already exists"}));
    QCOMPARE(run.rows.at(3).badColumn, 1);
    QCOMPARE(run.rows.at(4).badColumn, 2);
    const AthleteClass &usc = *f.varsity->Athletes().Find(QStringLiteral("Usc Van Dyke"));
    QCOMPARE(usc.FirstName, QStringLiteral("Usc"));
    QCOMPARE(usc.LastName, QStringLiteral("Van Dyke"));
    QVERIFY(f.varsity->Athletes().Find(QStringLiteral("Al ") + fifty));
    // A text that is too long in a side field keeps the whole athlete out. It is not cut to fit.
    QVERIFY(!f.varsity->Athletes().Find(QStringLiteral("Cy Long")));
    for (const QString &mark : {QStringLiteral("Name too long"), QStringLiteral("Text too long")})
        QVERIFY(RowMarks().contains(mark));
}

void tst_AthleteImport::aRunShowsItsProgress()
{
    CommandFixture f;
    FakeProgressSink progress;
    QList<QStringList> rows{{"First Name", "Last Name"}};
    for (int i = 0; i < 250; ++i)
        rows.append({QStringLiteral("Pat"), QStringLiteral("Row%1").arg(i)});
    QStringList marks = marksFor(rows);

    const RunResult run = ImportRows(*f.varsity, rows, codesOf(rows.first()), marks, &progress);

    QCOMPARE(run.imported, 250);
    QCOMPARE(progress.captions, QStringList{QStringLiteral("Importing athletes")});
    // The maximum counts all 251 rows, the header included, so the last value shown has to be 251
    // although 250 athletes are imported.
    QCOMPARE(progress.maximums, QList<int>{251});
    QCOMPARE(progress.ended, 1);
    // Progress is shown in steps and not for each row: more than 10 values, so that it moves, but
    // at most 101 for the 251 rows. The values may repeat but must not go back.
    QVERIFY(progress.values.size() > 10);
    QVERIFY(progress.values.size() <= 101);
    QVERIFY(std::is_sorted(progress.values.cbegin(), progress.values.cend()));
    QCOMPARE(progress.values.last(), 251);
}

void tst_AthleteImport::aQuarterbackGroupOfTheCombineResultsImports()
{
    // The combine results name each player in one column; a coach's sheet
    // splits the first name off.
    CommandFixture f;
    // The folder of the test data comes from the environment. If the variable is not set, the path
    // starts at the root and the check on opening the file fails.
    QFile file(QString::fromLocal8Bit(qgetenv("VANTREL_TEST_DATA")) +
               QStringLiteral("/combine_pro_day.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QStringList> combine = csvRows(file.readAll());
    const QStringList heading = combine.first();
    // The columns are found by heading, so their order in the file does not matter. A missing
    // heading gives -1, which row.at() below does not accept.
    const qsizetype player = heading.indexOf(QStringLiteral("player"));
    const qsizetype group = heading.indexOf(QStringLiteral("POS_GP"));
    const qsizetype height = heading.indexOf(QStringLiteral("Height (in)"));
    const qsizetype weight = heading.indexOf(QStringLiteral("Weight (lbs)"));
    QList<QStringList> rows{{"First Name", "Last Name", "Height", "Weight", "Pos"}};
    // value() gives an empty string for a row too short to have the column, so such a row is
    // passed over instead of failing an index check.
    for (const QStringList &row : combine)
        if (row.value(group) == QLatin1String("QB")) {
            const QString name = row.at(player);
            // Splits at the first blank, so suffixes and further words all go to the last name. A
            // name without a blank would give -1, and then left(-1) and mid(0) both return the
            // whole name.
            const qsizetype blank = name.indexOf(QLatin1Char(' '));
            rows.append({name.left(blank), name.mid(blank + 1), row.at(height), row.at(weight),
                         row.at(group)});
        }
    QStringList marks = marksFor(rows);

    const RunResult run = ImportRows(*f.jv, rows, codesOf(rows.first()), marks);

    QCOMPARE(run.failed, 0);
    // Every row but the header is imported, so no two of the selected names may coincide, nor
    // match an athlete the team already has.
    QCOMPARE(run.imported, rows.size() - 1);
    QCOMPARE(run.title, QStringLiteral("Import Successful"));
    // These names contain apostrophes, a suffix, a hyphen and a third word. Each has to be found
    // under its full name, put together again from the two parts.
    for (const char *name :
         {"Kevin O'Connell", "Michael Penix Jr.", "Jordan Ta'amu-Perifanos", "John David Booty"})
        QVERIFY2(f.jv->Athletes().Find(QString::fromUtf8(name)), name);
    QCOMPARE(f.jv->Athletes().Find(QStringLiteral("Kevin O'Connell"))->Position->Description,
             QStringLiteral("QB"));
    // The position is stored once and shared by all the imported players, not added anew for each
    // row.
    QCOMPARE(OrganisationFile::rows(QStringLiteral("Positions"),
                                    QStringLiteral("PositionDescription = 'QB'")),
             1);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// it because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_AthleteImport)
#include "tst_athleteimport.moc"
