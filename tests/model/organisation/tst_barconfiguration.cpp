/*
 * Covers a bar configuration from entry to storage. Cases write a bar as one compact text, which
 * bar() turns into an object; check() and sortPlates() work on that object, while the last case
 * stores bars in a file and reads them back. plates() turns the slots into text again, so that the
 * plates of a bar compare in one step. Weights are held as text, which is why blanks and words can
 * reach the check at all.
 */
#include "model/organisation/OrganisationFile.h"

#include "model/organisation/BarConfiguration.h"
#include "support/ErrorNumberOf.h"

#include <QTest>

// Bar configurations as the bar editor checks, sorts and stores them.
class TestBarConfiguration : public QObject
{
    Q_OBJECT

private:
    // A bar from "description|bar weight|plates", a plate "45" in use, "(45)"
    // not in use, "_" blank and in use.
    static BarConfiguration bar(const QString &text)
    {
        // Both separators have to be present, since parts 1 and 2 are indexed unchecked. Nothing
        // is trimmed, and the case with a description of two blanks depends on that.
        const QStringList parts = text.split(QLatin1Char('|'));
        BarConfiguration result;
        result.Description = parts[0];
        result.BarWeight = parts[1];
        const QStringList plates = parts[2].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Fills the slots from the front; later ones keep their defaults, not in use and empty.
        // "B|45|45 (100) _" gives 45 in use, 100 not in use, and a third slot in use with empty
        // text.
        for (qsizetype i = 0; i < plates.size(); ++i) {
            QString plate = plates[i];
            const bool inUse = !plate.startsWith(QLatin1Char('('));
            plate.remove(QLatin1Char('('))
                .remove(QLatin1Char(')'))
                .replace(QLatin1Char('_'), QString());
            result.Plates[std::size_t(i)] = {inUse, plate};
        }
        return result;
    }

    // Lists the slots in their order, the unused ones included, so a slot that was not filled
    // shows as "()" and a plate's place is compared along with its weight.
    static QString plates(const BarConfiguration &bar)
    {
        QStringList list;
        for (const auto &plate : bar.Plates)
            list << (plate.InUse ? plate.Weight
                                 : QLatin1Char('(') + plate.Weight + QLatin1Char(')'));
        return list.join(QLatin1Char(' '));
    }

private Q_SLOTS:
    void entriesAreChecked_data()
    {
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QString>("refusal"); // "sort" for the sort question, "" accepted
        // Plates may have fractions, like the 2.5 here; a bar weight may not, as the 45.5 further
        // down shows.
        QTest::newRow("bench bar") << "Bench Bar|45|45 35 25 10 5 2.5"
                                   << "";
        QTest::newRow("blank description") << "|45|45"
                                           << "Bar description cannot be blank.";
        // Only an empty description counts as blank; two blanks pass.
        QTest::newRow("description of blanks") << "  |45|45"
                                               << "";
        QTest::newRow("bar weight not a number") << "B|heavy|45"
                                                 << "Invalid entry for bar weight.";
        QTest::newRow("bar weight with a fraction") << "B|45.5|45"
                                                    << "Invalid entry for bar weight.";
        QTest::newRow("negative bar weight") << "B|-5|45"
                                             << "";
        QTest::newRow("zero plate") << "B|45|45 0"
                                    << "An in-use plate weight cannot be zero.";
        QTest::newRow("blank in-use plate") << "B|45|45 _ 25"
                                            << "An in-use plate weight must be a number.";
        QTest::newRow("duplicate") << "B|45|45 45"
                                   << "A plate can only be listed once...no duplicates.";
        QTest::newRow("999 first") << "B|45|999"
                                   << "A plate can only be listed once...no duplicates.";
        // A wrong order is not a refusal but a verdict of its own, which leaves it to the caller
        // whether to sort.
        QTest::newRow("lighter first") << "B|45|25 45"
                                       << "sort";
        // Unused slots are left out of the tests: the 100 after 45 is no order error and the 0 no
        // zero error, and 25 is compared with 45.
        QTest::newRow("unused plates pass no test") << "B|45|45 (100) (0) 25"
                                                    << "";
        QTest::newRow("none in use") << "B|45|(45) (25)"
                                     << "Must have at least one plate in use.";
    }
    void entriesAreChecked()
    {
        QFETCH(QString, entries);
        QFETCH(QString, refusal);
        const BarConfiguration::Check check = bar(entries).check();
        // A refusal is recognised by its text, so the exact wording is part of what is checked.
        if (refusal.isEmpty())
            QCOMPARE(check.verdict, BarConfiguration::Verdict::Accepted);
        else if (refusal == QLatin1String("sort"))
            QCOMPARE(check.verdict, BarConfiguration::Verdict::OutOfOrder);
        else
            QCOMPARE(check.refusal.text, refusal);
    }

