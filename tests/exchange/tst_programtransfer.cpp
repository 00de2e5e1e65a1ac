/*
 * Exercises the export of a training program to a text file and its import back, against a fixture
 * with a real database, a model, a tree and a scripted prompter. Most tests take the bytes from
 * exportOf or build them with fileOf, put them on disk with write and import them. They then check
 * the rows, the model, the tree, the prompts and the transcript "importlog.txt". For a round trip,
 * both programs are exported and read with ReadExportFile, and compareRenumbered matches the two
 * record lists. Global state is shared between tests, so cleanup resets it after each one.
 */
#include "commands/CommandFixture.h"
#include "exchange/ExportOf.h"

#include "common/Cp1252.h"
#include "common/Today.h"

#include "engine/FileInUseText.h"
#include "exchange/ExportReader.h"
#include "exchange/ExportTables.h"
#include "exchange/ProgramExport.h"
#include "exchange/ProgramImport.h"
#include "exchange/ProgramTransfer.h"
#include "model/organisation/ProgramClass.h"
#include "model/reports/GridContents.h"
#include "support/FakeProgressSink.h"
#include "support/KillAfterWrites.h"
#include "support/OtherProgram.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

QByteArray fileOf(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

// QVERIFY returns from this helper alone: when the file cannot be opened, the failure is recorded
// but the calling test runs on. The file is closed as the QFile goes out of scope, so its bytes
// are written out before the caller imports it.
void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened gives the same empty array as an empty file. A test that compares
// against a stored file therefore first checks that something was read.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Row counts of every exported table and of the file's own tables.
QList<int> everyRowCount()
{
    // The counts stand in the order of ExportTables::all() with Users last, so two lists taken at
    // different times compare entry by entry. Equal lists before and after a refused import show
    // that it left no row behind in these tables. Users is counted apart because an export file
    // may not carry it.
    QList<int> counts;
    for (const ExportTables::Table &table : ExportTables::all())
        counts.append(OrganisationFile::rows(table.name));
    counts.append(OrganisationFile::rows(QStringLiteral("Users")));
    return counts;
}

// The table whose new IDs a column of another row holds, when it points
// across the tree.
QString pointsTo(const QString &table, const QString &column)
{
    // The prefix takes in AthletePositionID, AthletePositionID2 and AthletePositionID3 at once,
    // which all point to Positions. The two component columns below are matched by prefix in the
    // same way, while the columns in the hash must match in full.
    if (column.startsWith(QLatin1String("AthletePositionID")))
        return QStringLiteral("Positions");
    if (column.startsWith(QLatin1String("ComponentSourceParentID")))
        return QStringLiteral("Logs");
    if (column.startsWith(QLatin1String("ComponentSourceChildID")))
        return QStringLiteral("Skills");
    static const QHash<QString, QString> pointers{
        {QStringLiteral("CardWorkoutID"), QStringLiteral("Workouts")},
        {QStringLiteral("BookLogID"), QStringLiteral("Logs")},
        {QStringLiteral("SheetSkillID"), QStringLiteral("Skills")},
        {QStringLiteral("MeasureRankingID"), QStringLiteral("Rankings")},
        {QStringLiteral("ReadingComponentID"), QStringLiteral("Components")}};
    Q_UNUSED(table);
    // A column that points nowhere gives an empty string, which compareRenumbered takes to mean
    // that the value is not a pointer. The column name alone decides, hence the unused table.
    return pointers.value(column);
}

// Compares two exports record by record: the same tables and columns in the
// same order, equal values, and IDs that follow one consistent renumbering.
void compareRenumbered(const QList<ExportRecord> &before, const QList<ExportRecord> &after,
                       const QString &programName)
{
    // A failed QCOMPARE returns from this helper only, so a caller that loops must ask
    // QTest::currentTestFailed() itself. The sizes are compared first because the loop below
    // indexes both lists with one counter.
    QCOMPARE(after.size(), before.size());
    // Maps a table name to its old IDs and the new ID of each. It fills while the records are
    // walked, so a parent or a target must come earlier in the file than the rows that refer to
    // it.
    QHash<QString, QHash<qint64, qint64>> renumbered;
    for (qsizetype i = 0; i < before.size(); ++i) {
        const ExportRecord &old = before.at(i);
        const ExportRecord &now = after.at(i);
        QCOMPARE(now.table, old.table);
        QCOMPARE(now.fields.size(), old.fields.size());
        // Dereferenced without a check: the records come from the reader, which refuses a table
        // that export files do not know.
        const ExportTables::Table &table = *ExportTables::find(old.table);
        for (qsizetype f = 0; f < old.fields.size(); ++f) {
            const ExportField &was = old.fields.at(f);
            const ExportField &is = now.fields.at(f);
            QCOMPARE(is.name, was.name);
            const QString target = pointsTo(table.name, was.name);
            if (was.name == table.idColumn) {
                // The new ID is noted here, not judged. It is tested through the rows that refer
                // to it: if a Sports record goes from ID 3 to 8, a Teams record whose parent was 3
                // must now hold 8.
                renumbered[table.name][was.value.text.toLongLong()] = is.value.text.toLongLong();
            } else if (was.name == table.parentColumn) {
                QCOMPARE(is.value.text.toLongLong(),
                         renumbered[table.parentTable].value(was.value.text.toLongLong()));
            } else if (!target.isEmpty() && was.value.text != QLatin1String("0")) {
                // A pointer whose old ID has not been met gives -1, which no new key equals, so
                // the comparison fails instead of matching by chance. A pointer of "0" refers to
                // nothing and skips this branch; it must come back unchanged through the plain
                // comparison at the end.
                QCOMPARE(is.value.text.toLongLong(),
                         renumbered[target].value(was.value.text.toLongLong(), -1));
            } else if (was.name == QLatin1String("ProgramDescription")) {
                // The import may number the name or drop characters from it, so the description is
                // held against the name the imported program really has, not against the old one.
                QCOMPARE(is.value.text, programName);
            } else if (was.value.kind == ExportValue::Kind::Number &&
                       is.value.kind == ExportValue::Kind::Boolean) {
                // A Null Boolean goes out as 0 and comes back as False.
                QCOMPARE(was.value.text, QStringLiteral("0"));
                QVERIFY(!is.value.boolean);
            } else if (was.value.kind == ExportValue::Kind::Null &&
                       is.value.kind == ExportValue::Kind::Text) {
                // A Null text comes in as an empty text.
                QCOMPARE(is.value.text, QString());
            } else {
                // What remains must be equal in kind and in content. The kind is cast to int so
                // that QCOMPARE can print it. Numbers are compared by their text, so 1.5 and 1.50
                // would count as different.
                QCOMPARE(int(is.value.kind), int(was.value.kind));
                QCOMPARE(is.value.text, was.value.text);
                QCOMPARE(is.value.dateTime, was.value.dateTime);
                QCOMPARE(is.value.boolean, was.value.boolean);
            }
        }
    }
}

// A record's items as the export writes them, its fields in the order given.
QByteArray itemsOf(const ExportRecord &record)
{
    // Double quotes inside a text go out as they stand, neither doubled nor escaped, since that is
    // the form the export writes. fieldsInAnyOrderImportAlike relies on these bytes being read
    // like a real export.
    QByteArray items = '"' + record.table.toLatin1() + "\"\r\n";
    for (const ExportField &field : record.fields) {
        items += '"' + field.name.toLatin1() + "\"\r\n";
        const ExportValue &value = field.value;
        switch (value.kind) {
        case ExportValue::Kind::Text:
            items += '"' + Cp1252::encode(value.text) + "\"\r\n";
            // A grid text is followed by an extra #NULL# item of its own. A Null grid goes through
            // the Null case below and gives one #NULL# in all, just as the export writes it.
            if (field.name == QLatin1String("PageGridContents"))
                items += "#NULL#\r\n";
            break;
        case ExportValue::Kind::Number:
            items += value.text.toLatin1() + "\r\n";
            break;
        case ExportValue::Kind::Date:
            // A time of midnight is left out: 2026-01-01 00:00:00 becomes #2026-01-01#, while
            // 04:05:06 on that day becomes #2026-01-01 04:05:06#.
            items += '#' +
                     value.dateTime
                         .toString(value.dateTime.time() == QTime(0, 0)
                                       ? QStringLiteral("yyyy-MM-dd")
                                       : QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                         .toLatin1() +
                     "#\r\n";
            break;
        case ExportValue::Kind::Boolean:
            items += value.boolean ? "#TRUE#\r\n" : "#FALSE#\r\n";
            break;
        case ExportValue::Kind::Null:
            items += "#NULL#\r\n";
            break;
        }
    }
    return items + "\"/" + record.table.toLatin1() + "\"\r\n";
}

// The program's athletes row by row in name order, each column but the
// keys, as the file holds them.
QList<QVariantMap> athleteRows(int programID)
{
    // The import gives these columns new values, so they would differ between the source and its
    // copy even when all else came back right.
    static const QStringList keys{"AthleteID", "AthleteTeamID", "AthletePositionID",
                                  "AthletePositionID2", "AthletePositionID3"};
    // An athlete row names only its team, so the program is reached through Teams and Sports. The
    // rows come by AthleteID, and the caller pairs two programs' rows by position: the copy's IDs
    // must rise in the same order as the source's.
    const Recordset rows = Global().CurrentDatabase->openRecordset(
        QStringLiteral("SELECT Athletes.* FROM Athletes JOIN Teams ON AthleteTeamID = TeamID "
                       "JOIN Sports ON TeamSportID = SportID WHERE SportProgramID = ? "
                       "ORDER BY AthleteID"),
        {programID});
    QList<QVariantMap> list;
    for (qsizetype r = 0; r < rows.recordCount(); ++r) {
        // QVariantMap keeps its keys sorted, so the key lists of two rows compare equal whatever
        // order the query returned the columns in.
        QVariantMap row;
        for (int c = 0; c < rows.columns().size(); ++c)
            if (!keys.contains(rows.columns().at(c)))
                row.insert(rows.columns().at(c), rows.cell(r, c));
        list.append(row);
    }
    return list;
}

QString programName(int programID)
{
    // Reads the name from the database, for tests that call ProgramImport::Import directly and get
    // back only a program ID, not a ProgramClass.
    return Global()
        .CurrentDatabase
        ->openRecordset(
            QStringLiteral("SELECT ProgramDescription FROM Programs WHERE ProgramID = ?"),
            {programID})
        .value(0)
        .toString();
}

// The filled fixture with a bar, a report page of grid contents and rich
// text, and texts that hold apostrophes, double quotes and line breaks.
// The lines of a program "Grids" with a sport "Gym" whose one report
// template (its fields given) has one page of the grid contents given, as
// written in the file.
QStringList gridProgram(const QStringList &workoutFields, const QString &contents)
{
    // The contents must be passed with their enclosing double quotes and may hold line breaks. The
    // #NULL# after them is the extra item that belongs to a grid text. No record carries an ID:
    // each belongs to its parent by its place in the file. With no workout fields, the Workouts
    // record is simply empty.
    return QStringList{"\"VL 2.0\"",    "\"Programs\"", "\"ProgramDescription\"", "\"Grids\"",
                       "\"/Programs\"", "\"Sports\"",   "\"SportDescription\"",   "\"Gym\"",
                       "\"/Sports\"",   "\"Workouts\""} +
           workoutFields +
           QStringList{"\"/Workouts\"", "\"Pages\"", "\"PageGridContents\"", contents, "#NULL#",
                       "\"/Pages\"",    "\"end\""};
}

// Adds to the command fixture the values that are hard to carry through a text file. The members
// grid and rtf are declared below the constructor but are initialised before its body runs, so the
// body can already bind them.
struct TransferFixture : CommandFixture
{
    TransferFixture()
    {
        // The bar and the pages are written by SQL straight into the file, past the model in
        // memory; the athlete's name and address below go through the model's own Edit calls.
        db.execute(QStringLiteral("INSERT INTO Bars (BarProgramID, BarDescription, BarBarWeight) "
                                  "VALUES (?, ?, ?)"),
                   {program->ID, QStringLiteral("Olympic"), 45});
        const int workout = sport->Workouts().Item(1)->ID;
        // The pages this template had are removed first, so that it ends with exactly two: page 1
        // with a grid text and page 2 with a Null grid, which are written in two different forms.
        db.execute(QStringLiteral("DELETE FROM Pages WHERE PageWorkoutID = ?"), {workout});
        db.execute(QStringLiteral("INSERT INTO Pages (PageWorkoutID, PageNumber, "
                                  "PageGridContents, PageSheetContents, PageInUse) VALUES "
                                  "(?, 1, ?, ?, 1)"),
                   {workout, grid, rtf});
        db.execute(QStringLiteral("INSERT INTO Pages (PageWorkoutID, PageNumber, "
                                  "PageGridContents) VALUES (?, 2, NULL)"),
                   {workout});
        ann().Edit({.LastName = QStringLiteral("O'Brien")});
        // The second address holds a quote directly before a line break, which looks just like the
        // end of a text item. A reader that stopped there would cut the text after "hi" and take
        // "then" for the next item. The \xe9 checks a character beyond ASCII.
        ann().EditContactInfo({.Address1 = QStringLiteral("12 \"Elm\" St"),
                               .Address2 = QStringLiteral("Say \"hi\"\r\nthen \xe9")});
    }

    // Built with WriteGridContents, so the text has the form the program itself gives a grid. The
    // cells hold quotes, a comma, a line break and angle brackets, which must come through both
    // the grid form and the item form around it.
    const QString grid = [] {
        GridContents contents;
        GridCell cell;
        cell.text = QStringLiteral("\"a, b\"\r\n<<Name>>");
        contents.setCell(1, 1, cell);
        cell.text = QStringLiteral("x & \"");
        contents.setCell(2, 1, cell);
        return WriteGridContents(contents);
    }();
    const QString rtf = QStringLiteral("{\\rtf1\\ansi Bench \\b [[Bench Press]]\\b0\\par\r\n}");
};

} // namespace

// Export Training Program and Import Training Program.
class tst_ProgramTransfer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Files go through a layer that can fail a chosen write.
    void initTestCase() { KillAfterWrites::install(0); }
    // QTest calls this after each test function and each of its data rows, also after a failed
    // one. The fixture is a local of the test and is already gone by then, so the next test builds
    // its state afresh.
    void cleanup() { Global().reset(); }
    void exportWritesTheItemFormsOwnerOnly();
    void exportIsByteForByteTheKnownFile();
    void aMissingProgramGivesHeaderAndTrailerOnly();
    void anUnwritableExportSaysWhyAndWritesNothing();
    void importGivesBackEveryRowRenumbered_data();
    void importGivesBackEveryRowRenumbered();
    void importingAgainNumbersTheName();
    void exportAndImportCountTheirWork();
    void namesOfEveryAlphabetAndUnknownBirthDatesComeBackExactly();
    void aUtf8FileWithBytesThatAreNotUtf8IsRefused();
    void hostileFilesAreRefusedWithNothingWritten_data();
    void hostileFilesAreRefusedWithNothingWritten();
    void aForeignFileIsNotAnExportFile();
    void aFailingInsertLeavesNothing();
    void aRecordRefusedAfterOthersOfItsStatementIsNamed();
    void anImportAnotherProgramHoldsOffIsRefusedThenGoesThrough_data();
    void anImportAnotherProgramHoldsOffIsRefusedThenGoesThrough();
    void aFailingDiskStopsTheImportWithNothingWritten_data();
    void aFailingDiskStopsTheImportWithNothingWritten();
    void aRecordLeftOutNamesItsLineAndLeavesNothing();
    void importedKeysFollowTheAutonumber();
    void recordsWhoseTargetIsMissingAreSkippedWithTheirRows();
    void aGridOfAnotherFormIsReportedAndTheRestImports();
    void theTranscriptHoldsEveryItemRead();
    void theKnownFileImportsWithItsKnownTranscript();
    void aTranscriptOfManyBlocksIsSavedWhole();
    void fieldsInAnyOrderImportAlike();
    void importReadsTheFileAsItGoes();
};

