/*
 * Compares the strings ComponentClass builds with literal expected texts. Table tests pair with a
 * function of the same name ending in _data, which Qt Test runs first to fill the columns that
 * QFETCH reads back by name. The row description tests share one fixture and must put back what
 * they change. The position list tests edit stored templates, so each builds its own fixture,
 * while the expression, rounding and index tests need only a default-constructed ComponentClass.
 */
#include "RankingsFixture.h"

#include "support/ErrorNumberOf.h"

#include <QLocale>
#include <QTest>

#include <memory>

// The texts views derive from a ranking template: row descriptions, the
// scoring expression, the rounding setting, and the position list its rows
// make up.
class TestComponentTexts : public QObject
{
    Q_OBJECT

    // One file for the cases that only read it.
    std::unique_ptr<RankingsFixture> m_shared;

private Q_SLOTS:
    // Qt Test calls this once before the first test function, so m_shared is set wherever a test
    // dereferences it.
    void initTestCase() { m_shared = std::make_unique<RankingsFixture>(); }
    void cleanupTestCase() { m_shared.reset(); }

    // Level 1 gives the bare name, level 2 adds the statistic and level 3 adds the time frame. The
    // rows leave their log group and template IDs at 0, because those are known only once the
    // fixture exists; rowDescriptions() fills them in.
    void rowDescriptions_data()
    {
        QTest::addColumn<ComponentRow>("row");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        // The baseline for the table: SourceType 1 reads "Most recent" and TimeFrame 1 adds no
        // words, so whatever else a case's text holds comes from the field that case changes.
        const ComponentRow bench{.RowActive = true, .Source = 2, .SourceType = 1, .TimeFrame = 1};
        // Captures bench by value and edits a fresh copy on each call, so no case sees the changes
        // of another.
        auto with = [bench](auto change) {
            ComponentRow row = bench;
            change(row);
            return row;
        };
        // The expected date goes through the default locale's short format, so the date cases do
        // not depend on the regional settings of the machine that runs them.
        const QString date = QLocale().toString(QDate(2025, 9, 1), QLocale::ShortFormat);
        QTest::newRow("level 1 is the name") << bench << 1 << "Bench Press";
        QTest::newRow("no level is level 1") << bench << 0 << "Bench Press";
        QTest::newRow("most recent") << bench << 2 << "Most recent Bench Press";
        QTest::newRow("average") << with([](ComponentRow &r) { r.SourceType = 2; }) << 2
                                 << "Average Bench Press";
        // The improvement statistics put their word after the name, whereas average, best and
        // worst put theirs in front.
        QTest::newRow("improvement")
            << with([](ComponentRow &r) { r.SourceType = 3; }) << 2 << "Bench Press Improvement";
        QTest::newRow("improvement %")
            << with([](ComponentRow &r) { r.SourceType = 4; }) << 2 << "Bench Press Improvement%";
        // RankIt adds "place" and Reverse then adds "reversed". The next case shows that Reverse
        // has no effect by itself.
        QTest::newRow("improvement % place reversed") << with([](ComponentRow &r) {
            r.SourceType = 4;
            r.RankIt = r.Reverse = true;
        }) << 2 << "Bench Press Improvement% place reversed";
        QTest::newRow("reverse without place adds nothing")
            << with([](ComponentRow &r) { r.Reverse = true; }) << 2 << "Most recent Bench Press";
        QTest::newRow("best") << with([](ComponentRow &r) { r.SourceType = 5; }) << 2
                              << "Best Bench Press";
        QTest::newRow("worst") << with([](ComponentRow &r) { r.SourceType = 6; }) << 2
                               << "Worst Bench Press";
        // An unknown statistic empties the whole text; it does not fall back to the name.
        QTest::newRow("unknown statistic")
            << with([](ComponentRow &r) { r.SourceType = 9; }) << 2 << "";
        QTest::newRow("all dates") << bench << 3 << "Most recent Bench Press";
        QTest::newRow("as of") << with([](ComponentRow &r) {
            r.TimeFrame = 2;
            r.TheDate = QDate(2025, 9, 1);
        }) << 3 << "Most recent Bench Press as of " + date;
        QTest::newRow("since") << with([](ComponentRow &r) {
            r.TimeFrame = 3;
            r.TheDate = QDate(2025, 9, 1);
        }) << 3 << "Most recent Bench Press since " + date;
        // This time frame reads BeginDate and EndDate instead of TheDate. Both hold the same day,
        // so one formatted date serves for both ends.
        QTest::newRow("between") << with([](ComponentRow &r) {
            r.TimeFrame = 4;
            r.BeginDate = r.EndDate = QDate(2025, 9, 1);
        }) << 3 << "Most recent Bench Press between " + date + " and " + date;
        // PreviousType 2 supplies the word "weeks" and PreviousValue the 3. The word "place"
        // belongs to the statistic, so it comes before the time frame.
        QTest::newRow("previous weeks, place") << with([](ComponentRow &r) {
            r.TimeFrame = 5;
            r.PreviousValue = 3;
            r.PreviousType = 2;
            r.RankIt = true;
        }) << 3 << "Most recent Bench Press place during the previous 3 weeks";
        // PreviousType keeps its default here, so no unit word follows, and the fraction is
        // printed as 2.5 without padding zeros.
        QTest::newRow("previous without unit") << with([](ComponentRow &r) {
            r.TimeFrame = 5;
            r.PreviousValue = 2.5f;
        }) << 3 << "Most recent Bench Press during the previous 2.5";
        QTest::newRow("this season") << with([](ComponentRow &r) { r.TimeFrame = 6; }) << 3
                                     << "Most recent Bench Press this season";
        QTest::newRow("last off-season") << with([](ComponentRow &r) { r.TimeFrame = 13; }) << 3
                                         << "Most recent Bench Press last off-season";
        // In contrast to an unknown statistic, an unknown time frame drops only its own part and
        // leaves the level 2 text standing.
        QTest::newRow("unknown time frame")
            << with([](ComponentRow &r) { r.TimeFrame = 14; }) << 3 << "Most recent Bench Press";
        QTest::newRow("inactive") << with([](ComponentRow &r) { r.RowActive = false; }) << 3 << "";
        // 999 is not 0, so rowDescriptions() leaves it in place and the lookup of the log template
        // finds nothing.
        QTest::newRow("log template gone")
            << with([](ComponentRow &r) { r.SourceChildID = 999; }) << 3 << "";
        // Level 1 also needs the log group: with the group missing, not even the name is returned.
        QTest::newRow("log group gone")
            << with([](ComponentRow &r) { r.SourceParentID = 999; }) << 1 << "";
    }
    // Puts the case's row into slot 4 of the shared template, asks for its text and clears the
    // slot again. The other shared test reads slot 1, so slot 4 is free to use.
    void rowDescriptions()
    {
        QFETCH(ComponentRow, row);
        QFETCH(int, level);
        QFETCH(QString, text);
        RankingsFixture &f = *m_shared;
        // An ID of 0 means the case did not choose one and gets the fixture's Strength group or
        // Bench Press template. Cases that want a missing source pass a nonzero ID, which survives
        // this step.
        if (row.SourceParentID == 0)
            row.SourceParentID = f.strength->ID;
        if (row.SourceChildID == 0)
            row.SourceChildID = f.bench->ID;
        // Row() returns a reference, so this assignment changes the template in memory directly,
        // without going through EditRow().
        f.power->Row(4) = row;
        QCOMPARE(f.power->RowDescription(4, level), text);
        f.power->Row(4) = {};
    }

