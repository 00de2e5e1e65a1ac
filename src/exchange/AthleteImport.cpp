/*
 * Turns rows of text cells into athletes of a team, with a field code saying what each column
 * holds. The small lookups turn headings and list entries into those codes. ImportRows then takes
 * the rows in order inside one transaction: readRow parses and checks the cells, a set of full
 * names finds duplicates, and store writes the athlete. A row that is bad or refused gets a mark
 * and the run goes on, while an error that store does not absorb ends the run and undoes it
 * through stop. The marks list is shared with the caller and carries omitted rows in and each
 * row's outcome out.
 */
#include "exchange/AthleteImport.h"

#include "commands/CommandSteps.h"
#include "common/GlobalState.h"
#include "common/LocaleNumber.h"
#include "common/NumberedError.h"
#include "common/ProgressSink.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/FieldSize.h"
#include "exchange/DateCellReader.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/AthleteEntry.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/PositionClass.h"
#include "model/organisation/Positions.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamAssignments.h"
#include "model/organisation/TeamClass.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

namespace AthleteImport {

namespace {

// Pairs a field code with the headings that stand for it. The headings must be in lower case
// without outer spaces, since RecogniseColumn brings the file's heading to that form before
// comparing.
struct Recognised
{
    int code;
    QStringList names;
};

const QList<Recognised> &recognisedNames()
{
    // The list is searched from the top and the first match wins, so a spelling entered under two
    // codes would go to the earlier one.
    static const QList<Recognised> names{
        {FirstName, {"firstname", "first name", "first"}},
        {LastName, {"lastname", "last name", "last"}},
        {IDNumber, {"id", "athlete id", "athleteid"}},
        {Class, {"class", "classification", "grade", "class/grade", "grade/class"}},
        {DOB, {"dob", "birthdate", "date of birth", "data of birth", "birthday"}},
        {Weight,
         {"weight", "wt", "wt.", "bodyweight", "body weight", "body wt", "body wt.", "bwt"}},
        {Height, {"height", "ht", "ht."}},
        {Position, {"position", "pos", "pos."}},
        {Guardian, {"parent", "guardian", "parent/guardian"}},
        {Address1, {"address", "addr", "address1", "address 1", "addr1", "addr 1"}},
        {Address2, {"address2", "address 2", "addr2", "addr 2"}},
        {City, {"city", "town"}},
        {State, {"state", "st", "st."}},
        {Zip, {"zip", "zip code", "zipcode"}},
        {HomePhone,
         {"homephone", "home phone", "phone", "home ph", "home ph.", "phone number", "ph number",
          "ph. number", "ph num", "ph. num", "phone num"}},
        {Email, {"email", "email address", "emailaddress", "email addr"}},
        {EmergencyContact, {"emergencycontact", "emergency contact"}},
        {EmergencyPhone, {"emergencyphone", "emergency phone"}},
    };
    return names;
}

// Used both as the first list entry and as the label of a column with no field, so the two match.
const QString ClickToSelect = QStringLiteral("click to select...");
// This text and the next are set by readRow and also listed by RowMarks; sharing the constants
// keeps the mark on a row equal to the one in the list.
const QString NameTooLong = QStringLiteral("Name too long");
const QString TextTooLong = QStringLiteral("Text too long");

// The characters each text field's column of the open file holds, by code.
QHash<int, int> textLimits(Database &db)
{
    // Class, DOB, Weight and Height are absent because they are stored as parsed values and not as
    // the cell's text. Position is added further down, as its length is set by another table.
    static const QList<std::pair<int, const char *>> columns{
        {FirstName, "AthleteFirstName"},
        {LastName, "AthleteLastName"},
        {IDNumber, "AthleteIDNumber"},
        {Guardian, "AthleteParent"},
        {Address1, "AthleteAddress1"},
        {Address2, "AthleteAddress2"},
        {City, "AthleteCity"},
        {State, "AthleteState"},
        {Zip, "AthleteZip"},
        {HomePhone, "AthleteHomePhone"},
        {Email, "AthleteEmail"},
        {EmergencyContact, "AthleteEmergencyContact"},
        {EmergencyPhone, "AthleteEmergencyPhone"}};
    const TableDef athletes = db.tableDef(QStringLiteral("Athletes"));
    QHash<int, int> limits;
    // A column the open file lacks gets no entry, and readRow checks no length for a code without
    // one.
    for (const auto &[code, column] : columns)
        if (const std::optional<FieldDef> field = athletes.field(QLatin1StringView(column)))
            limits.insert(code, FieldSize::characters(*field));
    // A position is stored as the sport's, by its name.
    if (const std::optional<FieldDef> field =
            db.tableDef(QStringLiteral("Positions")).field(QStringLiteral("PositionDescription")))
        limits.insert(Position, FieldSize::characters(*field));
    return limits;
}

// Whether the text has more characters than the limit, as the file counts
// them (a character outside the basic plane counts once).
bool longerThan(const QString &text, int limit)
{
    // size() counts UTF-16 units, which are never fewer than the characters, so the costly
    // conversion runs only when the units exceed the limit. With a limit of 5, three emoji of two
    // units each make 6 units but 3 characters, and so still fit.
    return text.size() > limit && text.toUcs4().size() > limit;
}

// A number as the user's settings write it, their group separator in any of
// its forms, or with a point.
std::optional<float> readNumber(const QString &text)
{
    // The user's own number format is tried first, and the C locale, with its decimal point, only
    // when that gives nothing. A text both could read therefore takes the user's meaning.
    std::optional<double> value = ReadLocaleNumber(text, QLocale());
    if (!value)
        value = ReadLocaleNumber(text, QLocale::c());
    // The range must be checked before the cast, because converting a double beyond the range of
    // float is undefined. 1e39, for instance, is a good double but above FLT_MAX (about 3.4e38),
    // so it is refused.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > FLT_MAX)
        return std::nullopt;
    return float(*value);
}

// What the cells of one row give.
struct RowValues
{
    AthleteDetails details;
    AthleteContact contact;
    // Empty as long as the row can be stored; ImportRows decides by this alone whether to go on to
    // the name check and store.
    QString reason;
    // Stays -1 when no column can be blamed, as when a name is missing because no column carries
    // it.
    int badColumn = -1;
    int firstNameColumn = -1;
    int lastNameColumn = -1;