// Checks the written form item by item, on the file that ExportTrainingProgram leaves on disk,
// while the next test compares whole files. The birth date is set to Null first, so that an
// unknown date must show as #NULL#.
void tst_ProgramTransfer::exportWritesTheItemFormsOwnerOnly()
{
    TransferFixture f;
    f.db.execute(QStringLiteral("UPDATE Athletes SET AthleteDOB = NULL WHERE AthleteID = ?"),
                 {f.ann().ID});
    const QString path = f.home.file(QStringLiteral("north.vlx"));

    QVERIFY(ProgramTransfer::ExportTrainingProgram(*f.program, path));

    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown().first().text, QStringLiteral("Export complete"));
    // Qt reports the rights of the current user beside those of the owner, hence four flags for a
    // file that only its owner may read and write. The comparison is for equality, so a right
    // given to the group or to others fails it.
    QCOMPARE(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadUser | QFileDevice::WriteUser);
    const QByteArray bytes = readAll(path);
    QVERIFY(bytes.startsWith("\"VL 2.0\"\r\n\"Programs\"\r\n\"ProgramID\"\r\n"));
    // The Programs record is closed before its sports begin, so its closing line does not stand at
    // the end. Records follow one another and are not nested; the file ends with the end mark
    // alone.
    QVERIFY(bytes.endsWith("\"/Programs\"\r\n") == false);
    QVERIFY(bytes.endsWith("\"end\"\r\n"));
    // One History record as its 14 lines.
    const int sheet = f.ann().GetSheet(f.bench->ID)->ID;
    // The bench sheet's first History row is enough. Its ID and its sheet's ID are read from the
    // database, so the expected record does not depend on the numbers the fixture happened to get.
    const Recordset history = f.db.openRecordset(
        QStringLiteral("SELECT HistoryID FROM History WHERE HistorySheetID = ?"), {sheet});
    const QByteArray record =
        "\"History\"\r\n\"HistoryID\"\r\n" +
        QByteArray::number(history.value(QStringLiteral("HistoryID")).toInt()) +
        "\r\n\"HistorySheetID\"\r\n" + QByteArray::number(sheet) +
        "\r\n\"HistoryDate\"\r\n#2026-01-01#\r\n\"HistoryValue\"\r\n101\r\n\"HistoryBadTest\"\r\n"
        "#FALSE#\r\n\"HistoryNeedRetest\"\r\n#FALSE#\r\n\"/History\"\r\n";
    QVERIFY(bytes.contains(record));
    QVERIFY(bytes.contains("\"AthleteDOB\"\r\n#NULL#\r\n"));
    QVERIFY(bytes.contains("\"AthleteLastName\"\r\n\"O'Brien\"\r\n"));
    QVERIFY(bytes.contains("\"AthleteAddress2\"\r\n\"Say \"hi\"\r\nthen \xe9\"\r\n"));
    const QByteArray grid = "\"PageGridContents\"\r\n\"" + f.grid.toLatin1() + "\"\r\n#NULL#\r\n";
    QVERIFY(bytes.contains(grid));
    // The item after the single #NULL# must already start the name of the next Page column. A
    // second #NULL#, as a grid text has, would fail here.
    QVERIFY(bytes.contains("\"PageGridContents\"\r\n#NULL#\r\n\"Page"));
    QVERIFY(bytes.contains("\"BarDescription\"\r\n\"Olympic\"\r\n"));
}

