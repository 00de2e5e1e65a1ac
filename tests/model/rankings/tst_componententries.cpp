/*
 * A ComponentDefinition and the raw texts of the number boxes go into ComponentEntryChecks::check,
 * which returns either a refusal with title and text or nothing. When it passes, it has written
 * the numbers read from the texts into the definition; when it refuses, the definition is
 * unchanged. The tests start from an entry that passes and alter one thing at a time, so a refusal
 * can be traced to that change. The last test covers ComponentPositions, which collects the
 * positions of the chosen log templates and picks the ones named in a text.
 */
#include "model/rankings/ComponentDefinition.h"
#include "model/rankings/ComponentEntryChecks.h"
#include "model/rankings/ComponentPositions.h"
#include "model/rankings/RankingsFixture.h"

#include <QTest>

// What OK makes of the ranking template dialog's entries: the checks in their
// order, the typed numbers, and the positions the rows' log templates offer.
class TestComponentEntries : public QObject
{
    Q_OBJECT

private:
    // A new template that passes: row 1 on Bench Press, summed.
    static ComponentDefinition valid(const RankingsFixture &f)
    {
        ComponentDefinition d;
        d.Description = QStringLiteral("Strength Score");
        d.Rows[0] = RankingsFixture::logRow(*f.bench);
        return d;
    }
    // Texts that pass in the number boxes. Each row has a readable count for Previous, so it
    // cannot cause a refusal unless a test changes it.
    static ComponentEntryTexts texts()
    {
        ComponentEntryTexts t;
        t.DecimalPlaces = QStringLiteral("0");
        t.RoundingMultiple = QStringLiteral("1");
        t.PreviousValues.fill(QStringLiteral("3"));
        return t;
    }

private Q_SLOTS:
    void okRefusesEntriesInTheirOrder_data()
    {
        // The change is a small command, read in the test below: either "field=value" or a keyword
        // such as "inactive". A new field needs a branch there, or the entry stays valid and the
        // row fails.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty name") << "name="
                                    << "Scoring Formula"
                                    << "Invalid ranking template name.";
        QTest::newRow("no active row") << "inactive"
                                       << "Scoring Formula"
                                       << "You must have at least one row set to active.";
        QTest::newRow("active row without a log template")
            << "row2 active without log"
            << "Scoring Formula"
            << "Row 2 is active but has no log template.";
        QTest::newRow("formula chosen, box empty") << "formula="
                                                   << "Scoring Formula"
                                                   << "Invalid scoring calculation formula.";
        // "Row1" takes positions 1 to 4 and the asterisk 6, so "Speed" starts at 8. The
        // evaluator's message follows the dialog's own text after a blank line.
        QTest::newRow("formula with an unknown name")
            << "formula=Row1 * Speed"
            << "Scoring Formula"
            << "Invalid scoring calculation formula.\r\n\r\nUnknown name \"Speed\" at position 8";
        // 256 and, in the next row, -1 are the nearest whole numbers outside the range on either
        // side.
        QTest::newRow("decimal places above the range")
            << "places=256"
            << "Scoring Formula"
            << "Decimal places must be a whole number from 0 to 255.";
        QTest::newRow("negative decimal places")
            << "places=-1"
            << "Scoring Formula"
            << "Decimal places must be a whole number from 0 to 255.";
        QTest::newRow("multiple that is no number") << "multiple=ten"
                                                    << "Scoring Formula"
                                                    << "Invalid rounding multiple.";
        QTest::newRow("count of Previous that is no number")
            << "previous=x"
            << "Scoring Formula"
            << "Invalid number of periods for \"Previous\" in row 1.";
        QTest::newRow("name of a template of the same group")
            << "name=Power Index"
            << "New Ranking Template"
            << "This ranking template name is already in use.  Please use another name.";
        QTest::newRow("same name in other letter case")
            << "name=power index"
            << "New Ranking Template"
            << "This ranking template name is already in use.  Please use another name.";
        // Names must be unique across the ranking groups of the sport, not just within one; for
        // another group the message also names that group.
        QTest::newRow("name of a template of another group")
            << "name=Speed Score"
            << "New Ranking Template"
            << "This ranking template name is already in use in ranking group Speed.  Please "
               "use another name.";
    }
    void okRefusesEntriesInTheirOrder()
    {
        QFETCH(QString, change);
        QFETCH(QString, title);
        QFETCH(QString, message);
        RankingsFixture f;
        // Adds a second ranking group with a template of its own, which the last row of the table
        // collides with.
        f.sport->Rankings()
            .Add(QStringLiteral("Speed"), 0)
            .Components()
            .Add(QStringLiteral("Speed Score"), 0);
        ComponentDefinition d = valid(f);
        ComponentEntryTexts t = texts();
        // Everything after the first equals sign; it is empty for "name=" and for the keywords
        // without one.
        const QString value = change.section(u'=', 1);
        if (change.startsWith(u"name="))
            d.Description = value;
        else if (change == u"inactive")
            d.Rows[0].RowActive = false;
        else if (change.startsWith(u"row2"))
            d.Rows[1].RowActive = true;
        else if (change.startsWith(u"formula=")) {
            d.CalculationType = ComponentClass::FormulaCalculation;
            d.Formula = value;
        } else if (change.startsWith(u"places="))
            t.DecimalPlaces = value;
        else if (change.startsWith(u"multiple="))
            t.RoundingMultiple = value;
        else if (change.startsWith(u"previous=")) {
            // The count for Previous is checked only when the row's time frame uses it, so the
            // time frame has to be set to 5 for the bad text to matter.
            d.Rows[0].TimeFrame = 5;
            t.PreviousValues[0] = value;
        }
        // The copy is taken after the change and before the check, so the comparison below shows
        // that a refused entry leaves no half-written numbers in the definition.
        const ComponentDefinition before = d;
        // ID 0 means a new template, so an existing template of the same name counts as a
        // conflict.
        const auto refusal = ComponentEntryChecks::check(d, t, f.sport, f.combine, 0);
        QVERIFY(refusal);
        QCOMPARE(refusal->title, title);
        QVERIFY2(refusal->text.startsWith(message), qPrintable(refusal->text));
        QVERIFY(d == before);
    }

