/*
 * Compares the bulk reads of TeamLogData, which take a list of sheet IDs, with the reads each
 * SheetClass does for itself. Both sides are turned into text lines by the describe() overloads,
 * so a mismatch shows value, date and flags. The data rows first alter the History table with one
 * SQL statement, to bring in ties, Nulls and odd formats. A second test repeats the bulk reads
 * with a forced number of parts and expects the same lines as from a single part.
 */
#include "HistoryFixture.h"

#include "engine/SplitRead.h"
#include "model/logs/TeamLogData.h"

#include <QTest>

namespace {

using TeamLogData::Entry;

// An entry as the views convert a GetLogData row.
Entry entryOf(const Recordset &rows)
{
    // A Null value becomes 0 and a Null date an invalid QDate here, so the bulk reads have to
    // convert such rows in the same way to compare equal.
    return {rows.value(QStringLiteral("HistoryValue")).toFloat(),
            rows.value(QStringLiteral("HistoryDate")).toDate(),
            rows.value(QStringLiteral("HistoryBadTest")).toInt() != 0,
            rows.value(QStringLiteral("HistoryNeedRetest")).toInt() != 0};
}

// One entry as a line: 210 on 2 January 2026 with neither flag set gives "210 2026-01-02 --". X
// stands for a bad test and R for a needed retest. An invalid date leaves its place empty.
QString describe(const Entry &e)
{
    return QStringLiteral("%1 %2 %3%4")
        .arg(e.value)
        .arg(e.date.toString(Qt::ISODate))
        .arg(e.badTest ? QLatin1Char('X') : QLatin1Char('-'))
        .arg(e.needRetest ? QLatin1Char('R') : QLatin1Char('-'));
}

QStringList describe(const QList<Entry> &entries)
{
    QStringList lines;
    for (const Entry &e : entries)
        lines << describe(e);
    return lines;
}

QStringList describe(std::span<const Entry> entries)
{
    QStringList lines;
    for (const Entry &e : entries)
        lines << describe(e);
    return lines;
}

// Goes to the first row itself, so it does not matter where the recordset stands when it is passed
// in.
QStringList describe(Recordset rows)
{
    QStringList lines;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        lines << describe(entryOf(rows));
    return lines;
}

} // namespace

