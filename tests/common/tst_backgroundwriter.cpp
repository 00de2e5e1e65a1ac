/*
 * Checks that a BackgroundWriter runs its jobs in order, passes a job's exception to the caller
 * and finishes a running job before it is destroyed.
 */
#include "common/BackgroundWriter.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <stdexcept>
#include <vector>

class tst_BackgroundWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void jobsRunInTheOrderGiven();
    void aFailedJobDropsTheRestAndItsErrorReachesTheCaller();
    void destroyingWaitsForTheJobRunning();
};

void tst_BackgroundWriter::jobsRunInTheOrderGiven()
{
    std::vector<int> done;
    BackgroundWriter writer;
    for (int i = 0; i < 100; ++i)
        writer.submit([&done, i] { done.push_back(i); });
    // The jobs write to done without a lock, so it may be read only after drain has waited for
    // them.
    writer.drain();

    QCOMPARE(done.size(), std::size_t(100));
    for (int i = 0; i < 100; ++i)
        QCOMPARE(done.at(std::size_t(i)), i);
}

void tst_BackgroundWriter::aFailedJobDropsTheRestAndItsErrorReachesTheCaller()
{
    std::atomic<int> after = 0;
    BackgroundWriter writer;
    writer.submit([] { throw std::runtime_error("refused"); });
    // The failure may surface in one of these calls or not until drain, depending on how soon the
    // first job runs. Both are accepted here.
    for (int i = 0; i < 3; ++i) {
        try {
            writer.submit([&after] { ++after; });
        } catch (const std::runtime_error &) {
            break;
        }
    }

    QVERIFY_THROWS_EXCEPTION(std::runtime_error, writer.drain());
    // The error outlasts the drain that reported it: a later submit throws as well.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, writer.submit([] {}));
    QCOMPARE(after.load(), 0);
}

void tst_BackgroundWriter::destroyingWaitsForTheJobRunning()
{
    std::atomic<bool> started = false;
    std::atomic<bool> finished = false;
    {
        BackgroundWriter writer;
        writer.submit([&] {
            started = true;
            QThread::msleep(50);
            finished = true;
        });
        // Without this wait the writer could be destroyed before the job had begun, and the test
        // would not cover a running one.
        while (!started)
            QThread::yieldCurrentThread();
    }

    QVERIFY(finished);
}

QTEST_GUILESS_MAIN(tst_BackgroundWriter)
#include "tst_backgroundwriter.moc"
