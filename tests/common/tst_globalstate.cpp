/*
 * Checks the state shared through Global() and the zoom helpers beside it. The slots work on the
 * same object and run in the order declared, so one that changes it has to put it back for those
 * that follow.
 */
#include "common/GlobalState.h"
#include "support/FakePrompter.h"
#include "support/TestHome.h"

#include <QTest>

class TestGlobalState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithNobodyLoggedIn()
    {
        TestHome home;
        QCOMPARE(Global().AccessLevel, AccessLevels::NobodyLoggedIn);
        QVERIFY(Global().UserID.isEmpty());
        QVERIFY(!Global().CurrentDatabase);
        QVERIFY(Global().ErrorLogPath.startsWith(home.path()));
    }

    void seamsFallBackToTheDefaultWhenUninstalled()
    {
        {
            // The fake takes over as the prompter while it lives, and the end of this block
            // removes it. The call after the block must therefore reach the default, which answers
            // with the default button it was given, No.
            FakePrompter prompter;
            QCOMPARE(&Global().prompter(), static_cast<Prompter *>(&prompter));
        }
        QCOMPARE(Global().prompter().question(QStringLiteral("t"), QStringLiteral("q"),
                                              Prompter::Buttons::YesNo, Prompter::Icon::Question,
                                              Prompter::No),
                 Prompter::No);
    }

    // The rows stand on both sides of each step: the zoom changes at 720, 800, 864 and 1200
    // pixels, and the lower bound belongs to the higher zoom, so 719 gives 40 and 720 gives 50.
    void startZoomFollowsTheScreenHeight_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("zoom");
        QTest::newRow("small") << 600 << 40;
        QTest::newRow("719 high") << 719 << 40;
        QTest::newRow("720 high") << 720 << 50;
        QTest::newRow("768 high") << 768 << 50;
        QTest::newRow("799 high") << 799 << 50;
        QTest::newRow("800 high") << 800 << 60;
        QTest::newRow("863 high") << 863 << 60;
        QTest::newRow("864 high") << 864 << 80;
        QTest::newRow("1024 high") << 1024 << 80;
        QTest::newRow("1199 high") << 1199 << 80;
        QTest::newRow("1200 high") << 1200 << 100;
        QTest::newRow("large") << 1440 << 100;
    }
    void startZoomFollowsTheScreenHeight()
    {
        QFETCH(int, pixels);
        QFETCH(int, zoom);
        QCOMPARE(StartZoomForScreenHeight(pixels), zoom);
    }

    void zoomButtonsStayWithinTheirRange()
    {
        // A step past either end stays at the limit, 10 below and 200 above.
        QCOMPARE(SteppedZoom(10, -10), 10);
        QCOMPARE(SteppedZoom(200, 10), 200);
        QCOMPARE(SteppedZoom(50, 10), 60);
    }

    // Another file's sports may reuse the IDs of the sport whose report
    // template thumbnails were drawn last: opening it asks for new ones.
    void releasingTheModelAsksForNewThumbnails()
    {
        GlobalState &g = Global();
        g.AthleteFilterSportID = 3;
        g.RefreshWorkoutThumbnails = false;
        g.releaseModel();
        QVERIFY(g.RefreshWorkoutThumbnails);
        // The reset clears the flag again and leaves the shared state fresh for later slots.
        g.reset();
        QVERIFY(!g.RefreshWorkoutThumbnails);
    }
};

QTEST_GUILESS_MAIN(TestGlobalState)
#include "tst_globalstate.moc"