void tst_ProgramTransfer::exportIsByteForByteTheKnownFile()
{
    // The file the export wrote before it read its rows as they come.
    const FixedToday today(QDate(2026, 12, 15));
    // Built after today is fixed, so a date that the fixture takes from today is the same on every
    // run; otherwise the bytes could not match a stored file.
    TransferFixture f;
    const QByteArray known = readAll(qEnvironmentVariable("VANTREL_TEST_DATA") +
                                     QStringLiteral("/program_transfer.vlx"));
    // Without this, a missing data folder would show up as a confusing difference between the
    // export and an empty array.
    QVERIFY(!known.isEmpty());
    QCOMPARE(exportOf(f.program->ID), known);
}

// An unknown ID is not an error for the export itself: it gives a file of two lines. The import
// refuses these very bytes, as the "no program" row of the hostile files shows.
void tst_ProgramTransfer::aMissingProgramGivesHeaderAndTrailerOnly()
{
    CommandFixture f;
    QCOMPARE(exportOf(9999), QByteArray("\"VL 2.0\"\r\n\"end\"\r\n"));
}

// The folder "missing" does not exist, so the file cannot be created. The export must return false
// and say that nothing was exported, with no file left at the path.
void tst_ProgramTransfer::anUnwritableExportSaysWhyAndWritesNothing()
{
    TransferFixture f;
    const QString path = f.home.file(QStringLiteral("missing/north.vlx"));

    QVERIFY(!ProgramTransfer::ExportTrainingProgram(*f.program, path));

    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown().first().kind, QStringLiteral("error"));
    QVERIFY(f.prompter.shown().first().text.endsWith(QStringLiteral("Nothing was exported.")));
    QVERIFY(!QFile::exists(path));
}

void tst_ProgramTransfer::importGivesBackEveryRowRenumbered_data()
{
    // The values one statement may bind: as SQLite allows, or just those of
    // the widest table's record, with more History records than that many
    // values hold.
    QTest::addColumn<bool>("fewValues");
    QTest::newRow("values as SQLite allows") << false;
    QTest::newRow("few values to a statement") << true;
}

void tst_ProgramTransfer::importGivesBackEveryRowRenumbered()
{
    QFETCH(bool, fewValues);
    TransferFixture f;
    // Makes the History table too large for one statement. HistoryID is left out of the copied
    // columns, so each copy gets a key of its own. The four rounds double the rows each time: 3
    // rows become 6, 12, 24 and then 48.
    if (fewValues) {
        QStringList columns;
        for (const FieldDef &field : f.db.tableDef(QStringLiteral("History")).fields)
            if (field.name != QLatin1String("HistoryID"))
                columns.append(field.name);
        const QString list = columns.join(QLatin1Char(','));
        for (int twice = 0; twice < 4; ++twice)
            f.db.execute(
                QStringLiteral("INSERT INTO History (%1) SELECT %1 FROM History").arg(list));
        qsizetype widest = 0;
        for (const ExportTables::Table &table : ExportTables::all())
            widest = std::max(widest, f.db.tableDef(table.name).fields.size());
        // Guards the test's own premise: with 48 rows of 5 columns, 240 values have to exceed the
        // limit, or the import could still write them all in one statement and the splitting would
        // go untested.
        QVERIFY(OrganisationFile::rows(QStringLiteral("History")) * columns.size() > widest);
        // The limit holds for this connection only. It is set to the field count of the widest
        // table, keys included, the smallest limit under which one full record of that table can
        // still be bound.
        sqlite3_limit(f.db.handle(), SQLITE_LIMIT_VARIABLE_NUMBER, int(widest));
        QCOMPARE(f.db.mostBoundValues(), int(widest));
    }
    const QByteArray exported = exportOf(f.program->ID);
    const QString path = f.home.file(QStringLiteral("north.vlx"));
    write(path, exported);
    // The root node is made current before the import, and the window is expected to select that
    // same key afterwards.
    Global().CurrentNodeKey = Programs::RootNodeKey;
    const int programs = Global().AllPrograms().Count();

    ProgramClass *imported = ProgramTransfer::ImportTrainingProgram(f.window, path);

    QVERIFY(imported);
    QVERIFY(f.prompter.shown().isEmpty());
    QCOMPARE(imported->Description, QStringLiteral("North High (Import 1)"));
    QCOMPARE(Global().AllPrograms().Count(), programs + 1);
    QVERIFY(f.tree.nodes.contains(imported->Node));
    QCOMPARE(f.window.selected, QStringList{Programs::RootNodeKey});
    // Both sides are read back from exports, and the second export reads the rows the import
    // wrote. The name differs because the source program still holds "North High" in the same
    // file.
    const ExportFileContents before = ReadExportFile(exported);
    const ExportFileContents after = ReadExportFile(exportOf(imported->ID));
    QVERIFY2(before.error.isEmpty(), qPrintable(before.error));
    QVERIFY2(after.error.isEmpty(), qPrintable(after.error));
    compareRenumbered(before.records, after.records, imported->Description);
    // The model holds what the file holds.
    const SportClass &sport = *imported->Sports().Item(1);
    const AthleteClass &obrien = *sport.Teams().Find(QStringLiteral("Varsity"))->Athletes().Item(1);
    QCOMPARE(obrien.LastName, QStringLiteral("O'Brien"));
    QCOMPARE(obrien.Position->Description, QStringLiteral("Quarterback"));
    // Compared by address: the position must belong to the imported sport. A position left
    // pointing at the source program's sport would have the same description and pass the line
    // above.
    QCOMPARE(obrien.Position->Sport, &sport);
    QVERIFY(readAll(f.home.file(QStringLiteral("importlog.txt"))).endsWith("Import completed\r\n"));
}

