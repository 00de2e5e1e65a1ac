#include "BenchmarkDatabase.h"
#include "TeamWork.h"

#include "common/DecimalText.h"
#include "common/GlobalState.h"
#include "engine/Database.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/Programs.h"
#include "model/organisation/Sports.h"
#include "model/organisation/Teams.h"
#include "model/rankings/Measures.h"
#include "model/rankings/ReadingClass.h"
#include "model/rankings/Readings.h"
#include "support/FakePrompter.h"
#include "support/TestHome.h"

#include <QDir>
#include <QTest>

namespace {

QList<CombineRecord> combineRecords()
{
    return ReadCombineFile(QDir(qEnvironmentVariable("VANTREL_TEST_DATA"))
                               .filePath(QStringLiteral("combine_pro_day.csv")));
}

BenchmarkSizes tinySizes()
{
    BenchmarkSizes sizes;
    sizes.Programs = 1;
    sizes.SportsPerProgram = 2;
    sizes.Teams = 3;
    sizes.Athletes = 13;
    sizes.LogGroupsPerSport = 2;
    sizes.HistoryRows = 400;
    sizes.Years = 2;
    return sizes;
}

int rows(const QString &table, const QVariantList &params = {})
{
    return Global()
        .CurrentDatabase
        ->openRecordset(QStringLiteral("SELECT count(*) AS n FROM ") + table, params)
        .value(QStringLiteral("n"))
        .toInt();
}

// Every History row as text, in key order.
QStringList historyRows()
{
    Recordset rs = Global().CurrentDatabase->openRecordset(QStringLiteral(
        "SELECT HistorySheetID, HistoryDate, HistoryValue, HistoryBadTest, HistoryNeedRetest "
        "FROM History ORDER BY HistoryID"));
    QStringList lines;
    for (; !rs.eof(); rs.moveNext())
        lines.append(QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(rs.value(0).toInt())
                         .arg(rs.value(1).toDate().toString(Qt::ISODate))
                         .arg(rs.value(2).toDouble())
                         .arg(rs.value(3).toBool())
                         .arg(rs.value(4).toBool()));
    return lines;
}

} // namespace

class TestBenchmarkDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        Global().releaseModel();
        Global().CurrentDatabase.reset();
    }

    void writesTheRequestedSizesWithDatedHistory()
    {
        TestHome home;
        const BenchmarkSummary s =
            BenchmarkDatabase(combineRecords(), tinySizes()).generate(home.file("a.mdb"));
        QCOMPARE(s.Sports, 2);
        QCOMPARE(s.Teams, 3);
        QCOMPARE(s.Athletes, 13);
        QCOMPARE(s.HistoryRows, qint64(400));
        QCOMPARE(rows("Athletes"), 13);
        QCOMPARE(rows("Sheets"), s.Sheets);
        QCOMPARE(s.Sheets, 13 * 20);
        QCOMPARE(rows("History"), 400);
        // The sports' sections; a new file also carries those of its
        // preconfigured report templates.
        QCOMPARE(rows("Pages JOIN Workouts ON WorkoutID = PageWorkoutID WHERE WorkoutSportID <> 0"),
                 s.Pages);
        QVERIFY(s.Components > 0);
        // Every row belongs to a sheet and lies in the two dated years.
        QCOMPARE(rows("History LEFT JOIN Sheets ON SheetID = HistorySheetID WHERE SheetID IS "
                      "NULL OR HistoryDate < ? OR HistoryDate > ?",
                      {QDate(2021, 1, 1), QDate(2023, 1, 1)}),
                 0);
        // The dash times follow the real ones.
        const double dash =
            Global()
                .CurrentDatabase
                ->openRecordset(
                    QStringLiteral("SELECT avg(HistoryValue) FROM History JOIN Sheets ON SheetID = "
                                   "HistorySheetID JOIN Skills ON SkillID = SheetSkillID WHERE "
                                   "SkillDescription = ?"),
                    {QStringLiteral("40-Yard Dash")})
                .value(0)
                .toDouble();
        QVERIFY2(dash > 4.2 && dash < 6, qPrintable(QString::number(dash)));
    }

    // Every value is one a coach types, to the hundredth at most (8.93), never
    // a float next to it (8.929999).
    void historyValuesAreTypedValues()
    {
        TestHome home;
        BenchmarkDatabase(combineRecords(), tinySizes()).generate(home.file("a.mdb"));
        Recordset rs = Global().CurrentDatabase->openRecordset(
            QStringLiteral("SELECT HistoryValue FROM History"));
        QStringList untyped;
        for (; !rs.eof(); rs.moveNext()) {
            const QString text = ShortestDecimalText(rs.value(0).toFloat());
            if (text.indexOf(QLatin1Char('.')) >= 0 &&
                text.size() - text.indexOf(QLatin1Char('.')) > 3)
                untyped << text;
        }
        QVERIFY2(untyped.isEmpty(), qPrintable(untyped.join(u' ')));
    }

    void theSameSeedWritesTheSameFile()
    {
        TestHome home;
        BenchmarkDatabase(combineRecords(), tinySizes()).generate(home.file("a.mdb"));
        const QStringList first = historyRows();
        BenchmarkDatabase(combineRecords(), tinySizes()).generate(home.file("b.mdb"));
        QCOMPARE(historyRows(), first);
    }

    void teamRankingsCalculateFromTheGeneratedHistory()
    {
        TestHome home;
        FakePrompter prompter;
        prompter.allowMessages = false;
        const BenchmarkSummary s =
            BenchmarkDatabase(combineRecords(), tinySizes()).generate(home.file("a.mdb"));
        TeamClass *team = Global().AllPrograms().Item(1)->Sports().Item(1)->Teams().Item(1);
        QCOMPARE(team->ID, s.LargeTeamID);
        const TeamWork work(*team);
        QCOMPARE(int(work.components().size()), 8);
        QVERIFY(work.recalculate());
        int placed = 0;
        for (AthleteClass &athlete : team->Athletes())
            for (MeasureClass &measure : athlete.Measures())
                for (ReadingClass &reading : measure.Readings())
                    placed += reading.TeamRank == 1;
        QVERIFY(placed > 0);
        QCOMPARE(
            qint64(work.readLogData()),
            qint64(rows(QStringLiteral("History JOIN Sheets ON SheetID = HistorySheetID JOIN "
                                       "Books ON BookID = SheetBookID JOIN Athletes ON AthleteID "
                                       "= BookAthleteID WHERE AthleteTeamID = ?"),
                        {team->ID})));
    }
};

QTEST_GUILESS_MAIN(TestBenchmarkDatabase)
#include "tst_benchmarkdatabase.moc"