    // A later failure replaces an earlier one, so a row with several bad cells reports the
    // rightmost. A bad DOB in column 2 and an overlong city in column 5 give "Text too long" and
    // column 5.
    void fail(const QString &why, int column)
    {
        reason = why;
        badColumn = column;
    }
};

RowValues readRow(SportClass &sport, const QStringList &cells, const QList<int> &codes,
                  const QHash<int, int> &limits, const DateCellReader &dates)
{
    // Reading a row can also write: an unknown position is added to the sport on the way. That is
    // why ImportRows calls this with its transaction already open.
    RowValues row;
    // A contact field no column carries is stored empty.
    const QString none = QLatin1String("");
    row.contact = {none, none, none, none, none, none, none, none, none, none};
    // Where two columns carry the same code, the later one overwrites the value of the earlier.
    for (int column = 0; column < codes.size(); ++column) {
        // A row may have fewer cells than there are columns; the missing ones read as blank
        // instead of running past the end of the list.
        const QString cell = column < cells.size() ? cells.at(column) : QString();
        AthleteDetails &d = row.details;
        AthleteContact &c = row.contact;
        switch (codes.at(column)) {
        case FirstName:
            d.FirstName = AthleteEntry::nameOf(cell);
            row.firstNameColumn = column;
            break;
        case LastName:
            d.LastName = AthleteEntry::nameOf(cell);
            row.lastNameColumn = column;
            break;
        case IDNumber:
            d.IDNumber = cell;
            break;
        case Class:
            // A class that is not recognised becomes 0 and does not fail the row.
            d.Grade = GradeOf(cell);
            break;
        case DOB:
            // A blank date is allowed and leaves the birth date null; only text that cannot be
            // read as a date fails the row.
            if (cell.trimmed().isEmpty())
                d.DOB = QDate();
            else if (const std::optional<QDate> date = dates.read(cell.trimmed()))
                d.DOB = *date;
            else
                row.fail(QStringLiteral("Invalid DOB"), column);
            break;
        case Weight:
        case Height: {
            // A blank weight or height is stored as 0 and is no failure.
            float value = 0;
            if (!cell.trimmed().isEmpty()) {
                const std::optional<float> number = readNumber(cell.trimmed());
                if (!number) {
                    row.fail(codes.at(column) == Weight ? QStringLiteral("Invalid wt.")
                                                        : QStringLiteral("Invalid ht."),
                             column);
                    // Leaves the switch and not the loop, so the remaining columns are still read
                    // and may replace this reason.
                    break;
                }
                value = *number;
            }
            (codes.at(column) == Weight ? d.Weight : d.Height) = value;
            break;
        }
        case Position:
            // A name too long for the file is marked below, and not added.
            if (cell.trimmed().isEmpty() ||
                (limits.contains(Position) && longerThan(cell, limits.value(Position)))) {
                // A blank cell also ends here: the athlete then has no position, and no nameless
                // one is added to the sport.
                d.Position = nullptr;
            } else {
                d.Position = sport.Positions().Find(cell);
                if (!d.Position)
                    d.Position = &sport.Positions().Add(cell, 0);
            }
            break;
        case Guardian:
            c.Guardian = cell;
            break;
        case Address1:
            c.Address1 = cell;
            break;
        case Address2:
            c.Address2 = cell;
            break;
        case City:
            c.City = cell;
            break;
        case State:
            c.State = cell;
            break;
        case Zip:
            c.Zip = cell;
            break;
        case HomePhone:
            c.HomePhone = cell;
            break;
        case Email:
            c.Email = cell;
            break;
        case EmergencyContact:
            c.EmergencyContact = cell;
            break;
        case EmergencyPhone:
            c.EmergencyPhone = cell;
            break;
        default:
            break;
        }
        const int code = codes.at(column);
        const auto limit = limits.constFind(code);
        if (limit != limits.cend()) {
            // Names are measured as nameOf returned them, since that is the text to be stored; the
            // other fields are stored as the cell stands and are measured so.
            const QString &stored = code == FirstName  ? row.details.FirstName
                                    : code == LastName ? row.details.LastName
                                                       : cell;
            if (longerThan(stored, *limit))
                row.fail(code == FirstName || code == LastName ? NameTooLong : TextTooLong, column);
        }
    }
    // Checked after all the columns, as the name columns can stand anywhere, and only when nothing
    // else failed, so that a more specific reason is kept. With both names missing, the first name
    // is the one reported.
    if (row.reason.isEmpty() && row.details.FirstName.isEmpty())
        row.fail(QStringLiteral("No first name"), row.firstNameColumn);
    else if (row.reason.isEmpty() && row.details.LastName.isEmpty())
        row.fail(QStringLiteral("No last name"), row.lastNameColumn);
    return row;
}

// Stores the athlete with its contact fields and the team's assignments, all
// or nothing. False when a constraint or a field's size refused the row; any
// other error is raised, as is a refusal that ended the run's transaction:
// after those SQLite may have rolled back every row stored before.
bool store(Database &db, TeamClass &team, const RowValues &row, const TeamAssignments &assignments)
{
    try {
        AthleteEntry::addToTeam(team, row.details, row.contact, assignments);
        return true;
    } catch (const NumberedError &error) {
        if (!DbErrors::isRefusal(error.number()) || !db.inTransaction())
            throw;
        // The caller marks this row and goes on with the next; the rows stored before it stay in
        // the open transaction.
        return false;
    }
}

// A run ended by an error: its transaction was rolled back, so no row of it
// stays imported. The row it stopped at is marked as not stored, the rows
// after it stay untried. A run whose transaction could not begin (`at` -1)
// tried no row and marks none.
void stop(RunResult &result, QStringList &marks, qsizetype at, const NumberedError &error)
{
    // Rows that failed before the stop keep their status and mark, since their reasons still hold.
    // Only the imported ones go back to untried.
    for (qsizetype i = 0; i < result.rows.size(); ++i) {
        RowResult &row = result.rows[i];
        if (row.status == RowResult::Status::Imported) {
            row = RowResult();
            marks[i].clear();
        }
    }
    // Results are appended one per row, so their count is the index of the first row without one.
    // If row 2 of 5 raises the error, rows 0 and 1 have results, row 2 is marked here as failed,
    // and rows 3 and 4 are added untried, keeping an omitted mark if they have one.
    for (qsizetype i = result.rows.size(); i < marks.size(); ++i) {
        RowResult row;
        row.mark = marks.at(i);
        if (i == at) {
            row.status = RowResult::Status::Failed;
            row.mark = marks[i] = QStringLiteral("Update error");
        }
        result.rows.append(row);
    }
    // Both counts are set anew, because those kept during the run include rows since undone and
    // leave out the row that raised the error.
    result.imported = 0;
    result.failed =
        int(std::count_if(result.rows.cbegin(), result.rows.cend(), [](const RowResult &row) {
            return row.status == RowResult::Status::Failed;
        }));
    result.stopped = true;
    result.title = QStringLiteral("Import Failed");
    result.text = (at < 0 ? QStringLiteral("No athletes were imported: the import could not "
                                           "begin.\r\n\r\n")
                          : QStringLiteral("No athletes were imported: the import stopped at an "
                                           "error.\r\n\r\n")) +
                  CommandSteps::errorText(error);
}

} // namespace

const QStringList &FieldListEntries()
{
    // The order is fixed by the field codes: the first two entries are no fields, and from there
    // an entry's index is its code plus 1. CodeOfEntry and LabelOf rely on this, so a new field
    // must take the same place here as among the codes.
    static const QStringList entries{ClickToSelect,
                                     QStringLiteral("ignore this column"),
                                     QStringLiteral("FirstName"),
                                     QStringLiteral("LastName"),
                                     QStringLiteral("ID"),
                                     QStringLiteral("Class"),
                                     QStringLiteral("DOB"),
                                     QStringLiteral("Weight"),
                                     QStringLiteral("Height"),
                                     QStringLiteral("Position"),
                                     QStringLiteral("Parent/Guardian"),
                                     QStringLiteral("Address1"),
                                     QStringLiteral("Address2"),
                                     QStringLiteral("City"),
                                     QStringLiteral("State"),
                                     QStringLiteral("Zip"),
                                     QStringLiteral("HomePhone"),
                                     QStringLiteral("Email"),
                                     QStringLiteral("EmergencyContact"),
                                     QStringLiteral("EmergencyPhone")};
    return entries;
}

const QStringList &RowMarks()
{
    // Holds the marks that ImportRows, readRow and stop can give a row; a new reason added there
    // belongs here too.
    static const QStringList marks{Omitted,
                                   QStringLiteral("OK"),
                                   QStringLiteral("Invalid DOB"),
                                   QStringLiteral("Invalid wt."),
                                   QStringLiteral("Invalid ht."),
                                   QStringLiteral("No first name"),
                                   QStringLiteral("No last name"),
                                   QStringLiteral("Already exists"),
                                   NameTooLong,
                                   TextTooLong,
                                   QStringLiteral("Update error")};
    return marks;
}

int CodeOfEntry(int entry)
{
    // Entries 0 and 1, and a negative index, give 0 for no field. The first real field, entry 2,
    // gives 1, and the last, entry 19, gives 18.
    return entry <= 1 ? 0 : entry - 1;
}

QString LabelOf(int code)
{
    // The check keeps the index below within the list and depends on EmergencyPhone being the
    // highest code. An ignored column also has code 0, so it is labelled like one not yet chosen.
    if (code <= 0 || code > EmergencyPhone)
        return ClickToSelect;
    return FieldListEntries().at(code + 1);
}

int RecogniseColumn(const QString &heading)
{
    // The whole heading must match, not a part of it: " Body Wt. " becomes "body wt." and gives
    // Weight, while "athlete's weight" gives 0.
    const QString name = heading.trimmed().toLower();
    for (const Recognised &r : recognisedNames())
        if (r.names.contains(name))
            return r.code;
    return 0;
}

qint16 GradeOf(const QString &cell)
{
    // School years keep their number, and the words for other standings take the values from 13
    // up. "10TH" gives 10 and "Sr" gives 18, as the cell is put in lower case first.
    static const QList<std::pair<qint16, QStringList>> grades{
        {6, {"6", "6th"}},
        {7, {"7", "7th"}},
        {8, {"8", "8th"}},
        {9, {"9", "9th"}},
        {10, {"10", "10th"}},
        {11, {"11", "11th"}},
        {12, {"12", "12th"}},
        {13, {"graduated", "graduate", "grad"}},
        {14, {"red shirt", "red shirted", "redshirt", "rs", "redshirted"}},
        {15, {"freshman", "fresh", "fr"}},
        {16, {"sophomore", "soph", "so"}},
        {17, {"junior", "jun", "jr"}},
        {18, {"senior", "sen", "sr"}}};
    const QString text = cell.toLower();
    for (const auto &[grade, texts] : grades)
        if (texts.contains(text))
            return grade;
    return 0;
}

std::pair<QString, QString> ClosingMessage(int failed, int imported)
{
    const QString highlighted =
        QStringLiteral("\r\n\r\nThe rows that did not import are highlighted in red.\r\n\r\nThe "
                       "reason for an import failure is listed on the left.  If the problem was "
                       "with a particular column value then that value will be marked in yellow.");
    // Tested before the failed count, so a run that imported nothing counts as failed even when no
    // row failed, as when every row was omitted.
    if (imported == 0)
        return {QStringLiteral("Import Failed"),
                QStringLiteral("No athletes were imported.") + highlighted};
    if (failed == 0)
        return {QStringLiteral("Import Successful"),
                QStringLiteral("All athletes were imported successfully.")};
    return {QStringLiteral("Import Errors"),
            QString::number(failed) + QStringLiteral(" athletes were not imported.") + highlighted};
}

RunResult ImportRows(TeamClass &team, const QList<QStringList> &rows, const QList<int> &codes,
                     QStringList &marks, ProgressSink *progress)
{
    // The caller must have a database open and the team must have a sport, since both are
    // dereferenced without a check.
    RunResult result;
    Database &db = *Global().CurrentDatabase;
    // Gives every row a mark, so that marks can be indexed by row throughout the loop.
    while (marks.size() < rows.size())
        marks.append(QString());
    // Clears the outcome of an earlier run so that its rows are tried again; only the rows marked
    // as omitted stay out.
    for (QString &mark : marks)
        if (mark != Omitted)
            mark.clear();
    // The team's full names, as Athletes.Find compares them, looked up once
    // per row instead of searching every athlete.
    QSet<QString> names;
    names.reserve(team.Athletes().Count() + rows.size());
    for (const AthleteClass &athlete : team.Athletes())
        names.insert(athlete.FullName());
    const QHash<int, int> limits = textLimits(db);
    // One reading of dates for the whole file: the user's settings'.
    const DateCellReader dates{QLocale()};
    // Read before the first row: an athlete imported into an empty team
    // becomes its first and holds nothing to give on.
    const TeamAssignments assignments(team);
    std::optional<ProgressScope> shown;
    if (progress)
        shown.emplace(*progress, QStringLiteral("Importing athletes"), int(rows.size()));
    // A hundred steps at most: each repaints the progress dialog.
    const qsizetype step = qMax<qsizetype>(1, (rows.size() + 99) / 100);
    // Declared outside the try block so that the catch can tell stop where the run ended: -1
    // before the first row, the row's index during the loop, and the number of rows if the commit
    // fails.
    qsizetype i = -1; // until the run's transaction has begun
    try {
        Transaction transaction(db);
        for (i = 0; i < rows.size(); ++i) {
            // The step is a hundredth of the rows, rounded up: 250 rows give (250 + 99) / 100 = 3,
            // so the value is set at rows 0, 3, 6 and so on, 84 times.
            if (shown && i % step == 0)
                shown->setValue(int(i));
            RowResult row;
            row.mark = marks.at(i);
            // After the clearing above, only an omitted row still has a mark. It gets a result, to
            // keep results and rows in step, but counts as neither imported nor failed.
            if (!marks.at(i).isEmpty()) {
                result.rows.append(row);
                continue;
            }
            const RowValues values = readRow(*team.Sport, rows.at(i), codes, limits, dates);
            // Failed is assumed from here on, and only a completed store changes it, so each
            // branch below needs to set no more than its mark.
            row.status = RowResult::Status::Failed;
            row.mark = values.reason;
            row.badColumn = values.badColumn;
            if (values.reason.isEmpty()) {
                // Must have the same form as FullName(), which filled the set, or existing
                // athletes would not be found.
                const QString fullName =
                    values.details.FirstName + QLatin1Char(' ') + values.details.LastName;
                if (names.contains(fullName)) {
                    row.mark = QStringLiteral("Already exists");
                } else if (!store(db, team, values, assignments)) {
                    row.mark = QStringLiteral("Update error");
                } else {
                    // Added only after a successful store. A second "Ann Lee" further down the
                    // file is then marked "Already exists", but not when the first one was
                    // refused.
                    names.insert(fullName);
                    row.status = RowResult::Status::Imported;
                    row.mark = QStringLiteral("OK");
                }
            }
            if (row.status == RowResult::Status::Imported)
                ++result.imported;
            else
                ++result.failed;
            // Written as each row ends, together with its result; stop relies on the two being in
            // step.
            marks[i] = row.mark;
            result.rows.append(row);
        }
        // Inside the try block, so that a failing commit is also reported through stop and not as
        // a success.
        transaction.commit();
    } catch (const NumberedError &error) {
        // Left only once the transaction has rolled back, rows and model.
        stop(result, marks, i, error);
        return result;
    }
    if (shown)
        shown->setValue(int(rows.size()));
    // Omitted rows are in neither count: of 10 rows with 2 omitted and 8 imported, the message is
    // that all athletes were imported.
    std::tie(result.title, result.text) = ClosingMessage(result.failed, result.imported);
    return result;
}

} // namespace AthleteImport
