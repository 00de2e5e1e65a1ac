#include "common/ReentryGuard.h"

#include <QTest>

#include <stdexcept>

class tst_ReentryGuard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestsWhileRunningRunOnceAfterwards();
    void anErrorLeavesTheGuardOpen();
};

void tst_ReentryGuard::requestsWhileRunningRunOnceAfterwards()
{
    ReentryGuard guard;
    QStringList passes;
    int selected = 1;
    std::function<void()> pass = [&] {
        passes << QString::number(selected);
        QVERIFY(guard.running());
        // Two requests come in during the first pass (a nested event loop):
        // neither runs inside it, and the last selection is shown once after.
        if (passes.size() == 1) {
            selected = 2;
            guard.run(pass);
            selected = 3;
            guard.run(pass);
            QCOMPARE(passes.size(), 1);
        }
    };
    guard.run(pass);
    QCOMPARE(passes, (QStringList{"1", "3"}));
    QVERIFY(!guard.running());
}

void tst_ReentryGuard::anErrorLeavesTheGuardOpen()
{
    ReentryGuard guard;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             guard.run([] { throw std::runtime_error("view failed"); }));
    QVERIFY(!guard.running());
    int runs = 0;
    guard.run([&] { ++runs; });
    QCOMPARE(runs, 1);
}

QTEST_GUILESS_MAIN(tst_ReentryGuard)
#include "tst_reentryguard.moc"
