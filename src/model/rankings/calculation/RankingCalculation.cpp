// The ranking calculation of a ranking template for one team: every athlete's
// score from the template's rows, the places within the team and within each
// position, and the store into the athletes' readings. Each step is written
// to the trace log.
#include "model/rankings/ComponentClass.h"

#include "common/ArraySorts.h"
#include "common/ErrorLog.h"
#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/ProgressSink.h"
#include "common/Prompter.h"
#include "common/Rounding.h"
#include "common/TraceLog.h"
#include "common/Variant.h"
#include "common/VariantArray.h"
#include "engine/Database.h"
#include "engine/ReadTransaction.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/SheetClass.h"
#include "model/logs/Sheets.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/BarLoading.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/PositionClass.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/Measures.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Readings.h"
#include "model/rankings/calculation/PlaceWalk.h"
#include "model/rankings/calculation/RowValue.h"
#include "model/rankings/formula/Formula.h"

#include <array>
#include <cmath>
#include <optional>

namespace {

// Columns of the work table, one row per athlete who holds a reading.
enum Columns
{
    // The athlete's number in the team's collection, counted from 1. It travels with the row
    // through the sorts, and storeRow uses it to find the athlete again.
    AthleteNumber = 1,
    AthleteNumberShown = 2,
    Score = 3,
    PositionKey = 4,
    TeamPlace = 5,
    PositionPlace = 6
};

QString traceText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Float:
    case QMetaType::Double:
        // Seven significant digits: 12.345678 is traced as 12.34568.
        return QString::number(value.toDouble(), 'g', 7);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

QString traceText(float value)
{
    // Wrapped explicitly, so that the QVariant overload is called and not this one again.
    return traceText(QVariant(value));
}

// The value a score text or number stands for; false for a text that is no
// number.
std::optional<float> numberOf(const QVariant &value)
{
    // An empty or null result counts as 0 and not as a failure.
    if (Variant::isEmpty(value) || Variant::isNull(value))
        return 0.0f;
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        // QString::toFloat reads the C locale whatever the system uses, so "2.5" is a number and
        // "2,5" is not.
        const float number = value.toString().trimmed().toFloat(&ok);
        return ok ? std::optional<float>(number) : std::nullopt;
    }
    return value.toFloat();
}

// Switched on while the store step searches one measure's readings, so the
// readings write their own trace lines.
class ReadingTrace
{
public:
    ReadingTrace() { Global().ReadingTraceOn = true; }
    // Sets the flag to false whatever it was before, so these scopes must not be nested. As a
    // destructor it also runs when an exception ends the search.
    ~ReadingTrace() { Global().ReadingTraceOn = false; }
    ReadingTrace(const ReadingTrace &) = delete;
    ReadingTrace &operator=(const ReadingTrace &) = delete;
};

// Holds the state of one calculation for one template and one team. The steps depend on their
// order in run: scoreAthletes fills m_table, placeTeam and placePositions each sort it and fill in
// their own place column, and store writes the rows to the readings. An object is good for a
// single run, since m_dataFound and the error fields are not reset.
class RankingCalculation
{
public:
    RankingCalculation(const ComponentClass &component, TeamClass &team, ProgressSink *progress)
        : m_component(component), m_team(team), m_progress(progress)
    {}

    // True when the results were stored and no error was reported.
    bool run();

private:
    void scoreAthletes();
    // Row i (1 to 10) as scored: the legacy mode scores its single source as row 1.
    ComponentRow rowAt(int i) const;
    // Each row's values for the whole team, read before the athletes are scored.
    void readTeamRowValues();
    // The row values of one athlete; the reading of the template found on the
    // way, or none.
    ReadingClass *rowValues(const AthleteClass &athlete, std::array<float, 10> &values,
                            bool &rowFound);
    QVariant score(const AthleteClass &athlete, const std::array<float, 10> &values);
    float rowValue(const ComponentRow &row, int rowNumber, const SheetClass &sheet);
    QVariant rounded(const QVariant &raw) const;
    float missingScore() const;
    void placeTeam();
    void placePositions();
    void store();
    void storeRow(int r);