// The import drops the apostrophe, so "Coach's Pick" becomes "Coachs Pick". That name is still
// free, since the source keeps its apostrophe, and the first import gets no number. The second and
// third find it taken and get (Import 1) and (Import 2).
void tst_ProgramTransfer::importingAgainNumbersTheName()
{
    CommandFixture f;
    f.program->Edit({.Description = QStringLiteral("Coach's Pick")});
    const QString path = f.home.file(QStringLiteral("pick.vlx"));
    write(path, exportOf(f.program->ID));

    QCOMPARE(ProgramTransfer::ImportTrainingProgram(f.window, path)->Description,
             QStringLiteral("Coachs Pick"));
    QCOMPARE(ProgramTransfer::ImportTrainingProgram(f.window, path)->Description,
             QStringLiteral("Coachs Pick (Import 1)"));
    QCOMPARE(ProgramTransfer::ImportTrainingProgram(f.window, path)->Description,
             QStringLiteral("Coachs Pick (Import 2)"));
}

void tst_ProgramTransfer::hostileFilesAreRefusedWithNothingWritten_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QStringList program{
        "\"VL 2.0\"",  "\"Programs\"", "\"ProgramID\"", "7", "\"ProgramDescription\"",
        "\"Hostile\"", "\"/Programs\""};
    const QStringList sport{"\"Sports\"",           "\"SportID\"", "3",
                            "\"SportDescription\"", "\"Track\"",   "\"/Sports\""};
    const QStringList end{"\"end\""};
    QTest::newRow("an empty file")
        << QByteArray() << QStringLiteral("Line 1: the file ends before its header.");
    QTest::newRow("truncated between a name and its value")
        << fileOf(program + QStringList{"\"Sports\"", "\"SportID\""})
        << QStringLiteral("Line 10: the file ends before the value of SportID.");
    QTest::newRow("truncated inside a record")
        << fileOf(program + QStringList{"\"Sports\"", "\"SportID\"", "3"})
        << QStringLiteral("Line 11: the file ends inside the Sports record of line 8.");
    QTest::newRow("no trailer") << fileOf(program + sport)
                                << QStringLiteral("Line 14: the file ends without its end mark.");
    QTest::newRow("two programs") << fileOf(program + program.mid(1) + end)
                                  << QStringLiteral(
                                         "Line 8: the file holds a second training program.");
    QTest::newRow("no program") << fileOf({"\"VL 2.0\"", "\"end\""})
                                << QStringLiteral("Line 2: the file holds no training program.");
    QTest::newRow("a child before its parent")
        << fileOf(program + QStringList{"\"Sheets\"", "\"SheetID\"", "1", "\"/Sheets\""} + end)
        << QStringLiteral("Line 8: a Sheets record comes before the Books record it belongs to.");
    QTest::newRow("a sheet under another athlete's book")
        << fileOf(program + sport +
                  QStringList{"\"Teams\"", "\"/Teams\"", "\"Athletes\"", "\"/Athletes\"",
                              "\"Books\"", "\"/Books\"", "\"Athletes\"", "\"/Athletes\"",
                              "\"Sheets\"", "\"/Sheets\""} +
                  end)
        << QStringLiteral("Line 22: a Sheets record comes before the Books record it belongs to.");
    // The name begins with a real column name but has to match one in full, so it is refused while
    // the file is read. The row counts taken before and after show that the table is untouched.
    QTest::newRow("an injected column name")
        << fileOf(program.mid(0, 6) + QStringList{"\"ProgramID; DROP TABLE Programs\"", "1"} +
                  QStringList{"\"/Programs\""} + end)
        << QStringLiteral(
               "Line 7: \"ProgramID; DROP TABLE Programs\" is not a column of Programs.");
    QTest::newRow("a column of another table")
        << fileOf(program.mid(0, 6) + QStringList{"\"AthleteID\"", "1", "\"/Programs\""} + end)
        << QStringLiteral("Line 7: \"AthleteID\" is not a column of Programs.");
    QTest::newRow("a column twice")
        << fileOf(program.mid(0, 6) + QStringList{"\"ProgramID\"", "8", "\"/Programs\""} + end)
        << QStringLiteral("Line 7: ProgramID stands twice in one record.");
    // The second record starts as the first did.
    QTest::newRow("a column twice in a later record")
        << fileOf(program + sport +
                  QStringList{"\"Sports\"", "\"SportID\"", "4", "\"SportID\"", "5", "\"/Sports\""} +
                  end)
        << QStringLiteral("Line 17: SportID stands twice in one record.");
    QTest::newRow("a text without its end")
        << fileOf(program.mid(0, 5) + QStringList{"\"Hostile", "\"/Programs\""} + end)
        << QStringLiteral("Line 8: the Programs record of line 2 is not closed.");
    QTest::newRow("a text without its end, last")
        << fileOf(program.mid(0, 5) + QStringList{"\"Hostile"})
        << QStringLiteral("Line 6: the text that begins here has no end.");
    QTest::newRow("a huge number")
        << fileOf(program.mid(0, 6) +
                  QStringList{"\"ProgramType\"", "99999999999999999999", "\"/Programs\""} + end)
        << QStringLiteral("Line 8: the value of ProgramType is not a whole number from -32768 to "
                          "32767.");
    QTest::newRow("a number for a text")
        << fileOf(program.mid(0, 5) + QStringList{"5", "\"/Programs\""} + end)
        << QStringLiteral("Line 6: the value of ProgramDescription is not a text.");
    QTest::newRow("an impossible date")
        << fileOf(program +
                  QStringList{"\"Sports\"", "\"SportThisSeasonBeginDate\"", "#2026-02-30#",
                              "\"/Sports\""} +
                  end)
        << QStringLiteral("Line 10: \"#2026-02-30#\" is not a date.");
    // Users is a real table of the organisation file, but it does not belong to the export, so a
    // file that names it is refused all the same.
    QTest::newRow("an unknown table")
        << fileOf(program + QStringList{"\"Users\"", "\"/Users\""} + end)
        << QStringLiteral("Line 8: \"Users\" is not a table of an "
                          "export file.");
    QTest::newRow("a record not closed")
        << fileOf(program.mid(0, 6) + sport + end)
        << QStringLiteral("Line 7: the Programs record of line 2 is not closed.");
    QTest::newRow("something after the end")
        << fileOf(program + end + QStringList{"\"Programs\""})
        << QStringLiteral("Line 9: something follows the end mark.");
}

// Each row must give exactly one error that names its line, and must leave the file, the model,
// the tree and the selection as they were. The transcript is the one thing that remains of the
// attempt, and it holds the same reason.
void tst_ProgramTransfer::hostileFilesAreRefusedWithNothingWritten()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    CommandFixture f;
    const QString path = f.home.file(QStringLiteral("hostile.vlx"));
    write(path, bytes);
    const QList<int> rows = everyRowCount();
    const auto nodes = f.tree.nodes;

    QVERIFY(!ProgramTransfer::ImportTrainingProgram(f.window, path));

    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown().first().kind, QStringLiteral("error"));
    QCOMPARE(f.prompter.shown().first().title, QStringLiteral("Import Program"));
    QCOMPARE(f.prompter.shown().first().text, QStringLiteral("Error during import:\r\n\r\n") +
                                                  reason +
                                                  QStringLiteral("\r\n\r\nNothing was imported."));
    QCOMPARE(everyRowCount(), rows);
    QCOMPARE(Global().AllPrograms().Count(), 1);
    QCOMPARE(f.tree.nodes.keys(), nodes.keys());
    QVERIFY(f.window.selected.isEmpty());
    QVERIFY(readAll(f.home.file(QStringLiteral("importlog.txt"))).contains(reason.toLatin1()));
}

