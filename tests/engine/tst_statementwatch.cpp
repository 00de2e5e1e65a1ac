#include "NotesTable.h"
#include "engine/StatementWatch.h"
#include "support/TestHome.h"

#include <QTest>

// A long statement of the connection calls the watch's function while it
// runs, as long as the watch lives; a short one need not.
class tst_StatementWatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aLongStatementCallsItWhileTheWatchLives()
    {
        TestHome home;
        auto db = makeNotesTable(home.file(QStringLiteral("a.mdb")));
        // Some millions of SQLite's steps.
        const QString longStatement = QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
            "SELECT count(*) FROM n");
        int calls = 0;
        {
            const StatementWatch watch(*db, [&calls] { ++calls; });
            QCOMPARE(db->openRecordset(longStatement).value(0).toInt(), 300000);
            QVERIFY(calls > 0);
            // Writes are watched too, and go through as they would.
            const int before = calls;
            db->execute(QStringLiteral("INSERT INTO Notes (NoteText) SELECT 'x' FROM (") +
                        longStatement + QLatin1Char(')'));
            QVERIFY(calls > before);
        }
        const int after = calls;
        QCOMPARE(db->openRecordset(longStatement).value(0).toInt(), 300000);
        QCOMPARE(calls, after);
    }
};

QTEST_MAIN(tst_StatementWatch)
#include "tst_statementwatch.moc"