    const ComponentClass &m_component;
    TeamClass &m_team;
    ProgressSink *m_progress;
    // The initializers from here on read m_component, so it must stay declared above them.
    QString m_name = m_component.Description;
    QString m_groupName = m_component.Ranking ? m_component.Ranking->Description : QString();
    int m_groupID = m_component.Ranking ? m_component.Ranking->ID : 0;
    VariantArray m_table;
    // By row, the values read for the whole team, by sheet ID; a sheet not
    // found there is computed alone.
    std::array<QHash<int, RowValue>, ComponentClass::RowLimit> m_teamValues;
    // Set once an active row has found a sheet for an athlete who holds the reading. While it is
    // false, run places and stores nothing, and the results already in the readings stay as they
    // are.
    bool m_dataFound = false;
    // Feeds the trace line of rowValue and nothing else; the sorts take their order from the
    // template's ResultSort.
    qint16 m_direction = 0;
    // The first row value that failed, reported once at the end.
    std::optional<NumberedError> m_rowError;
    QString m_rowErrorProcedure;
    // The first formula whose outcome could not be cut to decimal places.
    std::optional<QString> m_equationError;
};

// Gives true for a team without athletes and for one where no sheet was found, although nothing is
// stored then. A failed row value does not stop the run: the results are stored, the error is
// reported afterwards and the answer is false, which makes RecalculatePendingRankings keep the
// template's flag set. An equation error is shown to the user but does not change the answer.
bool RankingCalculation::run()
{
    const TraceLogBatch traceBatch;
    WriteTraceLog(QStringLiteral("Begin CalculateRanking(") + m_team.Description +
                  QStringLiteral(") for ") + m_name);
    const int athleteCount = m_team.Athletes().Count();
    if (athleteCount == 0)
        return true;

    try {
        // Ends before an error is shown, so the file is not held meanwhile.
        const ReadTransaction reading(Global().CurrentDatabase.get());
        WriteTraceLog(QStringLiteral("  Beginning redim..."));
        WriteTraceLog(QStringLiteral("  ...redim done"));
        // Lives inside the try block, so the progress display has ended before a message below is
        // shown. It stays empty when the caller passed no progress sink.
        std::optional<ProgressScope> progress;
        if (m_progress)
            progress.emplace(*m_progress,
                             QStringLiteral("Recalculating rankings for ") + m_team.Description +
                                 QStringLiteral(" ") +
                                 (m_team.Sport ? m_team.Sport->Description : QString()) +
                                 QStringLiteral("...") + m_name,
                             athleteCount);
        scoreAthletes();
        WriteTraceLog(QStringLiteral("  Beginning ranking process..."));
        if (m_dataFound) {
            // Both place steps sort the same table, and the second relies on each row being moved
            // whole, so that the team place stays with its athlete.
            placeTeam();
            placePositions();
            store();
        }
        WriteTraceLog(QStringLiteral("  ...ranking process complete"));
        WriteTraceLog(QStringLiteral("Exiting CalculateRanking"));
    } catch (const std::exception &error) {
        ReportError(QStringLiteral("CalculateRanking(Component=") + m_name + QStringLiteral(")"), 0,
                    error);
        return false;
    }
    if (m_equationError)
        Global().prompter().information(QStringLiteral("Equation Error"),
                                        QStringLiteral("Error in equation:\r\n\r\n") +
                                            *m_equationError);
    if (m_rowError)
        ReportError(m_rowErrorProcedure, 0, *m_rowError);
    return !m_rowError;
}