    // The mode is checked before the row number. In RowsMode row 11 raises error 9, yet in
    // SingleSourceMode the same call returns an empty string without an error.
    void rowDescriptionsNeedTheRowsMode()
    {
        RankingsFixture &f = *m_shared;
        QCOMPARE(f.power->RowDescription(1), QStringLiteral("Bench Press"));
        QCOMPARE(errorNumberOf([&] { f.power->RowDescription(11); }), 9);
        f.power->Mode = ComponentClass::SingleSourceMode;
        QCOMPARE(f.power->RowDescription(1, 3), QString());
        QCOMPARE(f.power->RowDescription(11), QString());
        // The fixture is shared, so the mode has to go back to RowsMode or later description cases
        // would get empty strings.
        f.power->Mode = ComponentClass::RowsMode;
    }

    // Type 1 is the sum, 2 the average and 3 the formula. With forDisplay set, the sum and the
    // average give a fixed label in place of the row list.
    void calculationExpressions_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("activeRows");
        QTest::addColumn<bool>("forDisplay");
        QTest::addColumn<QString>("expression");
        QTest::newRow("sum") << 1 << QList<int>{2, 7} << false << "row2+row7";
        QTest::newRow("sum of rows 1, 3, 10")
            << 1 << QList<int>{1, 3, 10} << false << "row1+row3+row10";
        // The divisor is the number of active rows: rows 2 and 7 make two, hence "/2".
        QTest::newRow("average") << 2 << QList<int>{2, 7} << false << "(row2+row7)/2";
        QTest::newRow("sum of one") << 1 << QList<int>{4} << false << "row4";
        // An average keeps its brackets and divisor even for a single row, where a sum shrinks to
        // the bare row name.
        QTest::newRow("average of one") << 2 << QList<int>{4} << false << "(row4)/1";
        QTest::newRow("sum of none") << 1 << QList<int>{} << false << "No Active Rows";
        QTest::newRow("average of none") << 2 << QList<int>{} << false << "No Active Rows";
        // The label does not look at the rows, so it appears with none active, where the
        // expression would read "No Active Rows".
        QTest::newRow("sum label") << 1 << QList<int>{} << true << "Sum All Rows";
        QTest::newRow("average label") << 2 << QList<int>{4} << true << "Average All Rows";
        QTest::newRow("formula") << 3 << QList<int>{1} << false << "row1*2";
        QTest::newRow("formula label") << 3 << QList<int>{1} << true << "row1*2";
        QTest::newRow("unknown type") << 4 << QList<int>{1} << false << "";
    }
    void calculationExpressions()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, activeRows);
        QFETCH(bool, forDisplay);
        QFETCH(QString, expression);
        ComponentClass component;
        // The table carries an int for QFETCH, while the field is a qint16, so the value is
        // narrowed explicitly.
        component.CalculationType = qint16(type);
        component.Formula = QStringLiteral("row1*2");
        for (int n : activeRows)
            component.Row(n).RowActive = true;
        QCOMPARE(component.GetCalculationExpression(forDisplay), expression);
        // RowCount() counts active rows, not slots: {2, 7} gives 2 and an empty list gives 0.
        QCOMPARE(component.RowCount(), int(activeRows.size()));
    }

    void roundingDescriptions_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<float>("multiple");
        QTest::addColumn<QString>("text");
        // Type 0 ignores the multiple, so the 5 does not show up in the text.
        QTest::newRow("none") << 0 << 5.0f << "None";
        QTest::newRow("nearest") << 1 << 5.0f << "Nearest 5";
        QTest::newRow("up") << 2 << 0.5f << "Up 0.5";
        QTest::newRow("down") << 3 << 0.5f << "Down 0.5";
        // An unknown type contributes no word, but the space and the multiple are still written,
        // which is why the expected text starts with a space.
        QTest::newRow("unknown") << 7 << 5.0f << " 5";
    }
    void roundingDescriptions()
    {
        QFETCH(int, type);
        QFETCH(float, multiple);
        QFETCH(QString, text);
        ComponentClass component;
        component.ResultRoundingType = qint16(type);
        component.ResultRoundingMultiple = multiple;
        QCOMPARE(component.RoundingDescription(), text);
    }

    // Joins the lists in row order and keeps the first occurrence of each name. Bench Press gives
    // QB,WR and the dash gives WR,TE, so WR is taken once and the result is QB,WR,TE.
    void positionListIsTheUnionOfTheActiveRowsLists()
    {
        RankingsFixture f;
        SkillClass &squat = f.strength->Skills().Add(QStringLiteral("Squat"), 0);
        f.bench->Edit({.PositionList = QStringLiteral("QB,WR")});
        f.dash->Edit({.PositionList = QStringLiteral("WR,TE")});
        squat.Edit({.PositionList = QStringLiteral("OL")});
        f.power->EditRow(3, RankingsFixture::logRow(squat));
        // Row 3 is first filled as an active Squat row and then replaced by an inactive one with
        // the same source. Squat's OL must therefore stay out of the union.
        f.power->EditRow(3, {.RowActive = false,
                             .Source = 2,
                             .SourceParentID = f.strength->ID,
                             .SourceChildID = squat.ID});
        f.power->UpdatePositionList();
        QCOMPARE(f.power->PositionList(), QStringLiteral("QB,WR,TE"));
        // UpdatePositionList() also writes the result to the file, not just to the object.
        QCOMPARE(RankingsFixture::componentColumn(*f.power, "ComponentPositionList").toString(),
                 QStringLiteral("QB,WR,TE"));
        QCOMPARE(f.power->GetPositionListArray(), QStringList({"QB", "WR", "TE"}));

        // Names are whole: "R" is not inside "WR".
        f.dash->Edit({.PositionList = QStringLiteral("R")});
        // The list is rebuilt from the rows and not added to: TE disappears because no active row
        // names it any more, while WR stays through Bench Press.
        f.power->UpdatePositionList();
        QCOMPARE(f.power->PositionList(), QStringLiteral("QB,WR,R"));
    }

    // No call to UpdatePositionList() is made here: setPositionList() on the log template must
    // refresh the ranking templates that use it. Quarterback comes from row 1 and Receiver from
    // the dash in row 2.
    void aLogTemplatesNewPositionsReachItsRankingTemplates()
    {
        RankingsFixture f;
        f.bench->setPositionList(QStringLiteral("Quarterback"));
        QCOMPARE(f.power->PositionList(), QStringLiteral("Quarterback,Receiver"));
    }

    // The active row 3 names log template 4242, which does not exist. The update has to skip it
    // without raising and still collect the positions of the other rows.
    void aRowWhoseLogTemplateIsGoneAddsNoPositions()
    {
        RankingsFixture f;
        f.power->EditRow(3, {.RowActive = true, .Source = 2, .SourceChildID = 4242});
        f.power->UpdatePositionList();
        QCOMPARE(f.power->PositionList(), QStringLiteral("Receiver"));
    }

    // Rows run from 1 to 10 and 0 is rejected too, so the numbers are not zero-based. Slot 6 of
    // UserMemory is just past its last slot, 5, which the lines below write and read back.
    void indexesOutsideTheirRangeRaise()
    {
        ComponentClass component;
        QCOMPARE(errorNumberOf([&] { component.Row(0); }), 9);
        QCOMPARE(errorNumberOf([&] { component.Row(11); }), 9);
        QCOMPARE(errorNumberOf([&] { component.UserMemory(6); }), 9);
        component.UserMemory(5) = 12;
        QCOMPARE(component.UserMemory(5).toInt(), 12);
    }
};

// Supplies a main() that runs the class under a QCoreApplication, with no GUI needed. The moc
// include that follows is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestComponentTexts)
#include "tst_componenttexts.moc"