// A file whose first line is not the header gets a message of its own, with no line number and
// without the "Error during import" text. An empty file is not treated this way: it is refused for
// ending before its header. The transcript stops after the one line read.
void tst_ProgramTransfer::aForeignFileIsNotAnExportFile()
{
    CommandFixture f;
    const QString path = f.home.file(QStringLiteral("roster.csv"));
    write(path, "First Name,Last Name\r\nAnn,Lee\r\n");
    const QList<int> rows = everyRowCount();
    f.prompter.scriptAnswer(Prompter::Ok);

    QVERIFY(!ProgramTransfer::ImportTrainingProgram(f.window, path));

    QCOMPARE(f.prompter.shown().first().text,
             QStringLiteral("This file is not a valid Vantrel 2.0 export file..."));
    QCOMPARE(everyRowCount(), rows);
    QCOMPARE(readAll(f.home.file(QStringLiteral("importlog.txt"))),
             ("Importing " + path +
              "\r\nFirst Name,Last Name\r\nNot a valid Version 2.0 export file\r\n")
                 .toUtf8());
}

// RAISE(ABORT) undoes only the statement it stops and leaves the transaction open, with the rows
// that earlier statements wrote. The unchanged row counts therefore show that the import itself
// takes the rest back.
void tst_ProgramTransfer::aFailingInsertLeavesNothing()
{
    TransferFixture f;
    const QString path = f.home.file(QStringLiteral("north.vlx"));
    write(path, exportOf(f.program->ID));
    f.db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Readings BEGIN SELECT "
                                "RAISE(ABORT, 'refused'); END"));
    const QList<int> rows = everyRowCount();
    const auto nodes = f.tree.nodes;

    QVERIFY(!ProgramTransfer::ImportTrainingProgram(f.window, path));

    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown().first().kind, QStringLiteral("error"));
    // The refused record is named by its line, with the reason.
    QVERIFY2(QRegularExpression(QStringLiteral("Line \\d+: the Readings record could not be "
                                               "inserted: refused"))
                 .match(f.prompter.shown().first().text)
                 .hasMatch(),
             qPrintable(f.prompter.shown().first().text));
    QCOMPARE(everyRowCount(), rows);
    QCOMPARE(Global().AllPrograms().Count(), 1);
    QCOMPARE(f.tree.nodes.keys(), nodes.keys());
}

void tst_ProgramTransfer::aRecordRefusedAfterOthersOfItsStatementIsNamed()
{
    TransferFixture f;
    const QByteArray exported = exportOf(f.program->ID);
    const QString path = f.home.file(QStringLiteral("north.vlx"));
    write(path, exported);
    // The second History record is refused in a way that keeps the records
    // its statement wrote before it.
    const QList<QByteArray> lines = exported.split('\n');
    // The lines are counted as the reader counts them, from 1 and with the line breaks inside
    // texts included. Splitting at the line feed leaves a carriage return on each line, which
    // trimmed() removes before the comparison.
    QList<int> historyLines;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).trimmed() == "\"History\"")
            historyLines.append(int(i + 1));
    QVERIFY(historyLines.size() >= 2);
    // A trigger cannot take bound values, so the key to refuse is kept in a table. Both are
    // temporary because a trigger stored in the main file could not refer to a temporary table.
    f.db.execute(QStringLiteral("CREATE TEMP TABLE refusedKey (id INTEGER)"));
    // The next autonumber goes to the first History record, and one more is the key of the second.
    // If the next is 41, the records get 41 and 42 and the trigger refuses 42, so the error must
    // name the second History line.
    f.db.execute(QStringLiteral("INSERT INTO refusedKey VALUES (?)"),
                 {f.db.nextAutonumber(QStringLiteral("History"), QStringLiteral("HistoryID")) + 1});
    f.db.execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.History WHEN "
                                "NEW.HistoryID = (SELECT id FROM refusedKey) BEGIN SELECT "
                                "RAISE(FAIL, 'refused'); END"));
    const QList<int> rows = everyRowCount();

    QVERIFY(!ProgramTransfer::ImportTrainingProgram(f.window, path));

    QCOMPARE(f.prompter.shown().size(), 1);
    QVERIFY2(f.prompter.shown().first().text.contains(
                 QStringLiteral("Line %1: the History record could not be inserted: refused")
                     .arg(historyLines.at(1))),
             qPrintable(f.prompter.shown().first().text));
    QCOMPARE(everyRowCount(), rows);
    QCOMPARE(Global().AllPrograms().Count(), 1);
}

void tst_ProgramTransfer::anImportAnotherProgramHoldsOffIsRefusedThenGoesThrough_data()
{
    QTest::addColumn<OtherProgram::Hold>("hold");
    // A reader lets the import write but not commit; a writer lets it not write.
    QTest::newRow("another program reading") << OtherProgram::Hold::Read;
    QTest::newRow("another program writing") << OtherProgram::Hold::Write;
}

void tst_ProgramTransfer::anImportAnotherProgramHoldsOffIsRefusedThenGoesThrough()
{
    QFETCH(OtherProgram::Hold, hold);
    CommandFixture f;
    const QString path = f.home.file(QStringLiteral("north.vlx"));
    write(path, exportOf(f.program->ID));
    const QList<int> rows = everyRowCount();
    const auto nodes = f.tree.nodes;
    OtherProgram other(f.db.path());
    other.hold(hold);
    // Held in an optional so that it can be ended by reset() before the second import, whose
    // progress is not part of what is counted here.
    std::optional<FakeProgressSink> progress(std::in_place);

    QVERIFY(!ProgramTransfer::ImportTrainingProgram(f.window, path));
    if (hold == OtherProgram::Hold::Read) {
        // The commit waits for the reader (until SQLite gives up): the count
        // of the file read is given again meanwhile, so the window paints.
        const QList<int> &values = progress->values;
        QVERIFY(!values.isEmpty());
        // Searches backwards for the first value that differs from the last one; the distance
        // covered is how often the last value stands at the end of the list. For 12, 24, 24, 24 it
        // is 3, the least that passes.
        const auto last = std::find_if(values.crbegin(), values.crend(),
                                       [&](int value) { return value != values.last(); });
        QVERIFY2(last - values.crbegin() >= 3,
                 qPrintable(
                     QStringLiteral("the last count given %1 times").arg(last - values.crbegin())));
    }
    progress.reset();

    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown().first().kind, QStringLiteral("error"));
    QCOMPARE(f.prompter.shown().first().text, QStringLiteral("Error during import:\r\n\r\n") +
                                                  DbErrors::fileInUseText() +
                                                  QStringLiteral("\r\n\r\nNothing was imported."));
    QVERIFY(!f.db.inTransaction());
    // The other program lets go only after the refusal has been checked. The same path is then
    // imported again and must succeed, which shows that the refused attempt left no lock or open
    // transaction in its way.
    other.release();
    QCOMPARE(everyRowCount(), rows);
    QCOMPARE(Global().AllPrograms().Count(), 1);
    QCOMPARE(f.tree.nodes.keys(), nodes.keys());

    QVERIFY(ProgramTransfer::ImportTrainingProgram(f.window, path));
    QCOMPARE(Global().AllPrograms().Count(), 2);
}

void tst_ProgramTransfer::aFailingDiskStopsTheImportWithNothingWritten_data()
{
    // The write that fails, counted from the start of the import.
    QTest::addColumn<long>("failing");
    QTest::newRow("the first write") << 1L;
    QTest::newRow("a later write") << 10L;
}

// After an I/O error SQLite may roll back the whole transaction by itself;
// the import stops there and writes nothing outside it.
void tst_ProgramTransfer::aFailingDiskStopsTheImportWithNothingWritten()
{
    QFETCH(long, failing);
    TransferFixture f;
    const QString path = f.home.file(QStringLiteral("north.vlx"));
    write(path, exportOf(f.program->ID));
    const QList<int> rows = everyRowCount();
    const auto nodes = f.tree.nodes;

    // Armed only now, after the fixture, the export and the row counts, so the number counts
    // writes of the import alone. It is switched off again before the rows are counted, and the
    // number of writes is read before that.
    KillAfterWrites::failOnce(failing);
    QVERIFY(!ProgramTransfer::ImportTrainingProgram(f.window, path));
    const long writes = KillAfterWrites::count();
    KillAfterWrites::failOnce(0);

    // Proves that the chosen write was reached. If the import made fewer writes, the fault would
    // not have struck and the test would say nothing about it.
    QVERIFY(writes >= failing);
    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown().first().kind, QStringLiteral("error"));
    QVERIFY2(f.prompter.shown().first().text.contains(QStringLiteral("disk I/O error")),
             qPrintable(f.prompter.shown().first().text));
    QCOMPARE(everyRowCount(), rows);
    QCOMPARE(Global().AllPrograms().Count(), 1);
    QCOMPARE(f.tree.nodes.keys(), nodes.keys());
    QVERIFY(!f.db.inTransaction());
}