// Collects the scores in a list first, because the number of table rows is known only after the
// whole team has been looked at. Athletes without a reading of the template drop out, so table row
// r need not be athlete r: in a team of three where the second has no reading, the table holds
// athletes 1 and 3.
void RankingCalculation::scoreAthletes()
{
    WriteTraceLog(QStringLiteral("  Beginning score calculations..."));
    WriteTraceLog(QStringLiteral("    Beginning athlete loop..."));
    readTeamRowValues();
    struct Scored
    {
        int number;
        QVariant score;
        int positionKey;
    };
    QList<Scored> scored;
    int k = 0;
    for (const AthleteClass &athlete : m_team.Athletes()) {
        WriteTraceLog(QStringLiteral("      Athlete ") + athlete.FullName());
        // Counts before anything is skipped, so the number stays equal to the athlete's index in
        // the collection and the progress reaches the full team count.
        ++k;
        if (m_progress)
            m_progress->setValue(k);
        const bool rowsMode = m_component.Mode == ComponentClass::RowsMode;
        // In any other mode no athlete is scored, m_dataFound stays false and nothing is stored.
        if (!rowsMode && m_component.Mode != ComponentClass::SingleSourceMode)
            continue;
        std::array<float, 10> values{};
        bool rowFound = false;
        if (rowsMode)
            WriteTraceLog(QStringLiteral("        Beginning component row loop..."));
        ReadingClass *reading = rowValues(athlete, values, rowFound);
        if (rowsMode)
            WriteTraceLog(QStringLiteral("        ...component row loop complete"));
        // Athletes without a reading of the template have nowhere to keep a
        // result, so they take no place either.
        if (!reading)
            continue;
        const QVariant result = rowFound ? score(athlete, values) : QVariant(0.0f);
        // Athletes without a position share key 0, so placePositions ranks them among themselves
        // as one group.
        scored.append({k, result, athlete.Position ? athlete.Position->ID : 0});
    }
    WriteTraceLog(QStringLiteral("    ...athlete loop completed"));
    WriteTraceLog(QStringLiteral("  ...Score calculations complete"));
    m_direction = m_component.ResultSort;

    // Holds at least one row whenever m_dataFound is set, because rowValues looks for a sheet only
    // after it has found a reading, and an athlete with a reading is scored.
    m_table = VariantArray(int(scored.size()), 6);
    for (int r = 1; r <= scored.size(); ++r) {
        const Scored &entry = scored[r - 1];
        m_table.at(r, AthleteNumber) = entry.number;
        m_table.at(r, AthleteNumberShown) = entry.number;
        m_table.at(r, Score) = entry.score;
        m_table.at(r, PositionKey) = entry.positionKey;
    }
}

ComponentRow RankingCalculation::rowAt(int i) const
{
    if (m_component.Mode == ComponentClass::RowsMode)
        return m_component.Row(i);
    ComponentRow single;
    // Set by hand, as the loops over the rows skip one that is not active. RankIt and Reverse are
    // not set and keep their defaults.
    single.RowActive = true;
    single.Source = m_component.Source;
    single.SourceParentID = m_component.SourceParentID;
    single.SourceChildID = m_component.SourceChildID;
    single.SourceType = m_component.SourceType;
    single.TimeFrame = m_component.TimeFrame;
    single.TheDate = m_component.TheDate;
    single.BeginDate = m_component.BeginDate;
    single.EndDate = m_component.EndDate;
    single.PreviousType = m_component.PreviousType;
    single.PreviousValue = m_component.PreviousValue;
    return single;
}

// Has each log template row's values worked out for the team's sheets in one call and keeps them
// by sheet ID, where rowValue looks them up. This is a shortcut and not a condition: a sheet
// missing from the result is still computed on its own later.
void RankingCalculation::readTeamRowValues()
{
    const bool rowsMode = m_component.Mode == ComponentClass::RowsMode;
    if (!rowsMode && m_component.Mode != ComponentClass::SingleSourceMode)
        return;
    const int rowTotal = rowsMode ? ComponentClass::RowLimit : 1;
    for (int i = 1; i <= rowTotal; ++i) {
        const ComponentRow row = rowAt(i);
        if (!row.RowActive || row.Source != ComponentClass::LogTemplateSource)
            continue;
        QList<const SheetClass *> sheets;
        // Takes in athletes without a reading as well; they are left out later, in scoreAthletes.
        for (const AthleteClass &athlete : m_team.Athletes())
            if (const SheetClass *sheet = RowSheet(athlete, row))
                sheets.append(sheet);
        try {
            // Row i is kept in slot i - 1. The slot is filled only when the call returns, so after
            // an exception it stays empty and the lookups in rowValue miss.
            m_teamValues[std::size_t(i - 1)] = CalculateTeamRowValues(m_component, row, sheets);
        } catch (const std::exception &) {
            // Each athlete's value is then read alone, which reports the error.
        }
    }
}

