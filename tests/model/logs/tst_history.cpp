/*
 * Writes dated History values through SheetClass and reads them back, comparing the values, their
 * order and the rows chosen. Tests that touch a sheet build their own LogsFixture, because the
 * counts and the most recent row only hold if the sheet starts empty. Rows usually go in through
 * addRows, whose IDs later serve to name a row, and come out through values as a plain list. Date
 * parsing is tested without a fixture. Expected failures are checked by error number, through
 * errorNumberOf or a caught NumberedError.
 */
#include "LogsFixture.h"

#include "common/NumberedError.h"
#include "model/logs/HistoryDate.h"
#include "support/ErrorNumberOf.h"

#include <QTest>

namespace {

struct Row
{
    QDate date;
    float value;
    bool badTest = false;
    bool needRetest = false;
};

// Adds the rows to a sheet, each as a row of its own, and gives their IDs.
QList<int> addRows(SheetClass &sheet, const QList<Row> &rows)
{
    QList<int> ids;
    for (const Row &row : rows) {
        // AddTargetToHistory2 keeps a row the day already has, where AddTargetToHistory would
        // replace it. The cases with two rows on Jan12 depend on that.
        sheet.AddTargetToHistory2(row.value, row.date);
        // Has to be read before the next insert on this connection, which would change it.
        const int id = int(EntityRow::database().lastInsertId());
        // The insert takes no flags, so a flagged row is edited right after it is added, by the ID
        // just read.
        if (row.badTest || row.needRetest)
            sheet.EditHistoryValue(row.value, row.badTest, row.needRetest, id, false);
        ids.append(id);
    }
    return ids;
}

// Walks from the first row to the end, so the list keeps the order of the read and a comparison
// checks order as well as content.
QList<float> values(Recordset rows)
{
    QList<float> found;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        found.append(rows.value(QStringLiteral("HistoryValue")).toFloat());
    return found;
}

const QDate Jan5(2026, 1, 5);
const QDate Jan12(2026, 1, 12);
const QDate Jan19(2026, 1, 19);

} // namespace