// RAISE(IGNORE) skips the row and reports success, so the import gets no error from SQLite and has
// to notice the missing record itself. It must then name the right record out of the many that its
// statement held.
void tst_ProgramTransfer::aRecordLeftOutNamesItsLineAndLeavesNothing()
{
    TransferFixture f;
    const QByteArray exported = exportOf(f.program->ID);
    const QString path = f.home.file(QStringLiteral("north.vlx"));
    write(path, exported);
    // Records are written many to a statement; one of them is left out
    // without an error, as a trigger may do.
    f.db.execute(
        QStringLiteral("CREATE TRIGGER leaveOut BEFORE INSERT ON Athletes WHEN "
                       "NEW.AthleteLastName = 'O''Brien' BEGIN SELECT RAISE(IGNORE); END"));
    const QList<int> rows = everyRowCount();

    QVERIFY(!ProgramTransfer::ImportTrainingProgram(f.window, path));

    QCOMPARE(f.prompter.shown().size(), 1);
    const QRegularExpressionMatch named =
        QRegularExpression(QStringLiteral("Line (\\d+): the Athletes record could not be inserted"))
            .match(f.prompter.shown().first().text);
    QVERIFY2(named.hasMatch(), qPrintable(f.prompter.shown().first().text));
    // The line named begins the record left out.
    const QList<QByteArray> lines = exported.split('\n');
    // The message counts lines from 1 and the list from 0. value() gives an empty array for an
    // index outside the list, so a wrong line number fails the next check instead of running past
    // the end.
    const int first = named.captured(1).toInt() - 1;
    QCOMPARE(lines.value(first).trimmed(), QByteArray("\"Athletes\""));
    int last = first;
    // Walks on to the closing line of the record. The lines between must hold O'Brien, which shows
    // that the line named belongs to the athlete left out and not to another one.
    while (last < lines.size() && lines.at(last).trimmed() != "\"/Athletes\"")
        ++last;
    QVERIFY(lines.mid(first, last - first).join('\n').contains("O'Brien"));
    QCOMPARE(everyRowCount(), rows);
    QCOMPARE(Global().AllPrograms().Count(), 1);
}

void tst_ProgramTransfer::importedKeysFollowTheAutonumber()
{
    TransferFixture f;
    const QString path = f.home.file(QStringLiteral("north.vlx"));
    write(path, exportOf(f.program->ID));
    // Keys once given and since deleted are not given again.
    f.db.execute(
        QStringLiteral("UPDATE sqlite_sequence SET seq = seq + 500 WHERE name = 'Athletes'"));
    // Read after the counter was moved up. If it stood at 20, it is 520 now, and the first
    // imported athlete must get 521 although 21 is unused.
    const qint64 given =
        f.db.openRecordset(
                QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'Athletes'"))
            .value(0)
            .toLongLong();

    ProgramClass *imported = ProgramTransfer::ImportTrainingProgram(f.window, path);

    QVERIFY(imported);
    QList<qint64> keys;
    for (const SportClass &sport : imported->Sports())
        for (const TeamClass &team : sport.Teams())
            for (const AthleteClass &athlete : team.Athletes())
                keys.append(athlete.ID);
    QVERIFY(!keys.isEmpty());
    std::sort(keys.begin(), keys.end());
    QCOMPARE(keys.first(), given + 1);
    // With the first key checked above, this shows that the keys run without a gap: three athletes
    // after 520 get 521, 522 and 523.
    QCOMPARE(keys.last(), given + keys.size());
    // The autonumber goes on above them.
    QCOMPARE(f.db.openRecordset(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = "
                                               "'Athletes'"))
                 .value(0)
                 .toLongLong(),
             keys.last());
}

// Four records are skipped: the card (workout 5 is not in the file), the book (nor is log 6), the
// sheet under that book and the history entry under that sheet. The athlete also points to a
// missing position, 44, but is kept without one. Skipping is no failure: the program is returned
// and the prompt is information, not an error.
void tst_ProgramTransfer::recordsWhoseTargetIsMissingAreSkippedWithTheirRows()
{
    CommandFixture f;
    const QStringList lines{"\"VL 2.0\"",
                            "\"Programs\"",
                            "\"ProgramID\"",
                            "7",
                            "\"ProgramDescription\"",
                            "\"Skips\"",
                            "\"/Programs\"",
                            "\"Sports\"",
                            "\"SportID\"",
                            "3",
                            "\"SportDescription\"",
                            "\"Track\"",
                            "\"/Sports\"",
                            "\"Teams\"",
                            "\"TeamDescription\"",
                            "\"A\"",
                            "\"/Teams\"",
                            "\"Athletes\"",
                            "\"AthleteFirstName\"",
                            "\"Al\"",
                            "\"AthleteLastName\"",
                            "\"Roe\"",
                            "\"AthletePositionID\"",
                            "44",
                            "\"/Athletes\"",
                            "\"Cards\"",
                            "\"CardWorkoutID\"",
                            "5",
                            "\"/Cards\"",
                            "\"Books\"",
                            "\"BookLogID\"",
                            "6",
                            "\"/Books\"",
                            "\"Sheets\"",
                            "\"SheetSkillID\"",
                            "0",
                            "\"/Sheets\"",
                            "\"History\"",
                            "\"HistoryValue\"",
                            "1.5E+01",
                            "\"/History\"",
                            "\"end\""};
    const QString path = f.home.file(QStringLiteral("skips.vlx"));
    write(path, fileOf(lines));
    const QList<int> logRows = LogsFixture::logRowCounts();

    ProgramClass *imported = ProgramTransfer::ImportTrainingProgram(f.window, path);

    QVERIFY(imported);
    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown().first().kind, QStringLiteral("information"));
    const QString told = f.prompter.shown().first().text;
    QVERIFY2(told.contains(QStringLiteral("4 record(s) of the file were skipped")),
             qPrintable(told));
    QVERIFY2(told.contains(QDir::toNativeSeparators(f.home.file(QStringLiteral("importlog.txt")))),
             qPrintable(told));
    const AthleteClass &al = *imported->Sports().Item(1)->Teams().Item(1)->Athletes().Item(1);
    QCOMPARE(al.FirstName, QStringLiteral("Al"));
    QVERIFY(!al.Position);
    QCOMPARE(al.Cards().Count(), 0);
    QCOMPARE(LogsFixture::logRowCounts(), logRows);
    const QByteArray log = readAll(f.home.file(QStringLiteral("importlog.txt")));
    QCOMPARE(log.count("Record aborted..."), 4);
    QVERIFY(log.endsWith("Import completed\r\n"));
}

// The grid text has quotes around a value and is not in the form the program reads. The page is
// still stored with its text exactly as it came, and the user is told how many such pages there
// are.
void tst_ProgramTransfer::aGridOfAnotherFormIsReportedAndTheRestImports()
{
    CommandFixture f;
    const QStringList lines =
        gridProgram({"\"WorkoutDescription\"", "\"Card\""}, "\"A1=\"x\"\r\nB1=2\"");
    const QString path = f.home.file(QStringLiteral("grids.vlx"));
    write(path, fileOf(lines));

    ProgramClass *imported = ProgramTransfer::ImportTrainingProgram(f.window, path);

    QVERIFY(imported);
    QCOMPARE(f.prompter.shown().size(), 1);
    QVERIFY(f.prompter.shown().first().text.contains(QStringLiteral("1 report page(s)")));
    QCOMPARE(OrganisationFile::rows(QStringLiteral("Pages"), QStringLiteral("PageGridContents = ?"),
                                    {QStringLiteral("A1=\"x\"\r\nB1=2")}),
             1);
}