// Puts the value of row i into values[i - 1] and returns the reading that shows the athlete holds
// this template. An inactive row gives 0, and so does an active row whose source is not a log
// template. An active log template row gives its computed value or RowValue::Missing. The reading
// is looked for inside the log template rows, so it is found only when the template has at least
// one such active row.
ReadingClass *RankingCalculation::rowValues(const AthleteClass &athlete,
                                            std::array<float, 10> &values, bool &rowFound)
{
    const bool rowsMode = m_component.Mode == ComponentClass::RowsMode;
    ReadingClass *found = nullptr;
    const int rowTotal = rowsMode ? ComponentClass::RowLimit : 1;
    for (int i = 1; i <= rowTotal; ++i) {
        const ComponentRow row = rowAt(i);
        values[std::size_t(i - 1)] = 0;
        if (!row.RowActive)
            continue;
        rowFound = true;
        if (row.Source != ComponentClass::LogTemplateSource)
            continue;
        WriteTraceLog(QStringLiteral("          Looking for measure ") + m_groupName);
        bool measureFound = false;
        SheetClass *sheet = nullptr;
        for (const MeasureClass &measure : athlete.Measures()) {
            // Compared by ID and not by name, so another group of the same name does not match.
            if (!measure.Ranking || measure.Ranking->ID != m_groupID)
                continue;
            measureFound = true;
            WriteTraceLog(QStringLiteral("            Looking for reading ") + m_name);
            for (ReadingClass &reading : measure.Readings()) {
                if (!reading.Component || reading.Component->ID != m_component.ID)
                    continue;
                // The first match stays, both across the rows and when the athlete holds the
                // template more than once.
                if (!found)
                    found = &reading;
                // Asked for only beside a matching reading, so an athlete who does not hold the
                // template gets no sheet here even if there are logs for it.
                if (!sheet)
                    sheet = RowSheet(athlete, row);
            }
        }
        // A row without a sheet, or whose value failed, has no value.
        float value = RowValue::Missing;
        if (sheet) {
            m_dataFound = true;
            value = rowValue(row, i, *sheet);
        } else {
            WriteTraceLog(QStringLiteral("            reading ") + m_name +
                          QStringLiteral(" not found"));
        }
        if (!measureFound)
            WriteTraceLog(QStringLiteral("          measure ") + m_groupName +
                          QStringLiteral(" not found"));
        values[std::size_t(i - 1)] = value;
    }
    return found;
}

// Uses the value read for the whole team when there is one and computes the sheet alone otherwise.
// A std::exception does not leave this method: the first one is kept for run to report, later ones
// are dropped, and the value stays RowValue::Missing, which makes the athlete's whole score a
// missing one.
float RankingCalculation::rowValue(const ComponentRow &row, int rowNumber, const SheetClass &sheet)
{
    WriteTraceLog(QStringLiteral("              Calling CalculateRowValue(") + m_name +
                  QStringLiteral(", ") + (sheet.Skill ? sheet.Skill->Description : QString()) +
                  QStringLiteral(", ") + QString::number(rowNumber) +
                  QStringLiteral(", tempvalue, ") + QString::number(m_direction) +
                  QStringLiteral(")"));
    float value = RowValue::Missing;
    try {
        const QHash<int, RowValue> &team = m_teamValues[std::size_t(rowNumber - 1)];
        const auto read = team.constFind(sheet.ID);
        const RowValue result =
            read != team.cend() ? *read : CalculateRowValue(m_component, row, sheet);
        value = result.value;
        m_direction = result.sortDirection;
    } catch (const std::exception &error) {
        if (!m_rowError) {
            const auto *numbered = dynamic_cast<const NumberedError *>(&error);
            // A plain exception is wrapped as a NumberedError with number 0, so that run can
            // report both kinds the same way.
            m_rowError = numbered ? *numbered
                                  : NumberedError(0, QStringLiteral("Vantrel"),
                                                  QString::fromUtf8(error.what()));
            m_rowErrorProcedure = QStringLiteral("CalculateRowValue(Component=") + m_name +
                                  QStringLiteral(", Row=") + QString::number(rowNumber) +
                                  QStringLiteral(")");
        }
    }
    WriteTraceLog(QStringLiteral("                returned row value=") + traceText(value));
    return value;
}

