#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ProgressSink;
class TeamClass;

// Creating a team's athletes from the rows of a comma-separated file. Each
// column carries a field code (what its cells hold); each row a mark: empty
// (to import), "Omitted", or after a run its result.
namespace AthleteImport {

enum FieldCode
{
    Ignore = 0,
    FirstName,
    LastName,
    IDNumber,
    Class,
    DOB,
    Weight,
    Height,
    Position,
    Guardian,
    Address1,
    Address2,
    City,
    State,
    Zip,
    HomePhone,
    Email,
    EmergencyContact,
    EmergencyPhone
};

inline const QString Omitted = QStringLiteral("Omitted");
// Every mark a row can carry: "Omitted" and the results of a run.
const QStringList &RowMarks();

// The entries of the field list, in order, and the code of each.
const QStringList &FieldListEntries();
int CodeOfEntry(int entry);
// The label a column of that code shows: "click to select..." for none.
QString LabelOf(int code);
// The code of a column whose first-line text (blanks around it and letter
// case aside) names a field, else 0.
int RecogniseColumn(const QString &heading);
// The grade code of a Class cell (letter case aside, else exact), 0 for any
// other text.
qint16 GradeOf(const QString &cell);

// The outcome of one row of a run.
struct RowResult
{
    enum class Status
    {
        Skipped, // marked: not tried
        Imported,
        Failed
    };
    Status status = Status::Skipped;
    QString mark;       // the row's mark afterwards
    int badColumn = -1; // the cell that failed it, -1 for none
};

struct RunResult
{
    QList<RowResult> rows;
    int imported = 0;
    int failed = 0;
    QString title; // of the closing message
    QString text;
    // An error other than a row's own ended the run: nothing of it was
    // stored, and the closing message names the error.
    bool stopped = false;
};

// Import Now: clears every mark but "Omitted", then tries each row not
// marked, left to right by its columns' codes; the rightmost column of a
// code wins. Names lose the blanks around them and runs of blanks inside, as
// the athlete dialog stores them. A row fails for an unreadable date of
// birth, weight or height (empty cells are not given), for a text longer
// than its column holds ("Name too long", "Text too long", the cell marked),
// for a missing first or last name, for a name the team already has, or when
// it cannot be stored ("Update error"). An athlete is stored as the athlete
// dialog stores a new one: with its contact fields and the assignments of
// the team's first athlete, all together or not at all. An empty Position
// cell gives no position; another position is found by name in the team's
// sport or added. The run is one transaction: any other error than a row's
// own (a full or failing disk, say) stops it with nothing stored, no row
// marked "OK", the row it stopped at marked "Update error" (none when the
// transaction could not begin) and the error in the closing message. Updates
// the marks. Shows its progress through the rows in the sink, when one is
// given.
RunResult ImportRows(TeamClass &team, const QList<QStringList> &rows, const QList<int> &codes,
                     QStringList &marks, ProgressSink *progress = nullptr);

// The closing message of a run by its counts: title and text.
std::pair<QString, QString> ClosingMessage(int failed, int imported);

} // namespace AthleteImport