// The transcript gives each item on a line of its own without its quotes, and #NULL# as Null. The
// extra item after the grid contents is listed too, so nothing that was read is passed over.
void tst_ProgramTransfer::theTranscriptHoldsEveryItemRead()
{
    CommandFixture f;
    const QStringList lines = gridProgram({}, "\"A1=x\"");
    const QString path = f.home.file(QStringLiteral("grids.vlx"));
    write(path, fileOf(lines));

    QVERIFY(ProgramTransfer::ImportTrainingProgram(f.window, path));

    const QByteArray log = readAll(f.home.file(QStringLiteral("importlog.txt")));
    QVERIFY2(log.startsWith(("Importing " + path + "\r\nVL 2.0\r\nPrograms\r\n").toUtf8()),
             log.constData());
    QVERIFY2(log.contains("\r\nPageGridContents\r\nA1=x\r\nNull\r\n/Pages\r\n"), log.constData());
    QVERIFY2(log.endsWith("\r\nend\r\nImport completed\r\n"), log.constData());
}

void tst_ProgramTransfer::theKnownFileImportsWithItsKnownTranscript()
{
    const FixedToday today(QDate(2026, 12, 15));
    TransferFixture f;
    const QString data = qEnvironmentVariable("VANTREL_TEST_DATA");
    const QByteArray known = readAll(data + QStringLiteral("/program_transfer.vlx"));
    QBuffer file;
    file.setData(known);
    QBuffer log;
    QVERIFY(file.open(QIODevice::ReadOnly) && log.open(QIODevice::WriteOnly));

    // Called directly with two buffers, without a window, a tree or a prompter. The result carries
    // the outcome and the new program's ID, and the transcript stays in memory.
    const ProgramImportResult result = ProgramImport::Import(f.db, file, log);

    QVERIFY2(result.outcome == ProgramImportResult::Outcome::Imported, qPrintable(result.message));
    const QList<ExportRecord> records = ReadExportFile(known).records;
    compareRenumbered(records, ReadExportFile(exportOf(result.programID)).records,
                      programName(result.programID));
    // A day item shows as this machine writes a short date: put back as the
    // file writes it.
    QByteArray transcript = log.data();
    // The line breaks on both sides are part of what is replaced, so a day is changed only where
    // it fills a whole line and not where the same characters occur inside a longer text.
    for (const ExportRecord &record : records)
        for (const ExportField &field : record.fields)
            if (field.value.kind == ExportValue::Kind::Date)
                transcript.replace(
                    QByteArray("\r\n" + field.value.logText().toUtf8() + "\r\n"),
                    QByteArray("\r\n#" +
                               field.value.dateTime.date().toString(Qt::ISODate).toUtf8() +
                               "#\r\n"));
    QCOMPARE(transcript, readAll(data + QStringLiteral("/program_transfer_importlog.txt")));
}

void tst_ProgramTransfer::aTranscriptOfManyBlocksIsSavedWhole()
{
    // "importlog.txt" is written a block at a time and each block sent on to
    // the disk: over several blocks it reads as the transcript gathered in
    // memory. (Qt's saved file already keeps every block as written.)
    TransferFixture f;
    QStringList columns;
    for (const FieldDef &field : f.db.tableDef(QStringLiteral("History")).fields)
        if (field.name != QLatin1String("HistoryID"))
            columns.append(field.name);
    QByteArray exported = exportOf(f.program->ID);
    // The shift binds tighter than the comparison, so the loop runs until the export reaches
    // 1,048,576 bytes. Each round doubles the History rows, which soon make up most of the file.
    while (exported.size() < 1 << 20) {
        f.db.execute(QStringLiteral("INSERT INTO History (%1) SELECT %1 FROM History")
                         .arg(columns.join(QLatin1Char(','))));
        exported = exportOf(f.program->ID);
    }
    const QString path = f.home.file(QStringLiteral("north.vlx"));
    write(path, exported);
    {
        // Taken back, so that the import below gives the same keys and name.
        Transaction undo(f.db);
        // This import writes the transcript to disk; the one below writes to a buffer. The file
        // outlives the rollback of the rows, and the second import does not overwrite it, so the
        // two can be compared afterwards.
        const ProgramImportResult saved = ProgramImport::ImportFile(f.db, path);
        QVERIFY2(saved.outcome == ProgramImportResult::Outcome::Imported,
                 qPrintable(saved.message));
    }
    QFile file(path);
    QBuffer log;
    QVERIFY(file.open(QIODevice::ReadOnly) && log.open(QIODevice::WriteOnly));

    const ProgramImportResult result = ProgramImport::Import(f.db, file, log);

    QVERIFY2(result.outcome == ProgramImportResult::Outcome::Imported, qPrintable(result.message));
    QVERIFY(log.data().size() > 2 << 20);
    const QByteArray transcript = readAll(ProgramImport::LogPath());
    // ImportFile puts the "Importing" line with the path in front, which Import with buffers does
    // not write, so it is added to the expected size. Comparing the sizes first gives two readable
    // numbers when a block is missing.
    QCOMPARE(transcript.size(), ("Importing " + path.toUtf8() + "\r\n").size() + log.data().size());
    QVERIFY(transcript == "Importing " + path.toUtf8() + "\r\n" + log.data());
}

void tst_ProgramTransfer::fieldsInAnyOrderImportAlike()
{
    // Records of one table that name their fields in other orders, changing
    // from record to record, give the rows the file's own order gives.
    TransferFixture f;
    const QList<ExportRecord> records = ReadExportFile(exportOf(f.program->ID)).records;
    // Fixed seeds give the same orders on every run, and the failure message names the seed. Each
    // round imports one more program into the same file, so the export below picks it out by its
    // new ID.
    for (const quint32 seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        QRandomGenerator random(seed);
        QByteArray shuffled = "\"VL 2.0\"\r\n";
        // The record is taken by value: the shuffle changes a copy, and records keeps the order
        // that the comparison below needs. About half of the records stay unshuffled, so the order
        // of fields changes between neighbours of one table.
        for (ExportRecord record : records) {
            if (random.bounded(2) == 1)
                std::shuffle(record.fields.begin(), record.fields.end(), random);
            shuffled += itemsOf(record);
        }
        shuffled += "\"end\"\r\n";
        QBuffer file(&shuffled);
        QBuffer log;
        QVERIFY(file.open(QIODevice::ReadOnly) && log.open(QIODevice::WriteOnly));

        const ProgramImportResult result = ProgramImport::Import(f.db, file, log);

        QVERIFY2(result.outcome == ProgramImportResult::Outcome::Imported,
                 qPrintable(result.message));
        compareRenumbered(records, ReadExportFile(exportOf(result.programID)).records,
                          programName(result.programID));
        // A failed comparison inside compareRenumbered ends only that helper. Without this check
        // the loop would go on to the next seed and the report would not say which order had
        // failed.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("the fields shuffled with seed %1").arg(seed)));
    }
}