    void sortKeepsEachWeightWithItsInUseMark_data()
    {
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QString>("sorted");
        QTest::newRow("two plates") << "B|45|25 45"
                                    << "45 25 () () () () () () () ()";
        // The order goes by weight alone, so the unused 100 moves to the front and takes its mark
        // along.
        QTest::newRow("an unused heavy plate stays unused") << "B|45|25 (100) 45"
                                                            << "(100) 45 25 () () () () () () ()";
        // x and 0 both count as 0 and stay in their original order behind 35 and 10, with the
        // empty slots after them. A sort that is not stable could swap them.
        QTest::newRow("text counts as 0, order of equals kept")
            << "B|45|(x) 10 (0) 35"
            << "35 10 (x) (0) () () () () () ()";
    }
    void sortKeepsEachWeightWithItsInUseMark()
    {
        QFETCH(QString, entries);
        QFETCH(QString, sorted);
        BarConfiguration b = bar(entries);
        b.sortPlates();
        QCOMPARE(plates(b), sorted);
    }

    void barsAreStoredReadBackAndDeleted()
    {
        TestHome home;
        // The file has to be created before the first Insert, which is given a program ID but no
        // database.
        OrganisationFile::create(home.file(QStringLiteral("bars.mdb")));
        BarConfiguration squat = bar(QStringLiteral("Squat Bar|45|100 45 35 25 10 5 2.5 (20)"));
        const int squatID = squat.Insert(3);
        const int coachID = bar(QStringLiteral("Coach's Bar|35|45")).Insert(3);
        bar(QStringLiteral("Other program|45|45")).Insert(4);
        const auto listed = BarConfiguration::OfProgram(3);
        // The bar of program 4 is left out of the list for program 3.
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed[0].first, coachID); // by description
        QCOMPARE(listed[0].second.Description, QStringLiteral("Coach's Bar"));
        // The two ways of reading differ. OfProgram shows unused slots as empty and so drops the
        // stored 20, while Load returns the 20 and gives 0 for the slots that were not filled.
        QCOMPARE(plates(listed[1].second), QStringLiteral("100 45 35 25 10 5 2.5 () () ()"));
        QCOMPARE(plates(*BarConfiguration::Load(squatID)),
                 QStringLiteral("100 45 35 25 10 5 2.5 (20) (0) (0)"));

        const BarConfiguration loaded = *BarConfiguration::Load(squatID);
        // Starting from the loaded copy leaves the description and the first slot's mark as the
        // sole differences from the state that Update receives as its third argument.
        squat = loaded;
        squat.Description = QStringLiteral("Squat");
        squat.Plates[0].InUse = false;
        QVERIFY(squat.Update(squatID, 3, loaded));
        QCOMPARE(BarConfiguration::Load(squatID)->Description, QStringLiteral("Squat"));
        QVERIFY(!BarConfiguration::Load(squatID)->Plates[0].InUse);
        // An ID without a row is reported by returning false, not by an error. The same holds for
        // the second Delete below, and Load then returns nothing.
        QVERIFY(!squat.Update(9999, 3, loaded));
        QVERIFY(BarConfiguration::Delete(squatID));
        QVERIFY(!BarConfiguration::Delete(squatID));
        QVERIFY(!BarConfiguration::Load(squatID));
    }
};

QTEST_GUILESS_MAIN(TestBarConfiguration)
#include "tst_barconfiguration.moc"