// The History of many sheets read at once gives each sheet what its own reads
// give, whatever the rows hold and in whatever order they were stored.
class TestTeamLogData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matchesEachSheetsOwnReads_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("as logged") << QString();
        // A day logged after a later one: the rows are put in date order.
        QTest::newRow("logged out of order")
            << "UPDATE History SET HistoryDate = '2026-01-02' WHERE HistoryValue = 210";
        // With all values and dates the same, neither sort order can tell the rows apart, so the
        // bulk read must break ties just as the sheet's own read does.
        QTest::newRow("equal values and days")
            << "UPDATE History SET HistoryValue = 200, HistoryDate = '2026-01-05'";
        // The lines show the date without its time, so the time can make itself felt only through
        // the order of the rows.
        QTest::newRow("a time of day")
            << "UPDATE History SET HistoryDate = '2026-01-04 10:30:00' WHERE HistoryValue = 210";
        QTest::newRow("a date written otherwise")
            << "UPDATE History SET HistoryDate = '2026/01/13' WHERE HistoryValue = 205";
        QTest::newRow("a Null date") << "UPDATE History SET HistoryDate = NULL WHERE HistoryValue "
                                        "IN (205, 180)";
        // Null values matter for the average and the count as well as for the order by value.
        QTest::newRow("a Null value")
            << "UPDATE History SET HistoryValue = NULL WHERE HistoryValue IN (210, 190)";
        QTest::newRow("a value as text")
            << "UPDATE History SET HistoryValue = 'n/a' WHERE HistoryValue = 200";
        QTest::newRow("flags as text and Null")
            << "UPDATE History SET HistoryBadTest = '1', HistoryNeedRetest = NULL "
               "WHERE HistoryValue IN (205, 150)";
    }

    void matchesEachSheetsOwnReads()
    {
        QFETCH(QString, change);
        HistoryFixture f;
        HistoryFixture::add(*f.di, *f.bench, HistoryFixture::Jan5, 230);
        // The change must be in the table before either side reads, so that both see the same
        // rows.
        if (!change.isEmpty())
            Global().CurrentDatabase->execute(change);
        QList<const SheetClass *> sheets;
        QList<int> ids;
        for (const TeamClass *team : {f.varsity, f.jv})
            for (const AthleteClass &athlete : team->Athletes())
                for (const BookClass &book : athlete.Books())
                    for (const SheetClass &sheet : book.Sheets()) {
                        // The address is kept until the end of the test, so the loops have to go
                        // by reference. A copy of a sheet would be gone after its turn of the
                        // loop.
                        sheets << &sheet;
                        ids << sheet.ID;
                    }
        // Makes sure there are enough sheets for a bulk read to mix them up. With a few or none,
        // the comparisons below would prove little.
        QVERIFY(sheets.size() > 8);

        for (const int sortBy : {SheetClass::DateOrder, SheetClass::ValueOrder}) {
            for (const bool flagged : {true, false}) {
                // value() gives an empty list for a sheet missing from the hash, which equals the
                // empty list of a sheet whose own read finds no rows.
                const QHash<int, QList<Entry>> all =
                    TeamLogData::rows(ids, sortBy, flagged, flagged);
                for (const SheetClass *sheet : std::as_const(sheets))
                    QCOMPARE(describe(all.value(sheet->ID)),
                             describe(sheet->GetLogData(sortBy, flagged, flagged)));
            }
            for (const bool last : {false, true}) {
                // One entry for each sheet that has rows: the last or the first in the given
                // order. It is checked against the sheet's own read with both flag arguments
                // false.
                const QHash<int, Entry> chosen = TeamLogData::chosenRows(ids, sortBy, last);
                for (const SheetClass *sheet : std::as_const(sheets)) {
                    Recordset own = sheet->GetLogData(sortBy, false, false);
                    // A sheet without rows must be missing from the hash. A default Entry in its
                    // place would look like a logged value of 0.
                    QCOMPARE(chosen.contains(sheet->ID), own.recordCount() > 0);
                    // An empty recordset has no first or last row to move to.
                    if (own.recordCount() == 0)
                        continue;
                    last ? own.moveLast() : own.moveFirst();
                    QCOMPARE(describe(chosen.value(sheet->ID)), describe(entryOf(own)));
                }
            }
        }
        const QHash<int, double> averages = TeamLogData::averages(ids);
        const QHash<int, int> counts = TeamLogData::counts(ids);
        for (const SheetClass *sheet : std::as_const(sheets)) {
            const QVariant average = sheet->GetLogData(SheetClass::Average).value(0);
            // The sheet's own average is Null when there is nothing to average, and the bulk
            // result then has no key for that sheet. The next line still holds, as both sides fall
            // back to 0.
            QCOMPARE(averages.contains(sheet->ID), !average.isNull());
            QCOMPARE(averages.value(sheet->ID), average.toDouble());
            // A sheet missing from the counts reads as 0, so this does not ask whether empty
            // sheets have a key.
            QCOMPARE(counts.value(sheet->ID), sheet->GetLogDataRecordCount());
        }
    }

    // Read in several parts at once, each sheet's rows are those of one read.
    void sameInAnyNumberOfParts_data() { matchesEachSheetsOwnReads_data(); }
    void sameInAnyNumberOfParts()
    {
        QFETCH(QString, change);
        HistoryFixture f;
        HistoryFixture::add(*f.di, *f.bench, HistoryFixture::Jan5, 230);
        if (!change.isEmpty())
            Global().CurrentDatabase->execute(change);
        QList<int> ids;
        for (const TeamClass *team : {f.varsity, f.jv})
            for (const AthleteClass &athlete : team->Athletes())
                for (const BookClass &book : athlete.Books())
                    for (const SheetClass &sheet : book.Sheets())
                        ids.prepend(sheet.ID);
        // Does all the reads with the given number of parts and returns them as lines, in the
        // order of ids, so that two runs can be compared as a whole.
        const auto read = [&](int parts) {
            // Has to be a named local: it must live until the lambda returns, and a temporary
            // would be destroyed before the first read.
            const SplitRead::ForcedParts forced(parts);
            QStringList lines;
            for (const int sortBy : {SheetClass::DateOrder, SheetClass::ValueOrder}) {
                for (const bool flagged : {true, false}) {
                    const TeamLogData::SheetEntries all =
                        TeamLogData::entries(ids, sortBy, flagged, flagged);
                    // A line is the ID, a colon and the entries joined by "|". A sheet without
                    // entries still gives a line, such as "12:", so a lost sheet cannot shift the
                    // others unnoticed.
                    for (const int id : std::as_const(ids))
                        lines << QString::number(id) + QLatin1Char(':') +
                                     describe(all.of(id)).join(u'|');
                }
                for (const bool last : {false, true}) {
                    const QHash<int, Entry> chosen = TeamLogData::chosenRows(ids, sortBy, last);
                    for (const int id : std::as_const(ids))
                        lines << QString::number(id) + QLatin1Char(':') +
                                     (chosen.contains(id) ? describe(chosen.value(id)) : QString());
                }
            }
            return lines;
        };
        const QStringList inOne = read(1);
        // At least one line must carry an entry after its colon. Otherwise reads that found
        // nothing would agree with each other and the test would pass.
        QVERIFY(std::any_of(inOne.cbegin(), inOne.cend(),
                            [](const QString &line) { return !line.endsWith(QLatin1Char(':')); }));
        for (const int parts : {2, 3, 5})
            QCOMPARE(read(parts), inOne);
    }
};

QTEST_GUILESS_MAIN(TestTeamLogData)
#include "tst_teamlogdata.moc"