// The dated History values of a sheet: reads in date or value order, the most
// recent, best and worst rows, and the writes.
class TestHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The three rows give three different orders: 200, 210, 190 as stored, 210, 200, 190 by date
    // and 190, 200, 210 by value. A read that sorts by the wrong thing therefore can't pass.
    void readsFollowOrderAndFlags_data()
    {
        QTest::addColumn<int>("sortBy");
        // True keeps the rows that need a retest, so false drops 190.
        QTest::addColumn<bool>("retests");
        // True keeps the bad tests, so false drops 210.
        QTest::addColumn<bool>("ignored");
        QTest::addColumn<QList<float>>("expected");
        // Rows: Jan12 200, Jan5 210 (bad test), Jan19 190 (need retest).
        QTest::newRow("date order, all") << 1 << true << true << QList<float>{210, 200, 190};
        QTest::newRow("value order, all") << 2 << true << true << QList<float>{190, 200, 210};
        QTest::newRow("no retests") << 1 << false << true << QList<float>{210, 200};
        QTest::newRow("no bad tests") << 1 << true << false << QList<float>{200, 190};
        QTest::newRow("neither") << 2 << false << false << QList<float>{200};
        QTest::newRow("unknown order is date order")
            << 7 << true << true << QList<float>{210, 200, 190};
    }
    void readsFollowOrderAndFlags()
    {
        QFETCH(int, sortBy);
        QFETCH(bool, retests);
        QFETCH(bool, ignored);
        QFETCH(QList<float>, expected);
        LogsFixture f;
        SheetClass &sheet = f.annSheet(*f.bench);
        addRows(sheet, {{Jan12, 200}, {Jan5, 210, true}, {Jan19, 190, false, true}});
        QCOMPARE(values(sheet.GetLogData(sortBy, retests, ignored)), expected);
        // The count takes no notice of the filters: it is 3 even where the read gives one row.
        QCOMPARE(sheet.GetLogDataRecordCount(), 3);
    }

    void averagesOverTheFilteredRows()
    {
        LogsFixture f;
        SheetClass &sheet = f.annSheet(*f.bench);
        addRows(sheet, {{Jan12, 200}, {Jan5, 210, true}, {Jan19, 190, false, true}});
        QCOMPARE(sheet.GetLogData(SheetClass::Average).value(0).toDouble(), 200.0);
        // Retests are kept and bad tests left out, so 210 drops out and the average is (200 + 190)
        // / 2 = 195.
        QCOMPARE(sheet.GetLogData(SheetClass::Average, true, false).value(0).toDouble(), 195.0);
        QCOMPARE(sheet.GetLogValue(SheetClass::AverageOfAll), 200.0f);

        SheetClass &empty = f.annSheet(*f.dash);
        // The average of no rows is null rather than 0, while the plain read of the same sheet has
        // no rows.
        QVERIFY(empty.GetLogData(SheetClass::Average, false, false).value(0).isNull());
        QCOMPARE(empty.GetLogData(SheetClass::ValueOrder, false, false).recordCount(), 0);
    }

    void choosingRows_data()
    {
        QTest::addColumn<bool>("moreIsBetter");
        QTest::addColumn<int>("selection");
        QTest::addColumn<int>("expectedRow"); // index into the rows added, -1 for none
        // Rows: 10 (Jan5), 12 (Jan12), 12 (Jan12 again), added in that order.
        QTest::newRow("most recent: the later row of the last day") << true << 1 << 2;
        // Both Jan12 rows hold 12. The tie goes to the row stored later, index 2.
        QTest::newRow("best, more is better: the later of the ties") << true << 2 << 2;
        QTest::newRow("worst, more is better") << true << 3 << 0;
        QTest::newRow("best, less is better") << false << 2 << 0;
        QTest::newRow("worst, less is better: the later of the ties") << false << 3 << 2;
        QTest::newRow("other numbers: most recent") << true << 9 << 2;
    }
    void choosingRows()
    {
        QFETCH(bool, moreIsBetter);
        QFETCH(int, selection);
        QFETCH(int, expectedRow);
        LogsFixture f;
        // The direction belongs to the template, so choosing the template decides whether 12 or 10
        // counts as best.
        SkillClass &skill = moreIsBetter ? *f.bench : *f.dash;
        SheetClass &sheet = f.annSheet(skill);
        // A sheet without rows gives ID 0 instead of an error, whatever the selection.
        QCOMPARE(sheet.GetLogRecordID(selection), 0);
        // The last two rows have the same date and value, so only their IDs can tell which one was
        // chosen.
        const QList<int> ids = addRows(sheet, {{Jan5, 10}, {Jan12, 12}, {Jan12, 12}});
        QCOMPARE(sheet.GetLogRecordID(selection), ids.at(expectedRow));
    }

    void valuesAndDatesOfTheChosenRow()
    {
        LogsFixture f;
        SheetClass &sheet = f.annSheet(*f.dash); // less is better
        const QList<int> ids = addRows(sheet, {{Jan12, 4.7f}, {Jan19, 4.9f}, {Jan5, 4.6f}});
        // Without a selection the most recent row is meant. Jan19 was added second, so this goes
        // by date and not by storing order.
        QCOMPARE(sheet.GetLogValue(), 4.9f);
        QCOMPARE(sheet.GetLogDate(), Jan19);
        QCOMPARE(sheet.GetLogValue(SheetClass::Best), 4.6f);
        QCOMPARE(sheet.GetLogDate(SheetClass::Best), Jan5);
        QCOMPARE(sheet.GetLogRecordID(Jan12), ids[0]);
        QCOMPARE(sheet.GetLogRecordID(QDate(2026, 2, 2)), 0);
        // Unlike the ID look-up, reading a value from a sheet without rows raises an error, and
        // the average raises a different one from the most recent value.
        QCOMPARE(errorNumberOf([&] { f.annSheet(*f.bench).GetLogValue(); }), 3021);
        QCOMPARE(errorNumberOf([&] { f.annSheet(*f.bench).GetLogValue(SheetClass::AverageOfAll); }),
                 94);
    }

    void addingForADayReplacesThatDay()
    {
        LogsFixture f;
        SheetClass &sheet = f.annSheet(*f.bench);
        sheet.AddTargetToHistory(200, false, false, Jan5);
        // The second write for Jan5 takes over the value and both flags and leaves one row, not
        // two.
        sheet.AddTargetToHistory(205, true, true, Jan5);
        QCOMPARE(sheet.GetLogDataRecordCount(), 1);
        Recordset row = *sheet.GetLogDataForDate(Jan5);
        QCOMPARE(row.value("HistoryValue").toFloat(), 205.0f);
        QCOMPARE(row.value("HistoryBadTest").toBool(), true);
        QCOMPARE(row.value("HistoryNeedRetest").toBool(), true);
        // A day without a row gives an empty result, so callers must test it before they
        // dereference it as above.
        QVERIFY(!sheet.GetLogDataForDate(Jan12));

        sheet.AddTargetToHistory2(207, Jan5);
        QCOMPARE(sheet.GetLogDataRecordCount(), 2);
        // Jan5 now has 205 and 207, and the row added later counts as the most recent.
        QCOMPARE(sheet.GetLogValue(), 207.0f);
    }

    void editsOfRows()
    {
        LogsFixture f;
        SheetClass &sheet = f.annSheet(*f.bench);
        const QList<int> ids = addRows(sheet, {{Jan5, 200}, {Jan12, 210}});
        QVERIFY(sheet.EditHistoryValue(199.5f, false, true, ids[0]));
        // Moves the older row from Jan5 past Jan12 to Jan19, which makes it the most recent. Its
        // retest flag does not keep it from being chosen.
        QVERIFY(sheet.EditHistoryDate(Jan19, ids[0]));
        QCOMPARE(sheet.GetLogValue(), 199.5f);
        QVERIFY(sheet.DeleteHistoryRecord(ids[1]));
        QCOMPARE(sheet.GetLogDataRecordCount(), 1);
    }

    void writesOfMissingRowsFail_data()
    {
        // The text picks the call to make and is also the end of the error source expected from
        // it.
        QTest::addColumn<QString>("operation");
        QTest::newRow("value") << "EditHistoryValue";
        QTest::newRow("delete") << "DeleteHistoryRecord";
        QTest::newRow("date") << "EditHistoryDate";
    }
    void writesOfMissingRowsFail()
    {
        QFETCH(QString, operation);
        LogsFixture f;
        SheetClass &sheet = f.annSheet(*f.bench);
        addRows(sheet, {{Jan5, 200}});
        try {
            if (operation == "EditHistoryValue")
                sheet.EditHistoryValue(1, false, false, 999);
            else if (operation == "DeleteHistoryRecord")
                sheet.DeleteHistoryRecord(999);
            else
                sheet.EditHistoryDate(Jan12, 999);
            QFAIL("a write of a missing row succeeded");
        } catch (const NumberedError &e) {
            QCOMPARE(e.number(), 4001);
            QCOMPARE(e.source(), QStringLiteral("SheetsCol.") + operation);
            QCOMPARE(e.description(), QStringLiteral("Could not update history file."));
        }
        // The failed write left the existing row as it was, and no transaction may stay open after
        // the error.
        QCOMPARE(sheet.GetLogValue(), 200.0f);
        QCOMPARE(f.db.transactionDepth(), 0);
    }

    void datesAreReadStrictly_data()
    {
        QTest::addColumn<QString>("text");
        // An invalid QDate marks a text that must raise an error rather than be completed or
        // corrected, such as a month without a day or 30 February.
        QTest::addColumn<QDate>("expected"); // invalid: refused
        QTest::newRow("ISO") << "2026-03-15" << QDate(2026, 3, 15);
        QTest::newRow("month/day/year") << "3/15/2026" << QDate(2026, 3, 15);
        QTest::newRow("blank") << "" << QDate();
        QTest::newRow("no day") << "2026-03" << QDate();
        QTest::newRow("impossible day") << "2/30/2026" << QDate();
        QTest::newRow("words") << "next Tuesday" << QDate();
        // A readable date followed by other text is refused whole; the date at its start is not
        // taken.
        QTest::newRow("an injection") << "1/1/2026# or 1=1" << QDate();
    }
    void datesAreReadStrictly()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        if (expected.isValid()) {
            QCOMPARE(HistoryDate::parse(text, "test"), expected);
            return;
        }
        try {
            HistoryDate::parse(text, "test");
            QFAIL("a text that is not a date was read");
        } catch (const NumberedError &e) {
            QCOMPARE(e.number(), 13);
            QVERIFY(e.description().contains("is not a date"));
        }
    }

    void anInvalidDateWritesNothing()
    {
        LogsFixture f;
        SheetClass &sheet = f.annSheet(*f.bench);
        // An invalid QDate raises the same error number as a text that can't be read, and the
        // count of 0 shows that neither way of adding stored a row first.
        QCOMPARE(errorNumberOf([&] { sheet.AddTargetToHistory(1, false, false, QDate()); }), 13);
        QCOMPARE(errorNumberOf([&] { sheet.AddTargetToHistory2(1, QDate()); }), 13);
        QCOMPARE(sheet.GetLogDataRecordCount(), 0);
    }

    void copyingHistory()
    {
        LogsFixture f;
        SheetClass &source = f.annSheet(*f.bench);
        addRows(source, {{Jan5, 200}, {Jan12, 210, true}, {Jan12, 215}});
        // The second athlete's sheet for the same template, so source and target differ in athlete
        // only.
        SheetClass &target = *f.varsity->Athletes().Item(2)->GetSheet(f.bench->ID);
        addRows(target, {{Jan5, 180}});

        // With the check, a day the target has is skipped, and so is the second
        // row of a day copied a moment before.
        QCOMPARE(target.CopyHistory(source.ID, true), 3);
        // Jan5 keeps the target's 180, the first Jan12 row brings 210 with its flag, and 215 is
        // skipped. CopyHistory still returned 3, so its result counts the source's rows and not
        // those written.
        QCOMPARE(values(target.GetLogData()), (QList<float>{180, 210}));
        QCOMPARE(target.GetLogDataForDate(Jan12)->value("HistoryBadTest").toBool(), true);
        // Without the check all three rows are added, even for days the target has: 2 + 3 = 5.
        QCOMPARE(target.CopyHistory(source.ID), 3);
        QCOMPARE(target.GetLogDataRecordCount(), 5);
        QCOMPARE(source.GetLogDataRecordCount(), 3);
        QCOMPARE(target.CopyHistory(f.annSheet(*f.dash).ID, true), 0);
    }
};

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