float RankingCalculation::missingScore() const
{
    // The sign puts missing scores at the end of the sort: a negative marker comes last when high
    // scores lead, a positive one when low scores lead. PlaceWalk::isMissing compares the absolute
    // value and so recognises both.
    return m_component.ResultSort == SortOrder::Descending ? -RowValue::Missing : RowValue::Missing;
}

// Works through the cases in a fixed order: a missing row value, the single source mode, an
// unknown age, and only then the formula. One missing row value makes the whole score missing,
// even if the formula does not use that row. Inactive rows hold 0 and so do not count as missing.
QVariant RankingCalculation::score(const AthleteClass &athlete, const std::array<float, 10> &values)
{
    Formula &formula = SharedFormula();
    // The formula object is shared, so all its rows are set again for each athlete, zeros
    // included; otherwise values of the athlete before could remain.
    for (int i = 1; i <= Formula::RowCount; ++i)
        formula.setRows(i, values[std::size_t(i - 1)]);
    for (const float value : values) {
        if (PlaceWalk::isMissing(value)) {
            const float missing = missingScore();
            WriteTraceLog(QStringLiteral("          Missing data - score result=") +
                          traceText(missing));
            return missing;
        }
    }
    // Cuts to two decimal places, towards the lower number: 12.349 gives 12.34 and -1.231 gives
    // -1.24. The template's equation and its rounding settings play no part in this mode.
    if (m_component.Mode != ComponentClass::RowsMode)
        return std::floor(values[0] * 100) / 100;

    const std::optional<float> age = athlete.Age();
    formula.setWeight(athlete.Weight);
    formula.setHeight(athlete.Height);
    // The 0 for an unknown age is not scored with, since a formula that reads the age is turned
    // away below before it is evaluated.
    formula.setAge(age.value_or(0));
    formula.setEquation(m_component.GetCalculationExpression());
    WriteTraceLog(QStringLiteral("        CalculationExpression=") + formula.Equation());
    // An athlete without a date of birth has no age to score by.
    if (!age && formula.reads(u"age")) {
        const float missing = missingScore();
        WriteTraceLog(QStringLiteral("          Missing data - score result=") +
                      traceText(missing));
        return missing;
    }
    formula.Evaluate();
    // Rounding to the multiple comes before the cut to decimal places. With type Nearest, a
    // multiple of 0.25 and one decimal place, 7.3 becomes 7.25 and is then cut to 7.2.
    const QVariant result = rounded(formula.result());
    WriteTraceLog(QStringLiteral("          Score result=") + traceText(result) +
                  QStringLiteral(" error=0"));
    m_direction = m_component.ResultSort;
    const std::optional<float> number = numberOf(result);
    try {
        if (number)
            return FloorToDecimalPlaces(*number, m_component.ResultDecimalPlaces);
    } catch (const NumberedError &) {
    }
    // Reached both for a text that is no number and for a cut that threw. The 0 returned below is
    // not the missing marker, so the athlete still takes a place with it.
    if (!m_equationError)
        m_equationError = formula.Equation();
    return 0.0f;
}

