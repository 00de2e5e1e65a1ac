#include "NotesTable.h"
#include "engine/ReadTransaction.h"
#include "support/TestHome.h"

#include <QFile>
#include <QTest>

#include <sqlite3.h>

#include <memory>

namespace {

void add(Database &db, const QString &text)
{
    db.execute(QStringLiteral("INSERT INTO Notes (NoteText) VALUES (?)"), {text});
}

int count(Database &db)
{
    return db.openRecordset(QStringLiteral("SELECT count(*) FROM Notes")).value(0).toInt();
}

// Another connection to the same file, as another program would open it:
// whether it can write now, and what it reads.
class OtherConnection
{
public:
    explicit OtherConnection(const QString &path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~OtherConnection() { sqlite3_close(m_db); }
    OtherConnection(const OtherConnection &) = delete;
    OtherConnection &operator=(const OtherConnection &) = delete;

    // Writing needs the file to itself: no read transaction of ours may hold it.
    bool canCommit()
    {
        const bool ok = sqlite3_exec(m_db, "CREATE TABLE Probe (x); DROP TABLE Probe", nullptr,
                                     nullptr, nullptr) == SQLITE_OK;
        if (!ok)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return ok;
    }
    int count()
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT count(*) FROM Notes", -1, &st, nullptr);
        const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        return n;
    }

private:
    sqlite3 *m_db = nullptr;
};

bool inTransaction(const Database &db)
{
    return !sqlite3_get_autocommit(db.handle());
}

} // namespace

class TestReadTransaction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The reads of a guard share one transaction, which nested guards keep
    // and the outermost one ends.
    void readsShareOneTransactionUntilTheOutermostGuardEnds()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("a.mdb"));
        auto db = makeNotesTable(path);
        add(*db, QStringLiteral("one"));
        OtherConnection other(path);
        {
            const ReadTransaction outer(db.get());
            QVERIFY(!inTransaction(*db)); // begun at the first read
            QCOMPARE(count(*db), 1);
            {
                const ReadTransaction inner(db.get());
                QCOMPARE(count(*db), 1);
            }
            QVERIFY(inTransaction(*db));
            QVERIFY(!other.canCommit()); // the file's shared lock is held
        }
        QVERIFY(!inTransaction(*db));
        QVERIFY(other.canCommit());
    }

    // A write inside a guard commits at once, as without the guard, and
    // reading afterwards begins a new read transaction.
    void writesInsideAGuardCommitAtOnce_data()
    {
        QTest::addColumn<bool>("inTransactionGuard");
        QTest::addColumn<bool>("rolledBack");
        QTest::newRow("single statement") << false << false;
        QTest::newRow("committed transaction") << true << false;
        QTest::newRow("rolled back transaction") << true << true;
    }
    void writesInsideAGuardCommitAtOnce()
    {
        QFETCH(bool, inTransactionGuard);
        QFETCH(bool, rolledBack);
        TestHome home;
        const QString path = home.file(QStringLiteral("a.mdb"));
        auto db = makeNotesTable(path);
        OtherConnection other(path);
        const ReadTransaction reading(db.get());
        QCOMPARE(count(*db), 0);
        if (inTransactionGuard) {
            Transaction transaction(*db);
            add(*db, QStringLiteral("two"));
            if (!rolledBack)
                transaction.commit();
        } else {
            add(*db, QStringLiteral("two"));
        }
        QCOMPARE(db->transactionDepth(), 0);
        QVERIFY(!inTransaction(*db));
        QCOMPARE(other.count(), rolledBack ? 0 : 1);
        QCOMPARE(count(*db), rolledBack ? 0 : 1);
        QVERIFY(inTransaction(*db));
    }

    // Inside a write transaction a guard changes nothing: the writes stay
    // undecided until the write transaction ends, and it can still roll back.
    void aGuardInsideAWriteTransactionDoesNothing()
    {
        TestHome home;
        auto db = makeNotesTable(home.file(QStringLiteral("a.mdb")));
        {
            Transaction transaction(*db);
            add(*db, QStringLiteral("gone"));
            {
                const ReadTransaction reading(db.get());
                QCOMPARE(count(*db), 1);
            }
            QCOMPARE(db->transactionDepth(), 1);
            add(*db, QStringLiteral("gone too"));
        }
        QVERIFY(!inTransaction(*db));
        QCOMPARE(count(*db), 0);
        const ReadTransaction none(nullptr); // no file open: nothing to do
    }
};

QTEST_GUILESS_MAIN(TestReadTransaction)
#include "tst_readtransaction.moc"
