/*
 * Checks the log data grid from filling to writing, together with the commands that change,
 * delete, copy and assign log data. EntryFixture fills a grid from History, types into it as the
 * window would and applies it; history() then reads the rows back by SQL, so results are judged by
 * the file rather than by the model. An apply first checks the entries, then writes the cells as
 * one unit, then recalculates the ranking templates that read the log. Triggers, a second program
 * on the same file, and access levels make the writes fail, and the tests check what is left
 * afterwards.
 */
#include "model/rankings/RankingsFixture.h"

#include "common/GlobalState.h"
#include "common/NodeKey.h"
#include "common/NumberedError.h"
#include "engine/FileInUseText.h"
#include "logentry/LogDataApply.h"
#include "logentry/LogDataGrid.h"
#include "logentry/LogDataModifiers.h"
#include "logentry/LogDataMove.h"
#include "logentry/LogDataSource.h"
#include "logentry/LogDates.h"
#include "model/logs/HistoryDate.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/ReadingClass.h"
#include "support/FakeProgressSink.h"
#include "support/FakePrompter.h"
#include "support/OtherProgram.h"

#include <QFile>
#include <QTest>

namespace {

// The two days lie exactly 31 days apart, which the cut-off checks of the filter rely on.
const QDate Jan5(2026, 1, 5);
const QDate Feb5(2026, 2, 5);

// Bench Press History of Varsity: Ann 100 on Jan 5, Bo 120 to be retested on
// Feb 5; Power Index (now Bench Press alone) ranks the team.
struct EntryFixture : RankingsFixture
{
    FakePrompter prompter;
    LogDataContext context;
    LogDataGrid grid;

    // Builds on the ranking fixture and ends with a filled grid: Ann in row 0, Bo in row 1, Jan 5
    // in column 0 and Feb 5 in column 1. Two of the four cells are empty, which gives the tests
    // places to add a value.
    EntryFixture()
    {
        Global().AccessLevel = AccessLevels::Full;
        power->EditRow(2, ComponentRow{});
        // The two flags after the value are bad test and need retest, in the order in which
        // history() prints them: Ann's row ends in 00 and Bo's in 01.
        ann().GetSheet(bench->ID)->AddTargetToHistory(100, false, false, Jan5, false);
        bo().GetSheet(bench->ID)->AddTargetToHistory(120, false, true, Feb5, false);
        // The editor is opened on a team's log group, so there is no single athlete in the
        // context.
        context = {NodeType::TeamLogGroup, sport, varsity, nullptr, strength, {}};
        fill();
    }

    // Items count from 1 and stand by last name, so Park follows Lee. In the grid, whose rows
    // count from 0, Bo is row 1.
    AthleteClass &bo() const { return *varsity->Athletes().Item(2); }
    void fill(const LogDataFilter &filter = {})
    {
        FillLogDataGrid(grid, context, bench->ID, filter);
    }
    // Leaves the current cell, as the window does, and types into another.
    void type(int row, int column, const QString &text)
    {
        grid.leave(LogDataModifiers());
        grid.enter({row, column});
        // One character at a time, as keys arrive, so the grid's own rules for typing take part.
        for (QChar ch : text)
            grid.type(ch);
    }
    LogDataApplyResult apply(const TraceSink &trace = {})
    {
        // The cell typed into last has not been left when this runs, so ApplyLogData has to take
        // in the entry still being edited.
        return ApplyLogData(grid, context, bench->ID, LogDataModifiers(), trace, nullptr);
    }
    // The bench History of the file: "athlete day value flags", in a fixed order.
    QStringList history() const
    {
        QStringList rows;
        // The time of day is cut off and ISO dates sort by time as text. The first name settles
        // the order within a day.
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT AthleteFirstName, date(HistoryDate) AS Day, HistoryValue, "
                           "HistoryBadTest, HistoryNeedRetest FROM History "
                           "JOIN Sheets ON SheetID = HistorySheetID "
                           "JOIN Books ON BookID = SheetBookID "
                           "JOIN Athletes ON AthleteID = BookAthleteID "
                           "WHERE SheetSkillID = ? ORDER BY Day, AthleteFirstName"),
            {bench->ID});
        // The value goes through float, and six digits are printed, so a stored 4.8 reads as 4.8
        // without its rounding tail.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            rows.append(QStringLiteral("%1 %2 %3 %4%5")
                            .arg(rs.value(0).toString(), rs.value(1).toString(),
                                 QString::number(rs.value(2).toFloat()))
                            .arg(rs.value(3).toInt())
                            .arg(rs.value(4).toInt()));
        return rows;
    }
    // Makes one kind of statement on a table fail from now on, so the fixture's own rows must be
    // in place before. The trigger runs for each row touched. ABORT undoes the failing statement
    // but leaves the transaction open, so taking back the earlier writes is up to the code under
    // test.
    static void refuse(const QString &statement, const QString &table)
    {
        Global().CurrentDatabase->execute(QStringLiteral("CREATE TRIGGER refuse BEFORE ") +
                                          statement + QStringLiteral(" ON ") + table +
                                          QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); "
                                                         "END"));
    }
};

} // namespace