// Hands the result back untouched, even a text, when the type is none of the three or the multiple
// is 0. With rounding in force, a text that is no number throws; score does not catch that, so the
// whole run ends in the handler of run before anything is stored.
QVariant RankingCalculation::rounded(const QVariant &raw) const
{
    const float multiple = m_component.ResultRoundingMultiple;
    const qint16 type = m_component.ResultRoundingType;
    // The range test counts on the value of Up lying between those of Nearest and Down.
    if (type < ComponentClass::Nearest || type > ComponentClass::Down || multiple == 0)
        return raw;
    const std::optional<float> value = numberOf(raw);
    if (!value)
        throw RuntimeErrors::make(RuntimeErrors::TypeMismatch,
                                  QStringLiteral("RoundToNearestMultiple"));
    switch (type) {
    case ComponentClass::Nearest:
        return RoundToNearestMultiple(*value, multiple);
    case ComponentClass::Up:
        return RoundUpToMultiple(*value, multiple);
    default:
        // Down shares the function for Up with the sign of the multiple turned: 12 with a multiple
        // of 5 is passed on as 12 and -5.
        return RoundUpToMultiple(*value, -multiple);
    }
}

void RankingCalculation::placeTeam()
{
    WriteTraceLog(QStringLiteral("    Sorting by team..."));
    SortArrayByColumn(m_table, true, Score, m_component.ResultSort);
    PlaceWalk walk(m_component.ResultTie);
    // Needs the order made by the sort above, as PlaceWalk sees a tie only between neighbouring
    // rows. A missing score gets PlaceWalk::NoPlace.
    for (int r = 1; r <= m_table.rowUpper(); ++r)
        m_table.at(r, TeamPlace) = walk.place(m_table.at(r, Score).toDouble());
    WriteTraceLog(QStringLiteral("    ...team sort complete"));
}

// Sorts the rows into one block per position, with the scores in ranking order inside it, and
// starts the places again at each block. Rows with position keys 4, 4 and 7 and three different
// scores get the places 1, 2 and 1.
void RankingCalculation::placePositions()
{
    WriteTraceLog(QStringLiteral("    Sorting by position..."));
    SortArrayBy2Keys(m_table, true, PositionKey, SortOrder::Ascending, Score,
                     m_component.ResultSort);
    PlaceWalk walk(m_component.ResultTie);
    std::optional<int> position;
    for (int r = 1; r <= m_table.rowUpper(); ++r) {
        const double score = m_table.at(r, Score).toDouble();
        const int key = m_table.at(r, PositionKey).toInt();
        // A missing score neither restarts the walk nor counts as the start of its position. The
        // empty optional differs from every key, so a first block with key 0 is recognised as new
        // too.
        if (!PlaceWalk::isMissing(score) && position != key) {
            walk.restart();
            position = key;
        }
        m_table.at(r, PositionPlace) = walk.place(score);
    }
    WriteTraceLog(QStringLiteral("    ...position sort complete"));
}

void RankingCalculation::store()
{
    WriteTraceLog(QString());
    for (int r = 1; r <= m_table.rowUpper(); ++r) {
        QStringList cells;
        for (int c = AthleteNumber; c <= PositionPlace; ++c)
            cells.append(traceText(m_table.at(r, c)));
        WriteTraceLog(QStringLiteral("            RankingArray: ") +
                      cells.join(QStringLiteral(", ")));
    }
    WriteTraceLog(QString());
    WriteTraceLog(QStringLiteral("    Writing rankings to database for each athlete..."));
    // One transaction for the team: an error while storing one athlete does not leave the file
    // with new places for some and old ones for the rest.
    Transaction transaction(EntityRow::database());
    for (int r = 1; r <= m_table.rowUpper(); ++r)
        storeRow(r);
    transaction.commit();
    WriteTraceLog(QStringLiteral("    ...database writes complete"));
}