// A device that hands out at most a few bytes a read, as a file read in
// blocks may end a block anywhere.
class TrickleDevice : public QIODevice
{
public:
    TrickleDevice(QByteArray bytes, qint64 step) : m_bytes(std::move(bytes)), m_step(step)
    {
        // Opened here, so that a reader can be given the device at once.
        open(QIODevice::ReadOnly);
    }

protected:
    qint64 readData(char *data, qint64 size) override
    {
        // Gives the least of what is asked for, the step and what is left. With 10 bytes and a
        // step of 7, the calls hand out 7 bytes, then 3, then 0 once the bytes are used up.
        const qint64 n = std::min({size, m_step, qint64(m_bytes.size()) - m_pos});
        std::memcpy(data, m_bytes.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_step;
    qint64 m_pos = 0;
};

void tst_ProgramTransfer::importReadsTheFileAsItGoes()
{
    TransferFixture f;
    const QByteArray exported = exportOf(f.program->ID);
    const ExportFileContents whole = ReadExportFile(exported);
    QVERIFY(whole.error.isEmpty());
    // At a step of 1 a piece can end inside any item, also between a carriage return and its line
    // feed. The larger steps move the breaks to other places in the items.
    for (const qint64 step : {1, 7, 4096}) {
        TrickleDevice device(exported, step);
        ExportReader reader(device);
        QList<ExportRecord> records;
        ExportRecord record;
        // next() returns false at the proper end and at a fault alike; finished() tells the two
        // apart, which is why it is checked before the records are compared.
        while (reader.next(record))
            records.append(record);
        QVERIFY2(reader.finished(), qPrintable(reader.error()));
        QCOMPARE(records.size(), whole.records.size());
        for (qsizetype i = 0; i < records.size(); ++i) {
            QCOMPARE(records.at(i).line, whole.records.at(i).line);
            QCOMPARE(records.at(i).fields.size(), whole.records.at(i).fields.size());
            for (qsizetype k = 0; k < records.at(i).fields.size(); ++k)
                QCOMPARE(records.at(i).fields.at(k).value.logText(),
                         whole.records.at(i).fields.at(k).value.logText());
        }
    }
    // A fault is found on the same line read in pieces.
    const QByteArray cut = exported.left(exported.size() / 2);
    TrickleDevice device(cut, 5);
    ExportReader reader(device);
    ExportRecord record;
    // Runs to the fault and ignores the records read before it; only the error text and the line
    // number in it matter here.
    while (reader.next(record)) {
    }
    QCOMPARE(reader.error(), ReadExportFile(cut).error);
}

void tst_ProgramTransfer::exportAndImportCountTheirWork()
{
    TransferFixture f;
    const int athletes =
        int(f.db.openRecordset(QStringLiteral("SELECT count(*) AS n FROM Athletes"))
                .value(QStringLiteral("n"))
                .toInt());
    // With a single athlete, a count that goes up by one each time could not be told from one that
    // is reported once. The whole table is counted, which fits because the fixture holds one
    // program.
    QVERIFY(athletes > 1);
    const QString path = f.home.file(QStringLiteral("north.vlx"));
    {
        // The export counts the program's athletes under its caption.
        FakeProgressSink progress;
        QVERIFY(ProgramTransfer::ExportTrainingProgram(*f.program, path));
        QCOMPARE(progress.captions, (QStringList{"Exporting North High...", ""}));
        QCOMPARE(progress.maximums, (QList<int>{0, athletes}));
        QList<int> each;
        for (int a = 1; a <= athletes; ++a)
            each.append(a);
        // The first values must be 1, 2, 3 and so on up to the number of athletes, one step for
        // each. Whatever follows them belongs to the writing of the file.
        QCOMPARE(progress.values.mid(0, athletes), each);
        // While the file goes to the disk, only the count given again, now
        // and then, so that the window keeps painting.
        for (const int value : progress.values.mid(athletes))
            QCOMPARE(value, 0);
        QCOMPARE(progress.ended, 2);
    }
    {
        // The import counts the kilobytes of the file, then the load shows.
        FakeProgressSink progress;
        Global().CurrentNodeKey = Programs::RootNodeKey;
        QVERIFY(ProgramTransfer::ImportTrainingProgram(f.window, path));
        QCOMPARE(progress.captions,
                 (QStringList{"Importing " + path + "...", "", "Loading " + path + "..."}));
        // Rounds up to whole kilobytes: 1 and 1024 bytes give 1, and 1025 bytes give 2. The first
        // count reported must already be this full number, so the fixture's file is taken in
        // before any count is given.
        const int kilobytes = int((QFileInfo(path).size() + 1023) / 1024);
        QCOMPARE(progress.maximums, (QList<int>{0, kilobytes, 0}));
        QVERIFY(!progress.values.isEmpty());
        QCOMPARE(progress.values.constFirst(), kilobytes);
        QCOMPARE(progress.ended, 3);
    }
}

void tst_ProgramTransfer::namesOfEveryAlphabetAndUnknownBirthDatesComeBackExactly()
{
    TransferFixture f;
    // Code page 1252 has the letters of the second name but not those of the other two, so one
    // file holds both kinds of text. The names go to the athletes with the lowest IDs, the order
    // in which athleteRows returns them.
    const QList<QVariantList> names{{"Łukasz", "Łęcki"}, {"Zoë", "Öztürk"}, {"Ἀλέξανδρος", "Ёлкин"}};
    const Recordset athletes =
        f.db.openRecordset(QStringLiteral("SELECT AthleteID FROM Athletes ORDER BY AthleteID"));
    QVERIFY(athletes.recordCount() >= names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        f.db.execute(QStringLiteral("UPDATE Athletes SET AthleteFirstName = ?, AthleteLastName = ?, "
                                    "AthleteDOB = NULL WHERE AthleteID = ?"),
                     {names.at(i).at(0), names.at(i).at(1), athletes.cell(i, 0)});
    const QString path = f.home.file(QStringLiteral("north.vlx"));

    QVERIFY(ProgramTransfer::ExportTrainingProgram(*f.program, path));

    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown().first().text, QStringLiteral("Export complete"));
    const QByteArray bytes = readAll(path);
    // Texts code page 1252 lacks take the file to UTF-8, behind its mark.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF\"VL 2.0\"\r\n"));
    QVERIFY(bytes.contains(
        QByteArray("\"AthleteLastName\"\r\n\"" + QStringLiteral("Łęcki").toUtf8() + "\"\r\n")));
    QVERIFY(bytes.contains("\"AthleteDOB\"\r\n#NULL#\r\n"));
    QVERIFY(!bytes.contains("1990-01-01"));
    // Clears the "Export complete" message, so that the check after the import sees only prompts
    // of the import.
    f.prompter.clear();
    Global().CurrentNodeKey = Programs::RootNodeKey;
    ProgramClass *imported = ProgramTransfer::ImportTrainingProgram(f.window, path);
    QVERIFY(imported);
    QVERIFY(f.prompter.shown().isEmpty());

    const QList<QVariantMap> before = athleteRows(f.program->ID);
    const QList<QVariantMap> after = athleteRows(imported->ID);
    QCOMPARE(after.size(), before.size());
    for (qsizetype r = 0; r < before.size(); ++r) {
        QCOMPARE(after.at(r).keys(), before.at(r).keys());
        for (const QString &column : before.at(r).keys()) {
            const QVariant &was = before.at(r)[column];
            const QVariant &is = after.at(r)[column];
            if (was.isNull() && is.typeId() == QMetaType::QString) {
                // A Null text arrives as an empty text.
                QCOMPARE(is.toString(), QString());
            } else if (was.isNull() && is.typeId() != QMetaType::QDate &&
                       is.typeId() != QMetaType::QDateTime) {
                // A Null number goes out as 0.
                QVERIFY2(is.toDouble() == 0, qPrintable(column));
            } else {
                // Null dates reach this line on purpose, as the branch above lets them by: they
                // must come back as Null, unlike texts and numbers, which may come back as an
                // empty text or 0.
                QVERIFY2(is.isNull() == was.isNull() && is == was, qPrintable(column));
            }
        }
    }
    for (qsizetype r = 0; r < names.size(); ++r) {
        QCOMPARE(after.at(r)[QStringLiteral("AthleteFirstName")], names.at(r).at(0));
        QCOMPARE(after.at(r)[QStringLiteral("AthleteLastName")], names.at(r).at(1));
        QVERIFY(after.at(r)[QStringLiteral("AthleteDOB")].isNull());
    }
    const ExportFileContents exported = ReadExportFile(bytes);
    const ExportFileContents again = ReadExportFile(exportOf(imported->ID));
    QVERIFY2(exported.error.isEmpty(), qPrintable(exported.error));
    QVERIFY2(again.error.isEmpty(), qPrintable(again.error));
    compareRenumbered(exported.records, again.records, imported->Description);
}

void tst_ProgramTransfer::aUtf8FileWithBytesThatAreNotUtf8IsRefused()
{
    const QByteArray bytes = "\xEF\xBB\xBF" +
                             fileOf({"\"VL 2.0\"", "\"Programs\"", "\"ProgramDescription\"",
                                     "\"North\"", "\"/Programs\"", "\"end\""})
                                 .replace("North", "N\xF6rth");
    const ExportFileContents contents = ReadExportFile(bytes);
    QCOMPARE(contents.error, QStringLiteral("Line 4: the text that begins here is not UTF-8 text."));
    QVERIFY(contents.records.isEmpty());
}

// Runs the tests on a QCoreApplication, so no display is needed. The .moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_ProgramTransfer)
#include "tst_programtransfer.moc"