// Filling, applying and the date and move commands of log data entry, on a
// small file.
class TestLogDataApply : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theGridShowsTheTeamsHistoryByDate()
    {
        EntryFixture f;
        QCOMPARE(f.grid.rowCount(), 2);
        QCOMPARE(f.grid.row(0).name, QStringLiteral("Ann Lee"));
        // Columns are the days on which somebody shown has a value, so two athletes with different
        // days make two columns.
        QCOMPARE(f.grid.columnCount(), 2);
        QCOMPARE(f.grid.header(0), QStringLiteral("1/5/26"));
        QCOMPARE(f.grid.cell(0, 0).text(), QStringLiteral("100"));
        // The retest flag is shown as an R in front of the value; Ann's plain 100 has none.
        QCOMPARE(f.grid.cell(1, 1).text(), QStringLiteral("R 120"));
        QVERIFY(!f.grid.ChangesPending());

        f.fill({.position = f.quarterback->ID}); // Ann alone, her dates alone
        QCOMPARE(f.grid.rowCount(), 1);
        QCOMPARE(f.grid.columnCount(), 1);
        f.fill({.position = -1}); // Bo has no position
        QCOMPARE(f.grid.row(0).name, QStringLiteral("Bo Park"));
        f.fill({.daysBack = 31, .today = Feb5.addDays(1)}); // Jan 5 is 32 days back
        QCOMPARE(f.grid.columnCount(), 1);
        f.fill({.daysBack = 31, .today = Jan5.addDays(31)}); // a day on the cut-off is out
        QCOMPARE(f.grid.columnCount(), 1);
        // The day left is Feb 5, so the column that the cut-off removed was Jan 5.
        QCOMPARE(f.grid.date(0), Feb5);
    }

    void theLogListFollowsWhereTheEditorWasOpened()
    {
        EntryFixture f;
        LogEntries entries = LogEntriesFor(f.context, {});
        // One entry for each skill of the group: Bench Press and the dash.
        QCOMPARE(entries.entries.size(), 2);
        QCOMPARE(entries.entries.at(0).text, QStringLiteral("Strength - Bench Press"));
        QCOMPARE(entries.positions, LogEntries::Enabled);
        // Here the editor is opened on an athlete, with neither team nor log group given.
        // editedTeam() below then has to find the team through the athlete.
        const LogDataContext athlete{NodeType::Athlete, f.sport, nullptr, &f.bo(), nullptr, {}};
        entries = LogEntriesFor(athlete, {.AthleteID = f.bo().ID, .ComponentID = f.power->ID});
        QCOMPARE(entries.entries.size(), 1); // the ranking template's source row
        QCOMPARE(athlete.editedTeam(), f.varsity);
        // Each choice is a text with the ID to filter by. The -1 for athletes without a position
        // is the value passed to fill in the test above.
        const auto positions = PositionChoices(*f.sport);
        QCOMPARE(positions.first().first, QStringLiteral("All Positions"));
        QCOMPARE(positions.last().second, -1); // "Unassigned Athletes" sorts among the names
    }

    // One apply with an insert, a delete and an update, followed by one that has nothing to do.
    void applyWritesTheChangedCellsAndRecalculatesEachTemplateOnce()
    {
        EntryFixture f;
        f.type(1, 0, QStringLiteral("180!6")); // Bo on Jan 5: added after conversion
        f.type(0, 0, QStringLiteral(""));
        // Each call takes away one character, so the three digits need three calls.
        f.grid.backspace(); // Ann's 100 emptied: deleted
        f.grid.backspace();
        f.grid.backspace();
        f.type(1, 1, QStringLiteral("130")); // keeps its retest flag
        QCOMPARE(f.grid.cell(1, 1).text(), QStringLiteral("R 130"));
        // Acts on the current cell, Bo's Feb 5, and 0 takes the flag away: the row goes from 120
        // 01 to 130 00.
        f.grid.setFlag(0);
        QStringList trace;
        const LogDataApplyResult result = f.apply([&trace](const QString &l) { trace << l; });
        QCOMPARE(result.status, LogDataApplyResult::Completed);
        QCOMPARE(result.written, 3);
        // What is stored for "180!6" is the converted 209, not the text typed. Ann's row is gone,
        // so an emptied cell is not kept as a zero.
        QCOMPARE(f.history(), (QStringList{"Bo 2026-01-05 209 00", "Bo 2026-02-05 130 00"}));
        // Three cells changed, but the template is worked out once, after the writes, not once for
        // each cell.
        QCOMPARE(trace.filter(QStringLiteral("Updating component Power Index")).size(), 1);
        QFile file(f.home.file(QStringLiteral("tracelog.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString traced = QString::fromUtf8(file.readAll());
        QVERIFY(traced.startsWith(QStringLiteral("Beginning history update for SkillID ")));
        QVERIFY(traced.contains(QStringLiteral("Begin CalculateRanking(Varsity)")));
        // Has to be closed here, because the same object is opened again after the next apply has
        // written the file.
        file.close();
        QVERIFY(!f.power->RecalcNeeded);
        // Ann's one value was deleted, which leaves Bo first.
        QCOMPARE(f.bo().GetReading(f.power->ID)->TeamRank, 1);

        // An untouched flagged cell is not rewritten, and nothing recalculated.
        f.fill();
        trace.clear();
        QCOMPARE(f.apply([&trace](const QString &l) { trace << l; }).written, 0);
        QVERIFY(trace.filter(QStringLiteral("Ranking update not required")).size() == 1);
        // The trace file holds the last apply alone, though it follows at once.
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The lines end in CRLF, and without skipping empty parts the text after the last one
        // would count as a line.
        const QStringList lines =
            QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), trace.size());
    }

    void everyTemplateOfTheTeamReadingTheLogIsRecalculatedOnce()
    {
        EntryFixture f;
        // With two rows on one log, a search that goes row by row meets this template twice; it
        // must still be updated once.
        f.power->EditRow(2, RankingsFixture::logRow(*f.bench)); // two rows on Bench Press
        // A group that only the second athlete holds still counts.
        RankingClass &extra = f.sport->Rankings().Add(QStringLiteral("Extra"), 0);
        ComponentClass &best = extra.Components().Add(QStringLiteral("Best Bench"), 0);
        best.Edit({.Mode = ComponentClass::RowsMode,
                   .CalculationType = ComponentClass::SumOfRows,
                   .ResultSort = 1,
                   .ResultTie = 1});
        best.EditRow(1, RankingsFixture::logRow(*f.bench));
        // Only Bo gets a measure for the new group, so looking at the first athlete alone would
        // miss it.
        f.bo().Measures().Add(extra, 0).Readings().Add(best, 0);
        FakeProgressSink progress;
        f.type(1, 1, QStringLiteral("140")); // Bo's latest, no longer to be retested
        f.grid.setFlag(0);
        QStringList trace;
        ApplyLogData(
            f.grid, f.context, f.bench->ID, LogDataModifiers(),
            [&trace](const QString &l) { trace << l; }, &progress);
        // Exactly two lines in all, with Power Index before Best Bench. value(0) gives an empty
        // text if a line is missing, so the comparison fails instead of the lookup.
        QCOMPARE(trace.filter(QStringLiteral("  Updating component ")),
                 (QStringList{trace.filter(QStringLiteral("Power Index")).value(0),
                              trace.filter(QStringLiteral("Best Bench")).value(0)}));
        QCOMPARE(progress.captions.size(), 3); // the cells counted, then each template
        QCOMPARE(f.bo().GetReading(best.ID)->TeamRank, 1);
        // The flag of a template is cleared once it has been worked out.
        QVERIFY(!best.RecalcNeeded);
    }

    // Apply counts the cells it writes, and the recalculation that follows
    // shows inside that count, so that one progress covers the whole apply.
    void applyCountsItsCellsWithTheRecalculationInside()
    {
        EntryFixture f;
        f.type(0, 0, QStringLiteral("101"));
        f.type(1, 0, QStringLiteral("102"));
        f.type(0, 1, QStringLiteral("103"));
        FakeProgressSink progress;
        // The trace is left empty, which an apply has to accept.
        const LogDataApplyResult result =
            ApplyLogData(f.grid, f.context, f.bench->ID, LogDataModifiers(), {}, &progress);
        QCOMPARE(result.written, 3);
        QCOMPARE(progress.captions,
                 (QStringList{"Applying changes to Bench Press...",
                              "Recalculating rankings for Varsity Football...Power Index"}));
        // The maximum is the number of changed cells, not of cells in the grid, which has four.
        QCOMPARE(progress.maximums.first(), 3);
        // Step 0 is the count of the cells, apart from the numbers of the recalculation. First and
        // last are checked, 1 and 3, so the count starts with the first cell and reaches its
        // maximum.
        const QList<int> counted = progress.valuesOfStep(0);
        QVERIFY(!counted.isEmpty());
        QCOMPARE(counted.first(), 1);
        QCOMPARE(counted.last(), 3);
        QCOMPARE(progress.steps.last(), QStringLiteral("end"));
        // One end for each of the two captions, so neither count is left open.
        QCOMPARE(progress.ended, 2);
        // Looks for the first end there is: nothing was closed before the third cell had been
        // counted.
        QVERIFY(progress.steps.indexOf(QStringLiteral("end")) >
                progress.steps.indexOf(QStringLiteral("value 3")));
    }

    void anInvalidEntryStopsApplyBeforeAnythingIsWritten()
    {
        EntryFixture f;
        // A good value in row 0 comes before the bad one in row 1. If cells were written as they
        // are checked, this one would already be in the file.
        f.type(0, 1, QStringLiteral("150"));
        f.type(1, 0, QStringLiteral("1*2"));
        const QStringList before = f.history();
        const LogDataApplyResult result = f.apply();
        QCOMPARE(result.status, LogDataApplyResult::InvalidEntry);
        // The position is that of the bad cell, so that the window can lead the user back to it.
        QCOMPARE(result.invalid, (LogDataGrid::Position{1, 0}));
        QCOMPARE(f.history(), before);
        // Both entries are still marked as changed, so the user can correct one and apply again
        // without losing the other.
        QCOMPARE(f.grid.changedCells().size(), 2);
    }

    void failuresKeepTheFileTheMarksAndTheRecalculationFlag_data()
    {
        // The first column names the statement to be refused, the second says whether the values
        // are expected in the file afterwards.
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("written");
        QTest::newRow("History insert fails") << "INSERT" << false;
        QTest::newRow("History update fails") << "UPDATE" << false;
        QTest::newRow("recalculation fails") << "" << true;
    }
    void failuresKeepTheFileTheMarksAndTheRecalculationFlag()
    {
        QFETCH(QString, refused);
        QFETCH(bool, written);
        EntryFixture f;
        // Bo has no value on Jan 5 and Ann has one, so this apply needs both kinds of statement.
        // Each trigger stops one of them, and the other must be taken back with it.
        f.type(1, 0, QStringLiteral("140")); // an insert
        f.type(0, 0, QStringLiteral("105")); // an update
        const QStringList before = f.history();
        // The row that names no statement breaks the template's formula instead, so the writes
        // succeed and the failure comes in the recalculation.
        if (!refused.isEmpty())
            EntryFixture::refuse(refused, QStringLiteral("History"));
        else
            f.power->Edit({.CalculationType = ComponentClass::FormulaCalculation,
                           .Formula = QStringLiteral("row1 +")});
        const LogDataApplyResult result = f.apply();
        QVERIFY(!f.prompter.shown().isEmpty()); // the error was reported
        if (written) {
            // A failed recalculation does not undo the entry: the values are in the file. The
            // template is reported as outstanding, and its flag stays set in the model and in the
            // file, so that the ranking can be seen to be out of date.
            QCOMPARE(result.status, LogDataApplyResult::Completed);
            QCOMPARE(result.notRecalculated, (QList<ComponentClass *>{f.power}));
            QVERIFY(f.power->RecalcNeeded);
            QVERIFY(
                RankingsFixture::componentColumn(*f.power, QStringLiteral("ComponentRecalcNeeded"))
                    .toBool());
        } else {
            QCOMPARE(result.status, LogDataApplyResult::Failed);
            QCOMPARE(f.history(), before);
            QCOMPARE(f.grid.changedCells().size(), 2);
            // With nothing written the ranking still fits the values, so no recalculation is asked
            // for.
            QVERIFY(!f.power->RecalcNeeded);
        }
    }

    // Another program deleted Bo (with his sheets and History) after the grid
    // was filled: his value is refused, and nothing of the apply is written.
    void aValueForAnAthleteAnotherProgramDeletedIsRefused()
    {
        EntryFixture f;
        f.type(1, 0, QStringLiteral("140")); // Bo, a day he has no value on
        f.type(0, 1, QStringLiteral("110")); // Ann
        const int bo = f.bo().ID;
        const QString name = f.bo().FullName();
        OtherProgram other(f.db.path());
        other.deleteAthlete(bo);
        // Taken after the deletion, so that Bo's vanished rows do not count as a change made by
        // the apply.
        const QStringList before = f.history();

        // Ann's 110 would be valid, but it belongs to the same apply and is refused along with
        // Bo's value.
        QCOMPARE(f.apply().status, LogDataApplyResult::Failed);

        QCOMPARE(f.history(), before);
        // No History row may point to a sheet that is gone. history() could not show one, because
        // its joins drop such rows.
        QCOMPARE(OrganisationFile::rows(QStringLiteral("History"),
                                        QStringLiteral("HistorySheetID NOT IN (SELECT SheetID "
                                                       "FROM Sheets)")),
                 0);
        QCOMPARE(f.prompter.shown().size(), 1);
        QCOMPARE(f.prompter.shown().first().title, QStringLiteral("Vantrel"));
        QCOMPARE(f.prompter.shown().first().text,
                 QStringLiteral("The athlete %1 no longer exists: another computer deleted it.")
                     .arg(name));
    }

    void applyNeedsEditRights()
    {
        EntryFixture f;
        // Lowered after the fixture was filled, so the apply itself has to look at the level.
        Global().AccessLevel = AccessLevels::ViewAll;
        f.type(1, 0, QStringLiteral("140"));
        QCOMPARE(f.apply().status, LogDataApplyResult::Refused);
        QCOMPARE(f.history().size(), 2);
    }

    void changingADateMovesItsRowsAndFlagsTheTemplates()
    {
        EntryFixture f;
        const QDate Mar1(2026, 3, 1);
        // Ann alone has a value on Jan 5, so one row moves. Bo's Feb 5 is left as it was.
        LogDates::Outcome outcome = LogDates::Change(f.grid, f.context, f.bench->ID, Jan5, Mar1);
        QCOMPARE(outcome.status, LogDates::Outcome::Done);
        QCOMPARE(outcome.rows, 1);
        QCOMPARE(f.history(), (QStringList{"Bo 2026-02-05 120 01", "Ann 2026-03-01 100 00"}));
        QVERIFY(f.power->RecalcNeeded);

        // Gives Ann a second day, so that moving her Mar 1 to Feb 5 would put two values on the
        // same day.
        f.ann().GetSheet(f.bench->ID)->AddTargetToHistory(90, false, false, Feb5, false);
        outcome = LogDates::Change(f.grid, f.context, f.bench->ID, Mar1, Feb5);
        QCOMPARE(outcome.status, LogDates::Outcome::DateTaken); // never two rows of one day
        QCOMPARE(outcome.athlete, QStringLiteral("Ann Lee"));
        QCOMPARE(f.history().size(), 3);

        // Bo's 120 and Ann's 90 both lie on this day, which makes two rows; her Mar 1 value stays.
        outcome = LogDates::Delete(f.grid, f.context, f.bench->ID, Feb5);
        QCOMPARE(outcome.rows, 2);
        QCOMPARE(f.history(), (QStringList{"Ann 2026-03-01 100 00"}));
    }

    // A date outside the years the picker offers is refused before anything
    // is written: the date command and History itself.
    void aDateBeyondThePickersYearsIsRefused_data()
    {
        QTest::addColumn<QDate>("date");
        // These are real dates to QDate, which also knows negative years and years beyond 9999.
        // They are refused for their range, not as invalid dates.
        QTest::newRow("year 10000") << QDate(10000, 1, 1);
        QTest::newRow("year -5") << QDate(-5, 6, 1);
        QTest::newRow("the year before the first") << QDate(HistoryDate::FirstYear - 1, 12, 31);
    }
    void aDateBeyondThePickersYearsIsRefused()
    {
        QFETCH(QDate, date);
        EntryFixture f;
        const QStringList before = f.history();
        const LogDates::Outcome outcome =
            LogDates::Change(f.grid, f.context, f.bench->ID, Jan5, date);
        QCOMPARE(outcome.status, LogDates::Outcome::OutOfRange);
        QCOMPARE(f.history(), before);
        QVERIFY(!f.power->RecalcNeeded);
        // The model is tried directly as well, since callers other than the date command reach
        // History through it. QFAIL ends the test if no error is thrown.
        try {
            f.ann().GetSheet(f.bench->ID)->AddTargetToHistory(90, false, false, date, false);
            QFAIL("the date was accepted");
        } catch (const NumberedError &error) {
            QCOMPARE(error.description(), HistoryDate::rangeMessage());
        }
        QCOMPARE(f.history(), before);
        // The last day of the last year is still allowed, so the limit includes that year.
        QVERIFY(HistoryDate::inRange(QDate(HistoryDate::LastYear, 12, 31)));
    }

    void aFailingDateCommandChangesNothing()
    {
        EntryFixture f;
        // Ann's value on Jan 5 is the row that the delete would touch, so the trigger is sure to
        // run.
        EntryFixture::refuse(QStringLiteral("DELETE"), QStringLiteral("History"));
        const QStringList before = f.history();
        QCOMPARE(LogDates::Delete(f.grid, f.context, f.bench->ID, Jan5).status,
                 LogDates::Outcome::Failed);
        QCOMPARE(f.history(), before);
        QVERIFY(!f.power->RecalcNeeded);
    }

    void movingLogDataCopiesMissingDaysOnceAndFlagsTheTemplates()
    {
        EntryFixture f;
        const QDate Mar1(2026, 3, 1);
        // Of Ann's two dash days, Mar 1 is missing from her bench History and Jan 5 is already
        // there with 100. The copy takes the first and must leave the second alone.
        f.ann().GetSheet(f.dash->ID)->AddTargetToHistory(4.8f, false, false, Mar1, false);
        f.ann().GetSheet(f.dash->ID)->AddTargetToHistory(4.9f, false, false, Jan5, false);
        QCOMPARE(LogDataMove::LogChoices(*f.varsity).size(), 2);
        QCOMPARE(LogDataMove::CopyLogData(*f.varsity, f.dash->ID, f.bench->ID), 1); // Mar 1
        // The second run finds both days present and copies nothing, so repeating the command does
        // no harm.
        QCOMPARE(LogDataMove::CopyLogData(*f.varsity, f.dash->ID, f.bench->ID), 0);
        Global().AccessLevel = AccessLevels::ViewAll;
        // The answer -1 means refused for lack of rights, as distinct from 0 for nothing to copy.
        QCOMPARE(LogDataMove::CopyLogData(*f.varsity, f.dash->ID, f.bench->ID), -1);
        QCOMPARE(f.history(), (QStringList{"Ann 2026-01-05 100 00", "Bo 2026-02-05 120 01",
                                           "Ann 2026-03-01 4.8 00"}));
        QVERIFY(f.power->RecalcNeeded);
    }

    // The log data grid's writes while another program holds the file: each
    // is refused in the program's words with nothing written, and goes through
    // once the file is free. Each did so already when the table was written;
    // it keeps them so.
    void aLogDataWriteAnotherProgramHoldsOffGoesThroughOnceFree_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<OtherProgram::Hold>("hold");
        // Four writes, each against a reading and a writing program, make eight rows.
        for (const char *write : {"apply", "change date", "delete date", "move log data"}) {
            QTest::addRow("%s, the other reading", write) << write << OtherProgram::Hold::Read;
            QTest::addRow("%s, the other writing", write) << write << OtherProgram::Hold::Write;
        }
    }
    void aLogDataWriteAnotherProgramHoldsOffGoesThroughOnceFree()
    {
        QFETCH(QString, write);
        QFETCH(OtherProgram::Hold, hold);
        EntryFixture f;
        // Ann has no bench value on Feb 5, so moving log data has one day to copy. The entry typed
        // next is what the apply has to write.
        f.ann().GetSheet(f.dash->ID)->AddTargetToHistory(4.8f, false, false, Feb5, false);
        f.type(1, 0, QStringLiteral("140"));
        const QDate Mar1(2026, 3, 1);
        // Each function returns true if its write was completed, so the same call serves for the
        // blocked try and for the one after it. They refer to the fixture and take its state as it
        // is at the time of the call.
        const QMap<QString, std::function<bool()>> writes{
            {"apply", [&] { return f.apply().status == LogDataApplyResult::Completed; }},
            {"change date",
             [&] {
                 return LogDates::Change(f.grid, f.context, f.bench->ID, Jan5, Mar1).status ==
                        LogDates::Outcome::Done;
             }},
            {"delete date",
             [&] {
                 return LogDates::Delete(f.grid, f.context, f.bench->ID, Jan5).status ==
                        LogDates::Outcome::Done;
             }},
            {"move log data",
             [&] { return LogDataMove::CopyLogData(*f.varsity, f.dash->ID, f.bench->ID) == 1; }}};
        const QStringList before = f.history();
        OtherProgram other(f.db.path());
        other.hold(hold);

        bool done = true;
        // A blocked write has to report the error and return. An exception that comes out of it is
        // caught here, so that the failure names its text.
        try {
            done = writes.value(write)();
        } catch (const std::exception &error) {
            QFAIL(qPrintable(QStringLiteral("escaped: ") + QString::fromLocal8Bit(error.what())));
        }

        QVERIFY(!done);
        // A transaction left open would stand in the way of the second try and could keep the file
        // locked for others.
        QVERIFY(!f.db.inTransaction());
        QCOMPARE(f.history(), before);
        QCOMPARE(f.prompter.shown().size(), 1);
        QCOMPARE(f.prompter.shown().first().text, DbErrors::fileInUseText());
        other.release();
        // Nothing is typed or filled again, so an apply succeeds here only if the blocked one kept
        // the marks on its changed cells.
        QVERIFY(writes.value(write)());
        QVERIFY(f.history() != before);
    }

    void reassigningGivesEveryAthleteTheGroupAndItsNode()
    {
        EntryFixture f;
        Global().AccessLevel = AccessLevels::Edit;
        // Edit rights are enough for applying values but not for giving out a log group. As with
        // copying, -1 means refused.
        QCOMPARE(LogDataMove::ReassignLogGroup(*f.jv, f.strength->ID), -1); // level 0 only
        Global().AccessLevel = AccessLevels::Full;
        QCOMPARE(LogDataMove::ReassignLogGroup(*f.jv, f.strength->ID), 3); // a book, two sheets
        const AthleteClass &cy = *f.jv->Athletes().Item(1);
        QVERIFY(cy.GetSheet(f.dash->ID));
        // The new assignment has to appear in the tree at once, under the athlete's ID and the
        // group's ID.
        QVERIFY(f.tree.nodes.contains(QStringLiteral("TL%1:%2").arg(cy.ID).arg(f.strength->ID)));
        // The result counts what was added. The other team's athlete now holds everything, and
        // Varsity did from the start, so both calls add nothing.
        QCOMPARE(LogDataMove::ReassignLogGroup(*f.jv, f.strength->ID), 0);
        QCOMPARE(LogDataMove::ReassignLogGroup(*f.varsity, f.strength->ID), 0);
    }
};

// No windows are opened, as messages go to the FakePrompter, so the test runs without a display.
QTEST_GUILESS_MAIN(TestLogDataApply)
#include "tst_logdataapply.moc"
