/*
 * Exercises the error log and the trace log through real files in a temporary home, with a fake
 * prompter recording the boxes that would be shown. Reporting an error shows a box, appends a
 * stamped line to the error log and also writes out trace lines still held by a batch. Trace lines
 * go to an optional sink and then to the file, at once or when the outermost batch ends. Failure
 * to write either log must not reach the caller, and both files must be readable by their owner
 * alone.
 */
#include "common/AppPaths.h"
#include "common/ErrorLog.h"
#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/TraceLog.h"
#include "support/FakePrompter.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <sys/stat.h>

#include <memory>
#include <optional>

namespace {

// An absent or unreadable file gives empty bytes, so callers can look at a log before its first
// line is written. A comparison with expected text still fails in that case.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestLogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reportedErrorShowsTheBoxAndLogsOneStampedLine_data()
    {
        // The pointer to the base class lets one column carry different exception types without
        // slicing. ReportError receives the dereferenced object and can still tell a NumberedError
        // from a plain exception.
        QTest::addColumn<std::shared_ptr<std::exception>>("error");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QString>("logTail");

        QTest::newRow("numbered error")
            << std::shared_ptr<std::exception>(std::make_shared<NumberedError>(
                   4001, QStringLiteral("ProgramsCol.Add"), QStringLiteral("Program not added.")))
            << 12
            << QStringLiteral("Error from ProgramsCol.Add in ProcessSelectedNode line 12\n\n"
                              "Program not added. (errno=4001)")
            << QStringLiteral(" Error from ProgramsCol.Add in ProcessSelectedNode line 12, "
                              "Program not added. (errno=4001)");
        // With no description the separators remain, which leaves two blanks in the log line
        // before the errno part.
        QTest::newRow("empty description, line 0")
            << std::shared_ptr<std::exception>(
                   std::make_shared<NumberedError>(5, QStringLiteral("Src"), QString()))
            << 0 << QStringLiteral("Error from Src in ProcessSelectedNode line 0\n\n (errno=5)")
            << QStringLiteral(" Error from Src in ProcessSelectedNode line 0,  (errno=5)");
        QTest::newRow("negative number and line")
            << std::shared_ptr<std::exception>(std::make_shared<NumberedError>(
                   -2147217900, QStringLiteral("S"), QStringLiteral("Bad")))
            << -3
            << QStringLiteral(
                   "Error from S in ProcessSelectedNode line -3\n\nBad (errno=-2147217900)")
            << QStringLiteral(
                   " Error from S in ProcessSelectedNode line -3, Bad (errno=-2147217900)");
        // A plain exception has neither source nor number, so the application name and 0 take
        // their places.
        QTest::newRow("exception without a number")
            << std::shared_ptr<std::exception>(std::make_shared<std::runtime_error>("disk full"))
            << 7
            << QStringLiteral(
                   "Error from Vantrel in ProcessSelectedNode line 7\n\ndisk full (errno=0)")
            << QStringLiteral(
                   " Error from Vantrel in ProcessSelectedNode line 7, disk full (errno=0)");
    }
    void reportedErrorShowsTheBoxAndLogsOneStampedLine()
    {
        QFETCH(std::shared_ptr<std::exception>, error);
        QFETCH(int, line);
        QFETCH(QString, boxText);
        QFETCH(QString, logTail);
        TestHome home;
        // Not passed to ReportError, so it is created first to be in place when the box is asked
        // for.
        FakePrompter prompter;

        ReportError(QStringLiteral("ProcessSelectedNode"), line, *error);

        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().at(0).kind, QStringLiteral("error"));
        QCOMPARE(prompter.shown().at(0).title, QStringLiteral("Runtime Error"));
        QCOMPARE(prompter.shown().at(0).text, boxText);

