/*
 * Checks CalculateBarLoading, which turns a bar and a total weight into the list of plates for one
 * side. Half of the weight above the bar's own is made up from the plates in use, the heavier ones
 * first in the rows below, and a trailing ? reports a remainder. The bars are inserted once by
 * plain SQL and shared by the cases, which name them by ID or by description.
 */
#include "OrganisationFile.h"

#include "common/Variant.h"
#include "model/organisation/BarLoading.h"

#include <QTest>

#include <limits>

// The plates per side that make a bar weigh a given weight.
class TestBarLoading : public QObject
{
    Q_OBJECT

private:
    // Adds a bar; plates lists the weights of slots 1, 2, ... and inUse their
    // flags (all in use when shorter). Returns its BarID.
    static int addBar(const QString &description, int barWeight, const QList<QVariant> &plates,
                      const QList<QVariant> &inUse = {})
    {
        // The 1 below is the program ID. Columns, values and marks have to grow together: two
        // plates add two columns each, so the row has 3 + 4 = 7 columns, 7 values and 7 marks.
        QStringList columns{QStringLiteral("BarProgramID"), QStringLiteral("BarDescription"),
                            QStringLiteral("BarBarWeight")};
        QVariantList values{1, description, barWeight};
        // Column names count the slots from 1 while the lists count from 0, hence slot - 1.
        for (int slot = 1; slot <= plates.size(); ++slot) {
            columns << QStringLiteral("BarPlateWeight%1").arg(slot)
                    << QStringLiteral("BarPlateInUse%1").arg(slot);
            values << plates[slot - 1] << (slot <= inUse.size() ? inUse[slot - 1] : true);
        }
        QStringList marks;
        for (int i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        Database &db = *Global().CurrentDatabase;
        // Column names go into the statement text, values are bound, so the quote in a description
        // and a null plate weight arrive unchanged.
        db.execute(QStringLiteral("INSERT INTO Bars (%1) VALUES (%2)")
                       .arg(columns.join(','), marks.join(',')),
                   values);
        return int(db.lastInsertId());
    }

    // Kept from initTestCase to cleanupTestCase, because the bars are inserted once and read by
    // the cases in between.
    std::unique_ptr<TestHome> m_home;
    int m_standard = 0;

private Q_SLOTS:
    // One file with the bars every case uses.
    void initTestCase()
    {
        m_home = std::make_unique<TestHome>();
        OrganisationFile::create(m_home->file(QStringLiteral("bars.mdb")));
        m_standard =
            addBar(QStringLiteral("Standard"), 45, {45.0f, 35.0f, 25.0f, 10.0f, 5.0f, 2.5f});
        addBar(QStringLiteral("Coach's Bar"), 45, {10.0f});
        // Slots 2, 4 and 10 are in use, so 35, 10 and 1.25 can be loaded. The unused first slot
        // and the used last slot are the edges of the search.
        addBar(QStringLiteral("Gaps"), 45,
               {45.0f, 35.0f, 25.0f, 10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.25f},
               {false, true, false, true, false, false, false, false, false, true});
        addBar(QStringLiteral("Broken"), 45, {0.0f, -5.0f, 20.0f});
        addBar(QStringLiteral("Nulls"), 45, {Variant::null(), 15.0f, 5.0f},
               {true, Variant::null(), true});
        addBar(QStringLiteral("Fractional"), 45, {0.5f});
        // The text "45" is looked up as an ID, so if the standard bar had BarID 45, the row that
        // expects no bar for it would find one.
        QVERIFY(m_standard > 0 && m_standard != 45);
    }
    void cleanupTestCase() { m_home.reset(); }

    void noWeightReadsNoBar()
    {
        // Takes the database away for the call, so a query would have nothing to run on; a weight
        // of 0 has to return before that. Later cases need the database, so it is put back.
        std::unique_ptr<Database> open = std::move(Global().CurrentDatabase);
        QCOMPARE(CalculateBarLoading(0, 0.0f), QString());
        Global().CurrentDatabase = std::move(open);
    }

    void platesPerSide_data()
    {
        QTest::addColumn<QVariant>("bar"); // "standard" stands for the standard bar's ID
        QTest::addColumn<float>("weight");
        QTest::addColumn<QString>("plates");

        const QVariant standard = QStringLiteral("standard");
        // (225 - 45) / 2 = 90 a side, which is 45 twice.
        QTest::newRow("two plates of 45") << standard << 225.0f << "45,45";
        QTest::newRow("one plate") << standard << 135.0f << "45";
        // 27.5 a side: 45 and 35 do not fit, and 25 leaves 2.5.
        QTest::newRow("mixed plates") << standard << 100.0f << "25,2.5";
        // 28 a side leaves 0.5 after 25 and 2.5. No plate is that small, and the ? says so.
        QTest::newRow("not exact") << standard << 101.0f << "25,2.5,?";
        QTest::newRow("empty bar") << standard << 45.0f << "";
        // 0.5 a side fits no plate. With no plate listed the result is empty, without a ?.
        QTest::newRow("no plate small enough") << standard << 46.0f << "";
        QTest::newRow("below the bar") << standard << 40.0f << "";
        QTest::newRow("no weight") << standard << 0.0f << "";
        QTest::newRow("negative weight") << standard << -10.0f << "";
        QTest::newRow("bar 0") << QVariant(0) << 100.0f << "bar error";
        QTest::newRow("negative bar") << QVariant(-3) << 100.0f << "bar error";
        // A missing weight takes precedence over a bad bar, so this is empty and not an error.
        QTest::newRow("bar 0, no weight") << QVariant(0) << 0.0f << "";
        QTest::newRow("numeric text") << QVariant(QStringLiteral("0")) << 100.0f << "bar error";
        QTest::newRow("no such bar") << QVariant(999) << 100.0f << "";
        QTest::newRow("by description")
            << QVariant(QStringLiteral("Standard")) << 225.0f << "45,45";
        QTest::newRow("description with a quote")
            << QVariant(QStringLiteral("Coach's Bar")) << 65.0f << "10";
        QTest::newRow("no such description") << QVariant(QStringLiteral("Missing")) << 100.0f << "";
        QTest::newRow("description that reads as a number")
            << QVariant(QStringLiteral("45")) << 225.0f << "";
        // 45 a side, but the 45 is not in use, so 35 and 10 make it up.
        QTest::newRow("first slot not in use")
            << QVariant(QStringLiteral("Gaps")) << 135.0f << "35,10";
        // 46.25 a side = 35 + 10 + 1.25, the last one from slot 10.
        QTest::newRow("last slot in use")
            << QVariant(QStringLiteral("Gaps")) << 137.5f << "35,10,1.25";
        // 25 a side: the slots with 0 and -5 are passed over, 20 fits once and 5 remain. A plate
        // of 0 would fit any number of times without using up weight.
        QTest::newRow("zero and negative plates skipped")
            << QVariant(QStringLiteral("Broken")) << 95.0f << "20,?";
        // 20 a side. The 15 has a null in-use flag and the first slot a null weight; both are
        // passed over, so four plates of 5 are loaded.
        QTest::newRow("null slots unusable")
            << QVariant(QStringLiteral("Nulls")) << 85.0f << "5,5,5,5";
        QTest::newRow("plate below one")
            << QVariant(QStringLiteral("Fractional")) << 46.0f << "0.5";
        // 50 a side in plates of 0.5 makes 100 plates, which are still listed; the next row needs
        // 101 and gets an empty result. chopped(1) drops the last comma.
        QTest::newRow("a hundred plates a side")
            << QVariant(QStringLiteral("Fractional")) << 145.0f
            << QString(QStringLiteral("0.5,").repeated(100).chopped(1));
        QTest::newRow("more plates than a bar holds")
            << QVariant(QStringLiteral("Fractional")) << 146.0f << "";
        QTest::newRow("weight beyond any bar") << standard << 1e9f << "";
        // Subtracting plates cannot use up an infinite weight, so it has to end with an empty
        // result like the other weights beyond a bar.
        QTest::newRow("infinite weight")
            << standard << std::numeric_limits<float>::infinity() << "";
    }
    void platesPerSide()
    {
        QFETCH(QVariant, bar);
        QFETCH(float, weight);
        QFETCH(QString, plates);

        // Just the lowercase marker is replaced by the ID; "Standard" with a capital goes through
        // as a description.
        if (bar == QVariant(QStringLiteral("standard")))
            bar = m_standard;
        QCOMPARE(CalculateBarLoading(bar, weight), plates);
    }
};

QTEST_GUILESS_MAIN(TestBarLoading)
#include "tst_barloading.moc"