    void okPassesTheTemplatesOwnNameAndFormulasTheEvaluatorReads()
    {
        RankingsFixture f;
        ComponentDefinition d = valid(f);
        d.Description = f.power->Description;
        d.CalculationType = ComponentClass::FormulaCalculation;
        d.Formula = QStringLiteral("AvgList(Row1, Weight / 10) + Int(Age)");
        // Passing the template's own ID keeps it from colliding with its own name. With ID 0 the
        // same name is refused, as the table above shows.
        QVERIFY(!ComponentEntryChecks::check(d, texts(), f.sport, f.combine, f.power->ID));
        // An inactive row may keep no log template; a blank name passes.
        d.Description = QStringLiteral("  ");
        d.Rows[4] = ComponentRow{};
        QVERIFY(!ComponentEntryChecks::check(d, texts(), f.sport, f.combine, 0));
    }

    void typedNumbersBecomeTheStoredOnes_data()
    {
        QTest::addColumn<QString>("places");
        QTest::addColumn<QString>("multiple");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("storedPlaces");
        QTest::addColumn<float>("storedMultiple");
        QTest::addColumn<float>("storedCount");
        // 2.5 places become 2, and 3.5 in the next row become 4: a half goes to the even
        // neighbour. The multiple and the count are not rounded, so a count of 1.5 stays 1.5.
        QTest::newRow("halves to the even neighbour, down") << "2.5"
                                                            << "0.05"
                                                            << "6" << 2 << 0.05f << 6.f;
        QTest::newRow("halves to the even neighbour, up") << "3.5"
                                                          << "10"
                                                          << "1.5" << 4 << 10.f << 1.5f;
        // Text that is no number becomes 0 decimal places, whereas a number outside the range is
        // refused. A blank multiple likewise becomes 0, while a word such as "ten" is refused.
        QTest::newRow("no number, blank multiple and count") << "two"
                                                             << " "
                                                             << "" << 0 << 0.f << 0.f;
        // "abc" passes because the row's time frame does not use the count; it is stored as 0
        // instead of being refused.
        QTest::newRow("empty places, hidden bad count") << ""
                                                        << "1"
                                                        << "abc" << 0 << 1.f << 0.f;
    }
    void typedNumbersBecomeTheStoredOnes()
    {
        QFETCH(QString, places);
        QFETCH(QString, multiple);
        QFETCH(QString, count);
        QFETCH(int, storedPlaces);
        QFETCH(float, storedMultiple);
        QFETCH(float, storedCount);
        RankingsFixture f;
        ComponentDefinition d = valid(f);
        ComponentEntryTexts t = texts();
        t.DecimalPlaces = places;
        t.RoundingMultiple = multiple;
        t.PreviousValues[0] = count;
        // The check must run before the comparisons below, since it is what turns the texts into
        // numbers in d.
        QVERIFY(!ComponentEntryChecks::check(d, t, f.sport, f.combine, 0));
        QCOMPARE(d.ResultDecimalPlaces, storedPlaces);
        QCOMPARE(d.ResultRoundingMultiple, storedMultiple);
        QCOMPARE(d.Rows[0].PreviousValue, storedCount);
    }

    void positionsComeFromTheRowsLogTemplates()
    {
        RankingsFixture f;
        f.bench->Edit({.PositionList = QStringLiteral("QB,1B,Receiver")});
        // 0 stands for a row without a log template and 999 for an ID the sport does not have;
        // neither adds a position or stops the others from being collected.
        const QStringList offered =
            ComponentPositions::offered(*f.sport, {f.dash->ID, 0, f.bench->ID, 999});
        // The result is sorted and does not follow the order "QB,1B,Receiver" of the log
        // template's list.
        QCOMPARE(offered, (QStringList{"1B", "QB", "Receiver"}));
        // The names come back in the order of the offered list, not in that of the text: "QB,1B"
        // gives 1B first.
        QCOMPARE(ComponentPositions::named(QStringLiteral("QB,1B"), offered),
                 (QStringList{"1B", "QB"}));
        // Pieces are whole names: the blank stays part of " 1B".
        QCOMPARE(ComponentPositions::named(QStringLiteral("QB, 1B"), offered), QStringList{"QB"});
        // A lone blank is a piece of its own that matches no offered position, so nothing is
        // selected.
        QVERIFY(ComponentPositions::named(QStringLiteral(" "), offered).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestComponentEntries)
#include "tst_componententries.moc"