        QCOMPARE(Global().ErrorLogPath, home.file(QStringLiteral("errorlog.txt")));
        const QString log = QString::fromUtf8(contentsOf(Global().ErrorLogPath));
        // Two groups of the form dd:dd:dd with a blank between them take 8 + 1 + 8 = 17
        // characters. The comparison below skips exactly those, since the clock's values cannot be
        // predicted.
        static const QRegularExpression stamp(
            QStringLiteral("^\\d\\d:\\d\\d:\\d\\d \\d\\d:\\d\\d:\\d\\d"));
        QVERIFY2(stamp.match(log).hasMatch(), qPrintable(log));
        QCOMPARE(log.mid(17), logTail + QStringLiteral("\r\n"));
    }

    void errorLogKeepsItsLinesAndGrows()
    {
        TestHome home;
        FakePrompter prompter;
        const NumberedError error(1, QStringLiteral("S"), QStringLiteral("first"));
        ReportError(QStringLiteral("A"), 1, error);
        ReportError(QStringLiteral("B"), 2, error);
        // Splitting at LF leaves the CR at the end of each line, which is why the expected endings
        // below include it.
        const QList<QByteArray> lines = contentsOf(Global().ErrorLogPath).split('\n');
        QCOMPARE(lines.size(), 3); // two lines and the empty rest after the last CR LF
        QVERIFY(lines.at(0).endsWith(" in A line 1, first (errno=1)\r"));
        QVERIFY(lines.at(1).endsWith(" in B line 2, first (errno=1)\r"));
    }

    void unwritableErrorLogStillShowsTheBoxAndDoesNotThrow()
    {
        TestHome home;
        FakePrompter prompter;
        Global().ErrorLogPath = home.path(); // a folder cannot be appended to
        // Besides hiding the warning, ignoreMessage fails the test if no such warning arrives.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("Cannot write the log")));
        ReportError(QStringLiteral("P"), 1, std::runtime_error("x"));
        // A second failure of the same log stays quiet.
        ReportError(QStringLiteral("P"), 2, std::runtime_error("y"));
        // Only the log is lost: the user still sees a box for each of the two errors.
        QCOMPARE(prompter.shown().size(), 2);
    }

    void traceLineGoesToTheSinkFirstThenToTheFile()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("tracelog.txt"));
        QStringList received;
        WriteTraceLog(QStringLiteral("Begin CalculateRanking(Bench)"), [&](const QString &line) {
            // Runs inside WriteTraceLog, so it observes the file at the moment the sink is called.
            // Nothing has been written yet, and contentsOf returns empty bytes.
            QVERIFY(!contentsOf(path).contains("Bench"));
            received.append(line);
        });
        // Written without a sink: it reaches the file but must not appear in the list, so a sink
        // lasts for one call.
        WriteTraceLog(QStringLiteral("==>MeasureClass.Get Readings"));
        QCOMPARE(received, QStringList{QStringLiteral("Begin CalculateRanking(Bench)")});
        QCOMPARE(contentsOf(path),
                 QByteArray("Begin CalculateRanking(Bench)\r\n==>MeasureClass.Get Readings\r\n"));
    }

    // A batch holds its lines until the outermost batch ends; the file then
    // reads as if each line had been written at once.
    void traceBatchWritesItsLinesAtItsEnd()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("tracelog.txt"));
        // Written before the batch opens, this line is the file's whole content until the outer
        // batch ends.
        WriteTraceLog(QStringLiteral("before"));
        QStringList received;
        {
            const TraceLogBatch outer;
            WriteTraceLog(QStringLiteral("Begin CalculateRanking(Bench)"),
                          [&](const QString &line) { received.append(line); });
            {
                // The end of this inner batch must not write anything, which the file check after
                // its scope confirms.
                const TraceLogBatch inner;
                WriteTraceLog(QStringLiteral("  Athlete Zoë Ünal"));
            }
            // An empty text still counts as a line and ends up as a bare CR LF in the file.
            WriteTraceLog(QString());
            QCOMPARE(contentsOf(path), QByteArray("before\r\n"));
        }
        // The sink is not held back.
        QCOMPARE(received, QStringList{QStringLiteral("Begin CalculateRanking(Bench)")});
        WriteTraceLog(QStringLiteral("after"));
        // The held lines stand between "before" and "after" in their original order, and the
        // non-ASCII name is stored as UTF-8.
        QCOMPARE(contentsOf(path), QStringLiteral("before\r\nBegin CalculateRanking(Bench)\r\n"
                                                  "  Athlete Zoë Ünal\r\n\r\nafter\r\n")
                                       .toUtf8());
    }

    void traceBatchIsWrittenWhenAnErrorIsReportedAndDroppedWhenCleared()
    {
        TestHome home;
        FakePrompter prompter;
        const QString path = home.file(QStringLiteral("tracelog.txt"));
        // Lives until the test returns, after the file has been compared. The line found there can
        // therefore only have been written by ReportError, not by the end of the batch.
        const TraceLogBatch batch;
        WriteTraceLog(QStringLiteral("gone"));
        // Drops the line held in memory too; otherwise "gone" would come out with the next write.
        ClearTraceLog();
        WriteTraceLog(QStringLiteral("Looking for reading"));
        ReportError(QStringLiteral("P"), 1, std::runtime_error("x"));
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(contentsOf(path), QByteArray("Looking for reading\r\n"));
    }

    void traceLogRemovedWhileInUseIsStartedAnew()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("tracelog.txt"));
        WriteTraceLog(QStringLiteral("first"));
        // On Unix an open file can be removed and its handle still accepts writes, so a log that
        // kept the handle without looking again would lose the next line.
        QVERIFY(QFile::remove(path));
        // The log looks for its file about once a second.
        QTest::qWait(1100);
        WriteTraceLog(QStringLiteral("second"));
        QCOMPARE(contentsOf(path), QByteArray("second\r\n"));
    }

    // Both logs hold athletes' names and values.
    void logsAreOwnerOnly_data()
    {
        QTest::addColumn<bool>("errorLog");
        QTest::addColumn<bool>("existedReadable"); // left readable to others by an older run
        QTest::addColumn<bool>("batched");
        QTest::newRow("error log") << true << false << false;
        QTest::newRow("trace log") << false << false << false;
        QTest::newRow("readable trace log of an older run") << false << true << false;
        // Lines held back are written at a different moment, so the permissions are checked on
        // that path as well.
        QTest::newRow("trace log written by a batch") << false << false << true;
    }
    void logsAreOwnerOnly()
    {
        QFETCH(bool, errorLog);
        QFETCH(bool, existedReadable);
        QFETCH(bool, batched);
        TestHome home;
        FakePrompter prompter;
        // Under this mask new files would normally be readable by everyone. Fixing it makes the
        // test independent of the shell's own mask, so owner-only permissions must come from the
        // logging code.
        const mode_t previous = ::umask(022);
        const QString path =
            home.file(errorLog ? QStringLiteral("errorlog.txt") : QStringLiteral("tracelog.txt"));
        if (existedReadable) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            // The log must tighten a file it finds, not only one it creates.
            QVERIFY(old.setPermissions(old.permissions() | QFileDevice::ReadOther));
        }
        if (errorLog)
            ReportError(QStringLiteral("P"), 1, std::runtime_error("x"));
        else {
            // Optional, so that the batch exists only for its row. It is destroyed at the end of
            // this block, which writes the file before its permissions are read.
            std::optional<TraceLogBatch> batch;
            if (batched)
                batch.emplace();
            WriteTraceLog(QStringLiteral("Begin CalculateRanking(Bench)"));
        }
        ::umask(previous);
        // Qt reports the owner's rights a second time as the current user's, so both pairs are
        // expected. Any group or other right would break the equality.
        QCOMPARE(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadUser | QFileDevice::WriteUser);
    }

    void unwritableTraceLogDoesNotThrow()
    {
        TestHome home;
        // A folder with the log's own name makes opening it for writing fail.
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("tracelog.txt")));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("Cannot write the log")));
        WriteTraceLog(QStringLiteral("line"));
    }
};

// No window is needed, but qWait uses the application object this main creates.
QTEST_GUILESS_MAIN(TestLogs)
#include "tst_logs.moc"
