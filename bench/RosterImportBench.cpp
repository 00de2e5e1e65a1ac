/*
 * Turns the combine CSV into a sheet of rows with one column code per column, then times two ways
 * of writing it to the team: bare SQLite inserts as the floor, and AthleteImport::ImportRows. Both
 * write in a transaction that is never committed. The floor's transaction begins and ends inside
 * the timed call, while the import's is held open between calls, so that its results can be
 * counted before they are taken back.
 */
#include "RosterImportBench.h"

#include "common/GlobalState.h"
#include "engine/Database.h"
#include "exchange/AthleteImport.h"
#include "exchange/CsvReader.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/TeamClass.h"

#include <QCryptographicHash>
#include <QFile>

#include <sqlite3.h>

#include <cstdio>
#include <optional>
#include <stdexcept>

namespace {

// The combine results as a coach's sheet: the player's name split at its
// first blank into a first and a last name, the other columns as they are.
struct Sheet
{
    // The first row holds the headings; the data rows follow.
    QList<QStringList> rows;
    // One code per column, at the same index as the column's heading in the first row.
    QList<int> codes;
};

// Builds the sheet from the file, and throws std::runtime_error when the file cannot be opened or
// parsed, has no rows or has no "player" column.
Sheet coachSheet(const QString &csvPath)
{
    QFile file(csvPath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + csvPath.toStdString());
    const CsvReader::Contents contents = CsvReader::read(file.readAll());
    if (!contents.error.isEmpty() || contents.rows.isEmpty())
        throw std::runtime_error("cannot read " + csvPath.toStdString());
    const qsizetype player = contents.rows.first().indexOf(QStringLiteral("player"));
    if (player < 0)
        throw std::runtime_error("no player column in " + csvPath.toStdString());
    Sheet sheet;
    // Rows are copied because each is changed. The heading row is split too, so that every later
    // column moves right by one in all rows alike and the headings stay above their values.
    for (QStringList row : contents.rows) {
        const QString name = row.value(player);
        const qsizetype blank = name.indexOf(QLatin1Char(' '));
        // Only the first blank counts: "A B C" becomes "A" and "B C", and a name without a blank
        // leaves the last name empty.
        row[player] = blank < 0 ? name : name.left(blank);
        row.insert(player + 1, blank < 0 ? QString() : name.mid(blank + 1));
        sheet.rows.append(row);
    }
    sheet.rows[0][player] = QStringLiteral("First Name");
    sheet.rows[0][player + 1] = QStringLiteral("Last Name");
    // The columns a coach names from the field list; the first line names
    // the others.
    const QList<std::pair<QString, int>> chosen{
        {QStringLiteral("athlete_id"), AthleteImport::IDNumber},
        {QStringLiteral("Height (in)"), AthleteImport::Height},
        {QStringLiteral("Weight (lbs)"), AthleteImport::Weight}};
    for (const QString &heading : sheet.rows.first())
        sheet.codes.append(AthleteImport::RecogniseColumn(heading));
    // Runs after the loop above because it overwrites whatever code was recognised for these
    // columns. The three headings have to stand in the first row exactly as written here.
    for (const auto &[heading, code] : chosen)
        sheet.codes[sheet.rows.first().indexOf(heading)] = code;
    return sheet;
}

// The sheet's data rows written with one prepared INSERT each, every field
// an athlete row takes bound, in one transaction that is then taken back.
// Returns the rows written.
int plainInsert(Database &db, const Sheet &sheet, int teamID)
{
    // Finds the column that carries a code, or -1 when none does.
    const auto column = [&](int code) { return int(sheet.codes.indexOf(code)); };
    const int first = column(AthleteImport::FirstName);
    const int last = column(AthleteImport::LastName);
    const int id = column(AthleteImport::IDNumber);
    const int height = column(AthleteImport::Height);
    const int weight = column(AthleteImport::Weight);
    Transaction transaction(db);
    sqlite3_stmt *st = nullptr;
    // The six placeholders are, in order, first name, last name, ID number, weight, height and
    // team; the binds below count on that order. The remaining fields are constants in the
    // statement.
    sqlite3_prepare_v2(
        db.handle(),
        "INSERT INTO Athletes (AthleteFirstName, AthleteLastName, AthleteIDNumber, AthleteGrade, "
        "AthleteDOB, AthleteWeight, AthleteHeight, AthleteTeamID, AthletePositionID, "
        "AthleteParent, "
        "AthleteAddress1, AthleteAddress2, AthleteCity, AthleteState, AthleteZip, "
        "AthleteHomePhone, AthleteEmail, AthleteEmergencyContact, AthleteEmergencyPhone) VALUES "
        "(?, ?, ?, 0, NULL, ?, ?, ?, 0, '', '', '', '', '', '', '', '', '', '')",
        -1, &st, nullptr);
    int written = 0;
    // Starts at 1 to pass over the headings.
    for (qsizetype r = 1; r < sheet.rows.size(); ++r) {
        const QStringList &row = sheet.rows.at(r);
        const QByteArray texts[] = {row.value(first).toUtf8(), row.value(last).toUtf8(),
                                    row.value(id).toUtf8()};
        // SQLite numbers parameters from 1, hence t + 1. SQLITE_TRANSIENT has it copy the bytes,
        // so no binding depends on texts, which is gone after this pass.
        for (int t = 0; t < 3; ++t)
            sqlite3_bind_text(st, t + 1, texts[t].constData(), int(texts[t].size()),
                              SQLITE_TRANSIENT);
        // Text that is not a number, an empty field included, is written as 0.
        sqlite3_bind_double(st, 4, row.value(weight).toDouble());
        sqlite3_bind_double(st, 5, row.value(height).toDouble());
        sqlite3_bind_int(st, 6, teamID);
        if (sqlite3_step(st) == SQLITE_DONE)
            ++written;
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // Taken back when the transaction ends uncommitted.
    return written;
}

} // namespace

void MeasureRosterImport(
    TeamClass &team, const QString &csvPath,
    const std::function<double(const std::function<void()> &, const std::function<void()> &)> &time,
    const std::function<void(const char *, double, double, const QString &)> &print)
{
    Database &db = *Global().CurrentDatabase;
    const Sheet sheet = coachSheet(csvPath);
    const int dataRows = int(sheet.rows.size()) - 1;
    int written = 0;
    const double floor = time([&] { written = plainInsert(db, sheet, team.ID); }, {});
    print("floor: prepared INSERT of the combine sheet's rows", floor, floor,
          QStringLiteral("%1 rows").arg(written));

    const int athletes = team.Athletes().Count();
    // Optional, so that the transaction can be ended and begun again between runs, and ended after
    // the last one at a chosen point.
    std::optional<Transaction> takeBack;
    QStringList marks;
    AthleteImport::RunResult run;
    const double importing =
        time([&] { run = AthleteImport::ImportRows(team, sheet.rows, sheet.codes, marks); },
             [&] {
                 // The previous run's import is undone here, in the untimed preparation, so each
                 // run starts from the same roster. On the first run there is nothing to end.
                 takeBack.reset();
                 takeBack.emplace(db);
                 // One mark per row, fresh for each run, with the heading row marked as omitted.
                 marks = QStringList(sheet.rows.size());
                 marks[0] = AthleteImport::Omitted;
             });
    // Counted before the transaction is ended, since afterwards the athletes made by the last run
    // should be gone again.
    const int made = team.Athletes().Count() - athletes;
    takeBack.reset();
    // Condenses the marks of all rows to 16 hex digits, so two runs of the benchmark can be
    // compared at a glance. The separator keeps marks of neighbouring rows from running together.
    const QByteArray digest =
        QCryptographicHash::hash(marks.join(QLatin1Char('|')).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    // Milliseconds for the sheet become microseconds a row: 150 ms for 300 rows is 500 µs. qMax
    // keeps a sheet with headings alone from dividing by zero.
    print("import the combine sheet into the team (Import Athletes...)", importing, floor,
          QStringLiteral("%1 rows, %2 µs a row, target < 1 ms a row")
              .arg(dataRows)
              .arg(importing * 1000 / qMax(dataRows, 1), 0, 'f', 0));
    // The last field compares the team's count with the one from before the import, which tells
    // whether the model went back along with the file.
    std::printf("  results of the import: %d imported, %d failed, %d athletes made, marks %s; "
                "taken back: %s\n",
                run.imported, run.failed, made, digest.constData(),
                team.Athletes().Count() == athletes ? "yes" : "NO");
}