void RankingCalculation::storeRow(int r)
{
    WriteTraceLog(QStringLiteral("      AthleteCount for ") + m_team.Description +
                  QStringLiteral(" is ") + QString::number(m_team.Athletes().Count()));
    WriteTraceLog(QStringLiteral("      Beginning measure loop looking for ") + m_name);
    // The number comes from the table and not from r, because the sorts have changed the order of
    // the rows. The team's collection must therefore keep its order from scoreAthletes up to here.
    const AthleteClass &athlete = *m_team.Athletes().Item(m_table.at(r, AthleteNumber).toInt());
    const QString athleteName = athlete.FullName();
    WriteTraceLog(QStringLiteral("        MeasureCount for ") + athleteName +
                  QStringLiteral(" is ") + QString::number(athlete.Measures().Count()));
    ReadingClass *found = nullptr;
    for (int m = 1; m <= athlete.Measures().Count() && !found; ++m) {
        const MeasureClass &measure = *athlete.Measures().Item(m);
        WriteTraceLog(QStringLiteral("        Athlete=") +
                      (measure.Athlete ? measure.Athlete->FullName() : QString()) +
                      QStringLiteral(" Ranking=") +
                      (measure.Ranking ? measure.Ranking->Description : QString()));
        WriteTraceLog(QStringLiteral("        Beginning component loop looking for ") + m_name);
        {
            // The inner braces end the reading trace with the search, so it is off again before
            // Edit is called.
            const ReadingTrace trace;
            const Readings &readings = measure.Readings();
            const int count = readings.Count();
            for (int k = 1; k <= count; ++k) {
                ReadingClass &reading = *readings.Item(k);
                const QString readingName =
                    reading.Component ? reading.Component->Description : QString();
                WriteTraceLog(QStringLiteral("          K=") + QString::number(k));
                WriteTraceLog(QStringLiteral("          loopreading is  set to ") + readingName);
                WriteTraceLog(QStringLiteral("          Checking ") + readingName);
                // Matched by the template's ID alone; the name read above serves the trace.
                if (reading.Component && reading.Component->ID == m_component.ID) {
                    WriteTraceLog(QStringLiteral("          Component found=") + readingName +
                                  QStringLiteral(", exiting component loop"));
                    found = &reading;
                    break;
                }
            }
        }
        WriteTraceLog(QStringLiteral("        ...component loop complete"));
        if (found)
            WriteTraceLog(QStringLiteral("        exiting measure loop"));
    }
    WriteTraceLog(QStringLiteral("      ...measure loop complete"));
    if (!found) {
        WriteTraceLog(QStringLiteral("      Component not found"));
        return;
    }
    WriteTraceLog(QStringLiteral("      Component found"));
    // A missing score is stored with its sign, and ReadingClass takes either sign as no result.
    const float total = m_table.at(r, Score).toFloat();
    const qint32 teamPlace = m_table.at(r, TeamPlace).toInt();
    const qint32 positionPlace = m_table.at(r, PositionPlace).toInt();
    WriteTraceLog(QStringLiteral("        Calling ") + m_name + QStringLiteral(".Edit(, , ") +
                  traceText(total) + QStringLiteral(", ") + QString::number(teamPlace) +
                  QStringLiteral(", ") + traceText(total) + QStringLiteral(", ") +
                  QString::number(positionPlace) + QStringLiteral(") for ") +
                  (found->Measure && found->Measure->Athlete ? found->Measure->Athlete->FullName()
                                                             : QString()));
    // The score does not depend on the position, so both totals get the same value and just the
    // places differ. SportTotal and SportRank are left out and keep what they hold.
    const bool written = found->Edit({.TeamTotal = total,
                                      .TeamRank = teamPlace,
                                      .PositionTotal = total,
                                      .PositionRank = positionPlace});
    WriteTraceLog(QStringLiteral("          Edit returned brc=") + traceText(QVariant(written)));
}

} // namespace

bool ComponentClass::CalculateRanking(TeamClass &team, ProgressSink *progress) const
{
    // Set before the run, so that it is in place when score evaluates an equation. The lambda
    // captures nothing, so it can stay in the shared formula after this call has returned.
    SharedFormula().setBarLoader(
        [](const QString &bar, float weight) { return CalculateBarLoading(bar, weight); });
    return RankingCalculation(*this, team, progress).run();
}
