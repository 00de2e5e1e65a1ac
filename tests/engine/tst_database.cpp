/*
 * Runs the engine's Database through files made under a TestHome, from creating and opening to
 * locking, transactions, table changes, compaction and copying. A test acts through Database and
 * Transaction, then checks recordsets, table definitions, error numbers or the file's raw bytes.
 * Inner blocks carry meaning: their closing brace closes a database or rolls back an uncommitted
 * Transaction, and the checks after it rely on that. Where a test needs a file or connection the
 * engine has not set up, the helpers call SQLite directly. A function ending in _data supplies the
 * rows that Qt Test feeds one by one to the test of the same name.
 */
#include "common/NumberedError.h"
#include "common/Variant.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/FieldType.h"
#include "engine/RawConnection.h"
#include "engine/TempFile.h"
#include "support/FakeProgressSink.h"
#include "support/ManyPages.h"
#include "support/SmallTables.h"
#include "support/TestHome.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

using namespace SmallTables;

// Athletes holding one athlete, with a trigger that has SQLite end the whole
// transaction when an athlete named "Ends" is added.
std::unique_ptr<Database> makeAthletesEndingOnAName(const QString &path)
{
    auto db = makeAthletes(path);
    // Added before the trigger exists and outside any transaction, so this row is already
    // committed when a test starts. It is the one row that must remain after SQLite has thrown a
    // test's transaction away.
    addAthlete(*db, QStringLiteral("Kept"));
    // RAISE(ROLLBACK) ends the whole transaction, where RAISE(ABORT) would undo the one statement
    // and leave the transaction open. The tests need the first: a Transaction object still alive
    // with no SQLite transaction behind it.
    db->execute(QStringLiteral("CREATE TRIGGER endAll BEFORE INSERT ON Athletes WHEN "
                               "new.AthleteLastName = 'Ends' BEGIN SELECT RAISE(ROLLBACK, "
                               "'ended'); END"));
    return db;
}

// A file that cannot be opened gives an empty array, the same result as a file of no bytes.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces whatever the file held. A failing QVERIFY returns from this helper alone, so the
// calling test is marked as failed but runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A SQLite file made without the engine: no Vantrel mark, the given tables.
void writeUnmarkedFile(const QString &path, const QStringList &tables)
{
    sqlite3 *raw = nullptr;
    // Opening creates the file but writes no header yet. With an empty table list nothing follows,
    // which leaves a file of zero bytes.
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
    // A table name is an identifier and cannot be bound as a value, so it goes into the text in
    // double quotes.
    for (const QString &table : tables)
        sqlite3_exec(raw, QStringLiteral("CREATE TABLE \"%1\" (x)").arg(table).toUtf8().constData(),
                     nullptr, nullptr, nullptr);
    sqlite3_close(raw);
}

// While it lives, every new SQLite connection of this process starts with
// deleted rows left as they are, whatever the library's default.
class SecureDeleteOffByDefault
{
public:
    // SQLite declares the entry point as taking no arguments but calls it with three, hence the
    // cast. The registration holds for the whole process, not for one connection.
    SecureDeleteOffByDefault() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&turnOff)); }
    ~SecureDeleteOffByDefault()
    {
        // The same pointer must be passed as at registration, since SQLite finds the entry by it.
        // Connections opened in the meantime keep their setting.
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&turnOff));
    }
    // SQLite registers the same entry point once, however often it is asked. A copy's destructor
    // would therefore end the effect while the first object still lives.
    SecureDeleteOffByDefault(const SecureDeleteOffByDefault &) = delete;
    SecureDeleteOffByDefault &operator=(const SecureDeleteOffByDefault &) = delete;

private:
    // SQLite calls this while it opens a connection, before the opener can run any statement. A
    // result other than SQLITE_OK would make that open fail.
    static int turnOff(sqlite3 *db, const char **, const sqlite3_api_routines *)
    {
        // The result is not looked at here; the test that uses this class asks a probe connection
        // whether the setting took hold.
        sqlite3_exec(db, "PRAGMA secure_delete=OFF", nullptr, nullptr, nullptr);
        return SQLITE_OK;
    }
};

// Gives the number of the NumberedError that f throws, or 0 when f returns normally. Other
// exceptions pass through to the caller. A database opened as a bare expression inside f is closed
// again before this returns, so such a probe does not itself keep the file in use.
int errorNumber(const std::function<void()> &f)
{
    try {
        f();
    } catch (const NumberedError &e) {
        return e.number();
    }
    return 0;
}

using DatabaseWrite = std::function<void(Database &)>;

// The statements the connection holds prepared, kept for reuse or not.
int preparedStatements(Database &db)
{
    int n = 0;
    // A null statement asks for the first one of the connection, and each later call goes on from
    // the one before. The total includes statements held for reuse, so a test compares counts from
    // before and after rather than expecting zero.
    for (sqlite3_stmt *st = sqlite3_next_stmt(db.handle(), nullptr); st;
         st = sqlite3_next_stmt(db.handle(), st))
        ++n;
    return n;
}

} // namespace

// Lets a test's data column carry the function. The macro specializes a Qt template and so has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(DatabaseWrite)

class TestDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openingAMissingFileFailsAndCreatesNothing()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("none.mdb"));
        QCOMPARE(errorNumber([&] { Database::open(path); }), DbErrors::FileNotFound);
        // SQLite's plain open would create a missing file, so the error number alone does not show
        // that nothing was left on disk.
        QVERIFY(!QFile::exists(path));
    }

    void foreignFilesAreRefusedByName_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("text file") << QByteArray("Name,Team\nSmith,Varsity\n");
        // The length 20 is given because the bytes begin with a zero, at which a C string would
        // end: 4 bytes, 15 letters and spaces, and the closing zero. With the filler the file has
        // 4020 bytes.
        QTest::newRow("access file")
            << QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4000, 'x');
    }
    void foreignFilesAreRefusedByName()
    {
        // Within this test the fetched column hides the helper function of the same name.
        QFETCH(QByteArray, contents);
        TestHome home;
        const QString path = home.file(QStringLiteral("foreign.mdb"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
        // Closing writes out what QFile still buffers, so the engine sees the complete file.
        f.close();
        // The exception is caught here rather than through errorNumber because its description is
        // checked as well as its number.
        try {
            Database::open(path);
            QFAIL("a foreign file was opened");
        } catch (const NumberedError &e) {
            QCOMPARE(e.number(), DbErrors::UnrecognizedFormat);
            QVERIFY(e.description().contains(QLatin1String("foreign.mdb")));
        }
    }

    // The rows differ only in which tables the file holds. Having two of the six older tables is
    // not enough; the row with all six opens.
    void unmarkedFilesOpenOnlyAsOlderVantrelFiles_data()
    {
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<bool>("opens");
        QTest::newRow("file of no bytes") << QStringList() << false;
        QTest::newRow("another program's tables") << QStringList{"t"} << false;
        QTest::newRow("some of an older file's tables")
            << QStringList{"Config", "Programs"} << false;
        QTest::newRow("older Vantrel file")
            << QStringList{"Config", "Programs", "Sports", "Teams", "Athletes", "History"} << true;
    }
    void unmarkedFilesOpenOnlyAsOlderVantrelFiles()
    {
        QFETCH(QStringList, tables);
        QFETCH(bool, opens);
        TestHome home;
        const QString path = home.file(QStringLiteral("unmarked.mdb"));
        writeUnmarkedFile(path, tables);
        // Taken before the attempt, so that a refused file can be shown to be byte for byte as it
        // was. The file that opens is left out of that comparison.
        const QByteArray before = contents(path);
        QCOMPARE(errorNumber([&] { Database::open(path); }),
                 opens ? 0 : DbErrors::UnrecognizedFormat);
        if (!opens)
            QCOMPARE(contents(path), before);
    }

    void anotherProgramsSqliteFileIsRefused()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("other.db"));
        sqlite3 *raw = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
        // The application id is a number in the SQLite header, 0 unless a program sets it. With
        // 1234 the file carries another program's mark, unlike the unmarked files of the test
        // above.
        sqlite3_exec(raw, "PRAGMA application_id=1234; CREATE TABLE t(x);", nullptr, nullptr,
                     nullptr);
        sqlite3_close(raw);
        QCOMPARE(errorNumber([&] { Database::open(path); }), DbErrors::UnrecognizedFormat);
    }

    void createdFilesAreOwnerOnlyAndNeverOverwritten()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("new.mdb"));
        {
            // The returned database is dropped at once, which closes the file before its
            // permissions are checked.
            makeAthletes(path);
        }
        QVERIFY(ownerOnly(path));
        QCOMPARE(errorNumber([&] { Database::create(path); }), DbErrors::ObjectExists);
        // Finding the table shows that the refused create did not empty or replace the existing
        // file.
        QVERIFY(Database::open(path)->hasTable(QStringLiteral("Athletes")));
    }

    void valuesAreBoundAndReadBackTyped()
    {
        TestHome home;
        auto db = makeAthletes(home.file(QStringLiteral("a.mdb")));
        const qint64 id = addAthlete(*db, QStringLiteral("O'Brien"));
        // The first autonumber of a new table is 1, which the query for ID 2 further down builds
        // on.
        QCOMPARE(id, 1);
        QCOMPARE(db->recordsAffected(), 1);
        // The text would end the statement and drop the table if it were pasted into the SQL.
        // Bound as a value it is just a name, and the count of 2 shows both that the table is
        // still there and that the row was stored.
        db->execute(QStringLiteral("INSERT INTO Athletes (AthleteLastName) VALUES (?)"),
                    {QStringLiteral("x'); DROP TABLE Athletes; --")});
        QCOMPARE(count(*db), 2);

        Recordset rs =
            db->openRecordset(QStringLiteral("SELECT * FROM Athletes WHERE AthleteLastName = ?"),
                              {QStringLiteral("o'brien")}); // text compares without regard to case
        QCOMPARE(rs.recordCount(), 1);
        // The column is asked for in lower case, so finding it shows that names are matched
        // without regard to case.
        QCOMPARE(rs.value(QStringLiteral("athletelastname")).toString(), QStringLiteral("O'Brien"));
        QCOMPARE(rs.value(QStringLiteral("AthleteBirthDate")).toDate(), QDate(2008, 3, 14));
        // SQLite has no boolean storage type. Getting a Bool rather than a number shows that the
        // value was converted by the field's declared type.
        QCOMPARE(rs.value(QStringLiteral("AthleteActive")).typeId(), int(QMetaType::Bool));
        QCOMPARE(rs.value(QStringLiteral("AthleteActive")).toBool(), true);
        QCOMPARE(rs.value(QStringLiteral("AthleteWeight")).toFloat(), 180.5f);

        // The second row was inserted with a last name alone, so its birth date is null and must
        // not come back as some default date.
        rs = db->openRecordset(QStringLiteral("SELECT * FROM Athletes WHERE AthleteID = ?"), {2});
        QVERIFY(Variant::isNull(rs.value(QStringLiteral("AthleteBirthDate"))));
        rs.moveNext();
        QVERIFY(rs.eof());
        // Once the recordset has moved past its single row there is no current record, and reading
        // a field must raise an error instead of giving an empty value.
        QCOMPARE(errorNumber([&] { rs.value(QStringLiteral("AthleteID")); }), 3021);
    }

    void recordsAffectedCountsTheChangedRows()
    {
        TestHome home;
        auto db = makeAthletes(home.file(QStringLiteral("a.mdb")));
        addAthlete(*db, QStringLiteral("A"), 1);
        addAthlete(*db, QStringLiteral("B"), 1);
        addAthlete(*db, QStringLiteral("C"), 2);
        // Athletes A and B are in team 1 and C is in team 2, so two rows change. The delete for
        // team 9 matches none and returns 0, which is a result and not an error.
        QCOMPARE(db->execute(QStringLiteral("UPDATE Athletes SET AthleteWeight = ? WHERE "
                                            "AthleteTeamID = ?"),
                             {200, 1}),
                 2);
        QCOMPARE(db->execute(QStringLiteral("DELETE FROM Athletes WHERE AthleteTeamID = ?"), {9}),
                 0);
    }

    void aStatementRunAgainFollowsChangesOfTheTable()
    {
        TestHome home;
        auto db = makeAthletes(home.file(QStringLiteral("a.mdb")));
        addAthlete(*db, QStringLiteral("A"));
        // The same text is run before and after each change of the table. If a prepared statement
        // is reused for it, the columns it had the first time must not be handed out again.
        const QString all = QStringLiteral("SELECT * FROM Athletes");
        QCOMPARE(db->openRecordset(all).columns().size(), 6);

        db->appendField(QStringLiteral("Athletes"),
                        plain(QStringLiteral("AthleteCaptain"), FieldType::Boolean));
        db->execute(QStringLiteral("UPDATE Athletes SET AthleteCaptain = ?"), {true});
        Recordset rs = db->openRecordset(all);
        // The six fields plus the appended one. The type check below shows that the new field's
        // declared type is known too, not just its name.
        QCOMPARE(rs.columns().size(), 7);
        QCOMPARE(rs.value(QStringLiteral("AthleteCaptain")).typeId(), int(QMetaType::Bool));

        db->dropTable(QStringLiteral("Athletes"));
        // With the table gone, the text that worked a moment ago must fail as a statement, not
        // return earlier rows.
        QCOMPARE(errorNumber([&] { db->openRecordset(all); }), DbErrors::StatementFailed);
        db->createTable(athletesTable());
        QCOMPARE(db->openRecordset(all).recordCount(), 0);

        // A statement that failed runs again once its values are sound.
        db->createIndex(QStringLiteral("Athletes"), {QStringLiteral("UniqueName"),
                                                     {QStringLiteral("AthleteLastName")},
                                                     false,
                                                     true,
                                                     false});
        addAthlete(*db, QStringLiteral("B"));
        // The unique index refuses the second B. The insert of C then uses the same statement
        // text, so the failed run must have left it ready for new values. The table was made anew,
        // so B and C are its two rows.
        QCOMPARE(errorNumber([&] { addAthlete(*db, QStringLiteral("B")); }), 3022);
        addAthlete(*db, QStringLiteral("C"));
        QCOMPARE(count(*db), 2);
    }

    void errorsNameNoStatementValues()
    {
        TestHome home;
        auto db = makeAthletes(home.file(QStringLiteral("a.mdb")));
        db->createIndex(QStringLiteral("Athletes"), {QStringLiteral("UniqueName"),
                                                     {QStringLiteral("AthleteLastName")},
                                                     false,
                                                     true,
                                                     false});
        addAthlete(*db, QStringLiteral("secret-value-42"));
        try {
            addAthlete(*db, QStringLiteral("secret-value-42"));
            QFAIL("a duplicate was accepted");
        } catch (const NumberedError &e) {
            // The description may end up in a message or a log, so it must not carry the value
            // that clashed.
            QVERIFY(!e.description().contains(QLatin1String("secret-value-42")));
        }
        QCOMPARE(count(*db), 1);
        // Counted beforehand because earlier calls may have left statements prepared for reuse;
        // the check at the end asks for no change, not for zero.
        const int statements = preparedStatements(*db);
        QCOMPARE(errorNumber([&] {
                     // Two statements in one text are refused as a whole. The athlete is still
                     // counted below, so not even the first delete has run.
                     db->execute(QStringLiteral("DELETE FROM Athletes; DELETE FROM Athletes"));
                 }),
                 DbErrors::StatementFailed);
        QCOMPARE(count(*db), 1);
        // The refused text leaves no statement behind that would keep the
        // connection from closing.
        QCOMPARE(preparedStatements(*db), statements);
    }

    void aFailedStatementInATransactionRollsEverythingBack()
    {
        TestHome home;
        auto db = makeAthletes(home.file(QStringLiteral("a.mdb")));
        addAthlete(*db, QStringLiteral("Kept"));
        // Read after Kept was committed, so the comparison at the end covers what the transaction
        // did and nothing earlier.
        const QByteArray before = contents(db->path());
        try {
            Transaction outer(*db);
            addAthlete(*db, QStringLiteral("One"));
            {
                Transaction inner(*db);
                addAthlete(*db, QStringLiteral("Two"));
                // An inner commit joins its work to the outer transaction and puts nothing into
                // the file for good. Two must therefore vanish together with One.
                inner.commit();
            }
            // The table does not exist, so this throws. The commit after it is skipped, and
            // leaving the block destroys outer uncommitted, which rolls back before the handler is
            // entered.
            db->execute(QStringLiteral("INSERT INTO Missing VALUES (?)"), {1});
            outer.commit();
            QFAIL("the statement did not fail");
        } catch (const NumberedError &) {
        }
        QCOMPARE(db->transactionDepth(), 0);
        QCOMPARE(count(*db), 1);
        // Not a byte of the file was written: the rollback committed nothing.
        QVERIFY(contents(db->path()) == before);
    }

    // After some errors (a full or failing disk, a trigger's RAISE(ROLLBACK))
    // SQLite ends the whole transaction by itself. A caller that passes over
    // such an error writes nothing more: what it wrote would be committed at
    // once, outside the transaction it means to roll back.
    void writesAfterSqliteEndedTheTransactionAreRefused()
    {
        TestHome home;
        auto db = makeAthletesEndingOnAName(home.file(QStringLiteral("a.mdb")));
        const QByteArray before = contents(db->path());
        bool undone = false;
        {
            Transaction outer(*db);
            // Registered while the transaction is still whole, to show that the step also runs
            // when SQLite and not the engine ended it.
            db->onRollback([&undone] { undone = true; });
            addAthlete(*db, QStringLiteral("One"));
            // Fires the trigger: SQLite drops One and ends the transaction, while the object outer
            // lives on until the end of the block.
            QCOMPARE(errorNumber([&] { addAthlete(*db, QStringLiteral("Ends")); }),
                     DbErrors::Refused);
            // This reports SQLite's real state and not the number of Transaction objects alive.
            // The writes that follow are refused because the two disagree.
            QVERIFY(!db->inTransaction());
            // A nested transaction must not be a way around the refusal: begun now, with no outer
            // one in SQLite, it could commit Inner for good.
            QCOMPARE(errorNumber([&] {
                         Transaction inner(*db);
                         addAthlete(*db, QStringLiteral("Inner"));
                         inner.commit();
                     }),
                     DbErrors::TransactionMisuse);
            QCOMPARE(errorNumber([&] { addAthlete(*db, QStringLiteral("Two")); }),
                     DbErrors::TransactionMisuse);
        }
        // Checked once outer is gone, by which time the caller's step has to have run.
        QVERIFY(undone);
        QCOMPARE(db->transactionDepth(), 0);
        // Only Kept is left; One was undone by SQLite, and Inner and Two were refused.
        QCOMPARE(count(*db), 1);
        QVERIFY(contents(db->path()) == before);
        // Outside a transaction the connection writes as before.
        addAthlete(*db, QStringLiteral("Later"));
        QCOMPARE(count(*db), 2);
    }

    // Each kind of write the engine offers, and one straight through the
    // connection: after SQLite ended the caller's transaction by itself, none
    // runs on its own and is committed at once.
    void everyWriteAfterSqliteEndedTheTransactionIsRefused_data()
    {
        QTest::addColumn<DatabaseWrite>("write");
        // The lambdas capture this by value because they run in the test function, after this
        // function and its locals are gone.
        const QString athletes = QStringLiteral("Athletes");
        QTest::newRow("execute") << DatabaseWrite(
            [](Database &db) { addAthlete(db, QStringLiteral("Two")); });
        // DELETE with RETURNING gives rows and so can be run through the call meant for reading.
        // It still changes the table and must be refused like other writes.
        QTest::newRow("a write read as a recordset") << DatabaseWrite([](Database &db) {
            db.openRecordset(QStringLiteral("DELETE FROM Athletes RETURNING AthleteID"));
        });
        QTest::newRow("createTable") << DatabaseWrite(
            [](Database &db) { db.createTable(historyTable({QStringLiteral("HistorySheetID")})); });
        QTest::newRow("dropTable")
            << DatabaseWrite([athletes](Database &db) { db.dropTable(athletes); });
        QTest::newRow("appendField at the end") << DatabaseWrite([athletes](Database &db) {
            db.appendField(athletes, text(QStringLiteral("AthleteNotes")));
        });
        QTest::newRow("appendField before the end") << DatabaseWrite([athletes](Database &db) {
            FieldDef grade = plain(QStringLiteral("AthleteGrade"), FieldType::Integer);
            // Position 2 places the field among the existing ones, where SQLite's ADD COLUMN can
            // only append. The case is therefore listed apart from adding at the end.
            grade.ordinalPosition = 2;
            db.appendField(athletes, grade);
        });
        QTest::newRow("deleteField") << DatabaseWrite([athletes](Database &db) {
            db.deleteField(athletes, QStringLiteral("AthleteActive"));
        });
        QTest::newRow("renameField") << DatabaseWrite([athletes](Database &db) {
            db.renameField(athletes, QStringLiteral("AthleteWeight"),
                           QStringLiteral("AthleteMass"));
        });
        QTest::newRow("alterField") << DatabaseWrite([athletes](Database &db) {
            db.alterField(athletes, QStringLiteral("AthleteLastName"),
                          text(QStringLiteral("AthleteLastName"), 100));
        });
        QTest::newRow("createIndex") << DatabaseWrite([athletes](Database &db) {
            db.createIndex(athletes, {QStringLiteral("AthleteWeight"),
                                      {QStringLiteral("AthleteWeight")},
                                      false,
                                      false,
                                      false});
        });
        QTest::newRow("deleteIndex") << DatabaseWrite([athletes](Database &db) {
            db.deleteIndex(athletes, QStringLiteral("AthleteTeamID"));
        });
        // Passes a definition with one field fewer, so the rebuild would really change the table
        // if it ran.
        QTest::newRow("rebuildTable") << DatabaseWrite([athletes](Database &db) {
            TableDef fewer = athletesTable();
            fewer.fields.removeLast();
            db.rebuildTable(athletes, fewer);
        });
        QTest::newRow("changePassword") << DatabaseWrite(
            [](Database &db) { db.changePassword({}, QStringLiteral("Coach#2024")); });
        // Goes to the SQLite handle without a call to one of Database's writing methods. A check
        // placed in those methods alone would miss it, so the refusal has to hold for the
        // connection itself.
        QTest::newRow("through the connection's handle") << DatabaseWrite([](Database &db) {
            RawConnection::run(db.handle(), QStringLiteral("CREATE TABLE Raw (x)"),
                               QStringLiteral("test"));
        });
    }
    void everyWriteAfterSqliteEndedTheTransactionIsRefused()
    {
        QFETCH(DatabaseWrite, write);
        TestHome home;
        auto db = makeAthletesEndingOnAName(home.file(QStringLiteral("a.mdb")));
        const QByteArray before = contents(db->path());
        {
            Transaction outer(*db);
            addAthlete(*db, QStringLiteral("One"));
            QCOMPARE(errorNumber([&] { addAthlete(*db, QStringLiteral("Ends")); }),
                     DbErrors::Refused);
            // Makes sure that the state under test has been reached. In a transaction still open,
            // the write would be an ordinary one and its refusal would mean something else.
            QVERIFY(!db->inTransaction());
            // Run while outer is still alive, since the refusal applies to a caller who believes
            // the transaction is open.
            QCOMPARE(errorNumber([&] { write(*db); }), DbErrors::TransactionMisuse);
        }
        QCOMPARE(db->transactionDepth(), 0);
        QVERIFY(contents(db->path()) == before);
    }

    void anInnerRollbackKeepsTheOuterWork()
    {
        TestHome home;
        auto db = makeAthletes(home.file(QStringLiteral("a.mdb")));
        Transaction outer(*db);
        addAthlete(*db, QStringLiteral("One"));
        {
            Transaction inner(*db);
            // inner is not committed, so the closing brace takes Two back and leaves One pending
            // in the outer transaction.
            addAthlete(*db, QStringLiteral("Two"));
        }
        outer.commit();
        QCOMPARE(count(*db), 1);
    }

    void rollbackStepsRunWhenTheirTransactionOrAnEnclosingOneRollsBack()
    {
        TestHome home;
        auto db = makeAthletes(home.file(QStringLiteral("a.mdb")));
        // Declared before the transactions, because the steps hold a reference to it and may run
        // as late as the destruction of the outermost one.
        QStringList ran;
        const auto step = [&ran](const QString &name) { return [&ran, name] { ran << name; }; };
        {
            Transaction outer(*db);
            db->onRollback(step(QStringLiteral("outer 1")));
            {
                Transaction inner(*db);
                db->onRollback(step(QStringLiteral("inner 1")));
                // The rollback happens as a Transaction is destroyed, where an escaping exception
                // would end the program. The step stands between two others so that the final
                // order shows both of its neighbours ran.
                db->onRollback([] { throw std::runtime_error("failing step"); });
                db->onRollback(step(QStringLiteral("inner 2")));
                inner.commit();
            }
            // After the inner commit its steps neither run nor disappear; they now wait for what
            // becomes of the outer transaction.
            QVERIFY(ran.isEmpty());
            {
                Transaction rolledBack(*db);
                db->onRollback(step(QStringLiteral("rolled back")));
            }
            // An inner rollback runs the steps registered in that transaction and no others: outer
            // 1 and the two inner steps are still waiting.
            QCOMPARE(ran, QStringList{QStringLiteral("rolled back")});
            ran.clear();
            // Registered last and therefore run first when the block ends with outer uncommitted.
            db->onRollback(step(QStringLiteral("outer 2")));
        }
        // Newest first, a failing step not stopping the others.
        QCOMPARE(ran, QStringList({QStringLiteral("outer 2"), QStringLiteral("inner 2"),
                                   QStringLiteral("inner 1"), QStringLiteral("outer 1")}));
        QCOMPARE(db->transactionDepth(), 0);
    }

    void rollbackStepsAreDroppedWhenTheOutermostTransactionCommits()
    {
        TestHome home;
        auto db = makeAthletes(home.file(QStringLiteral("a.mdb")));
        bool ran = false;
        auto kept = std::make_shared<int>(1);
        // The weak pointer watches the value without keeping it alive, and so tells whether the
        // engine still holds the step that owns it.
        const std::weak_ptr<int> watch = kept;
        {
            Transaction outer(*db);
            {
                Transaction inner(*db);
                // Moving the pointer makes the stored step its sole owner. A plain copy would
                // leave kept alive in this function, and the watch could not expire when the step
                // is dropped.
                db->onRollback([&ran, kept = std::move(kept)] { ran = true; });
                inner.commit();
            }
            QVERIFY(!watch.expired()); // kept alive while the outer one may roll back
            outer.commit();
        }
        // The outer commit discards the step, and with it whatever it captured. Steps that stayed
        // behind would hold their captures and could run at the rollback of some later
        // transaction.
        QVERIFY(watch.expired());
        // Without a transaction a change is final at once.
        auto alone = std::make_shared<int>(2);
        const std::weak_ptr<int> watchAlone = alone;
        db->onRollback([&ran, alone = std::move(alone)] { ran = true; });
        QVERIFY(watchAlone.expired());
        // Covers both steps, since both would set the same flag: neither the commit nor the call
        // outside a transaction ran one.
        QVERIFY(!ran);
    }

    void anExclusiveOpenBlocksOtherOpens()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("a.mdb"));
        {
            makeAthletes(path);
        }
        {
            // The options are, in order, exclusive, read-only and password; the other tests use
            // the same order.
            auto exclusive = Database::open(path, {true, false, {}});
            QCOMPARE(errorNumber([&] { Database::open(path); }), DbErrors::FileInUse);
        }
        // Two ordinary opens exist side by side, but together or singly they keep an exclusive one
        // out.
        auto shared = Database::open(path);
        auto second = Database::open(path);
        QCOMPARE(errorNumber([&] {
                     Database::open(path, {true, false, {}});
                 }),
                 DbErrors::FileInUse);
    }

    // A file opened through a link is in use until it closes, and no longer
    // once it has, wherever the link leads by then.
    void aFileOpenedThroughALinkClosesWhereverTheLinkLeadsSince_data()
    {
        QTest::addColumn<QString>("linkAfter"); // where the link leads when the file closes
        QTest::addColumn<bool>("exclusive");
        // The name is the link's new target in the same folder. An empty name means that the link
        // is just removed, and latest.mdb is the link's own name, which makes it point to itself.
        QTest::newRow("pointed at another file") << "b.mdb" << false;
        QTest::newRow("pointed at another file, held exclusively") << "b.mdb" << true;
        QTest::newRow("removed") << "" << false;
        QTest::newRow("pointed at a file that is not there") << "gone.mdb" << false;
        QTest::newRow("made a loop") << "latest.mdb" << false;
        QTest::newRow("made a loop, held exclusively") << "latest.mdb" << true;
    }
    void aFileOpenedThroughALinkClosesWhereverTheLinkLeadsSince()
    {
        QFETCH(QString, linkAfter);
        QFETCH(bool, exclusive);
        TestHome home;
        const QString path = home.file(QStringLiteral("a.mdb"));
        const QString other = home.file(QStringLiteral("b.mdb"));
        const QString link = home.file(QStringLiteral("latest.mdb"));
        makeAthletes(path);
        makeAthletes(other);
        QVERIFY(QFile::link(path, link));
        {
            auto db = Database::open(link, {exclusive, false, {}});
            // The file was opened by the link's name but is known as open under its real path.
            // Closing must release that same entry without following the link again.
            QVERIFY(Database::isOpen(path));
            // Removes the link and not the file behind it, while the database is still open.
            QVERIFY(QFile::remove(link));
            if (!linkAfter.isEmpty())
                QVERIFY(QFile::link(home.file(linkAfter), link));
        }
        // Were the name worked out afresh at closing, a changed link would release the wrong
        // entry, or none, and a.mdb would count as in use for good.
        QVERIFY(!Database::isOpen(path));
        QVERIFY(!Database::isOpen(other));
        // The file, and the other one, open again, also exclusively.
        Database::open(path, {true, false, {}});
        Database::open(other, {true, false, {}});
        // Not checked, because in the case where the link was removed there is nothing left to
        // delete.
        QFile::remove(link);
        QVERIFY(QFile::link(path, link));
        // The opened database is dropped at once, so the line after it checks an exclusive open
        // and its close through an unchanged link.
        Database::open(link, {true, false, {}});
        QVERIFY(!Database::isOpen(path));
    }

    // Every spelling of a file's path that reaches it the way the file system
    // reads it ("./", "//", ".." after a real folder) gives the file one name,
    // relative ones too; ".." after a linked folder stays, since it leads to
    // the folder above the one the link leads to.
    void aFileIsKnownByOneNameHoweverItsPathIsSpelled()
    {
        TestHome home;
        const QDir root(home.path());
        // Each of the three levels at which a join is tried gets a real folder r, so that going
        // into r and back up by ".." is a valid path there.
        for (const char *folder : {"r", "sub/r", "sub/inner/r", "elsewhere/deeper"})
            QVERIFY(root.mkpath(QString::fromLatin1(folder)));
        const QString path = home.file(QStringLiteral("sub/inner/a.mdb"));
        makeAthletes(path);
        const QStringList joins{QStringLiteral("/"), QStringLiteral("//"), QStringLiteral("/./"),
                                QStringLiteral("/r/../"), QStringLiteral("/./r//./../")};
        const QString before = QDir::currentPath();
        // The relative spellings are read from the current folder, so it has to be the one that
        // holds sub.
        QVERIFY(QDir::setCurrent(home.path()));
        // A failing check returns from the test early. The guard puts the process's folder back in
        // that case too, so later tests are not affected.
        const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
        const qsizetype n = joins.size();
        // Counts through the 5 * 5 * 5 = 125 choices of three joins, reading i as three digits in
        // base 5. For i = 38 they are 3, 2 and 1, giving "/r/../" before sub, "/./" before inner
        // and "//" before a.mdb.
        for (qsizetype i = 0; i < n * n * n; ++i) {
            const QString &toSub = joins.at(i % n);
            const QString rest = QStringLiteral("sub") + joins.at(i / n % n) +
                                 QStringLiteral("inner") + joins.at(i / n / n) +
                                 QStringLiteral("a.mdb");
            // An absolute path, one beginning with "." and one beginning with sub. The last has
            // nothing in front of sub and so leaves out the first join.
            for (const QString &spelling :
                 QStringList{home.path() + toSub + rest, QStringLiteral(".") + toSub + rest, rest})
                QCOMPARE(Database::open(spelling)->path(), path);
        }
        // A linked folder's ".." is the file system's to take.
        QVERIFY(QFile::link(home.file(QStringLiteral("sub/inner/r")),
                            home.file(QStringLiteral("elsewhere/deeper/link"))));
        // The link leads to sub/inner/r, so the folder above it is sub/inner, where a.mdb is.
        // Striking out "link/.." as text would give elsewhere/deeper/a.mdb, which does not exist.
        // The "./" and "//" can still be dropped.
        QCOMPARE(Database::open(home.path() + "/elsewhere/./deeper//link/./../a.mdb")->path(),
                 home.path() + "/elsewhere/deeper/link/../a.mdb");
        QVERIFY(!Database::isOpen(path));
    }

    void anExclusiveOpenLocksOutOtherConnectionsToo()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("a.mdb"));
        {
            makeAthletes(path);
        }
        auto exclusive = Database::open(path, {true, false, {}});
        sqlite3 *raw = nullptr;
        // Succeeds despite the lock, because SQLite does not read the database until the first
        // statement needs it.
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
        // Even a read is turned away. The exclusive open therefore holds a lock in SQLite itself,
        // beyond the engine's own knowledge of which files are open.
        QCOMPARE(sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr),
                 SQLITE_BUSY);
        sqlite3_close(raw);
    }

    void aReadOnlyOpenRefusesWrites()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("a.mdb"));
        {
            makeAthletes(path);
        }
        auto db = Database::open(path, {false, true, {}});
        QVERIFY(db->isReadOnly());
        // Asks for some error without fixing its number. The count below shows that reading still
        // works and that no row got in.
        QVERIFY(errorNumber([&] { addAthlete(*db, QStringLiteral("X")); }) != 0);
        QCOMPARE(count(*db), 0);
    }

    // The rows with attributes 1 are the types without a length of their own, and Text and Memo
    // have 2. A size above 0 appears with Text alone.
    void fieldsReadBackAsTheyWereMade_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("attributes");
        QTest::addColumn<bool>("allowZeroLength");
        QTest::addColumn<bool>("required");
        QTest::newRow("boolean") << FieldType::Boolean << 0 << 1 << false << false;
        QTest::newRow("byte") << FieldType::Byte << 0 << 1 << false << false;
        QTest::newRow("integer") << FieldType::Integer << 0 << 1 << false << false;
        QTest::newRow("long") << FieldType::Long << 0 << 1 << false << false;
        QTest::newRow("single") << FieldType::Single << 0 << 1 << false << false;
        QTest::newRow("date") << FieldType::Date << 0 << 1 << false << false;
        QTest::newRow("text 25") << FieldType::Text << 25 << 2 << true << false;
        QTest::newRow("text not empty") << FieldType::Text << 15 << 2 << false << false;
        QTest::newRow("memo") << FieldType::Memo << 0 << 2 << true << false;
        QTest::newRow("required boolean") << FieldType::Boolean << 0 << 1 << false << true;
    }
    void fieldsReadBackAsTheyWereMade()
    {
        QFETCH(int, type);
        QFETCH(int, size);
        QFETCH(int, attributes);
        QFETCH(bool, allowZeroLength);
        QFETCH(bool, required);
        TestHome home;
        auto db = Database::create(home.file(QStringLiteral("t.mdb")));
        // The field comes after the key, so its ordinal position is 2. Positions count from 1 and
        // list indexes from 0, which is why it is read back with at(1).
        const FieldDef field{QStringLiteral("Probe"), type,    size, attributes, 2,
                             allowZeroLength,         required};
        db->createTable({QStringLiteral("T"), {key(QStringLiteral("TID")), field}, {}});
        // The definition is asked of the database again, so what is compared has been through the
        // stored table and is not the object passed in.
        const TableDef read = db->tableDef(QStringLiteral("T"));
        QCOMPARE(read.fields.size(), 2);
        const FieldDef got = read.fields.at(1);
        QCOMPARE(got.name, field.name);
        QCOMPARE(got.type, field.type);
        QCOMPARE(got.size, field.size);
        QCOMPARE(got.attributes, field.attributes);
        QCOMPARE(got.ordinalPosition, field.ordinalPosition);
        QCOMPARE(got.allowZeroLength, field.allowZeroLength);
        QCOMPARE(got.required, field.required);
        const FieldDef k = read.fields.at(0);
        // The autonumber key comes back with attributes that differ from the plain long's 1, so it
        // can be told from an ordinary number field.
        QCOMPARE(k.attributes, 17);
        QCOMPARE(k.type, FieldType::Long);
        QCOMPARE(k.ordinalPosition, 1);
    }

    void indexNamesAreKeptPerTable()
    {
        TestHome home;
        auto db = makeAthletes(home.file(QStringLiteral("a.mdb")));
        // SQLite wants index names to be unique in the whole file, while here two tables each have
        // an index called PrimaryKey. The engine has to keep them apart and still report the short
        // name.
        db->createTable(
            {QStringLiteral("Teams"),
             {key(QStringLiteral("TeamID")), text(QStringLiteral("TeamName"))},
             {{QStringLiteral("PrimaryKey"), {QStringLiteral("TeamID")}, false, true, true}}});
        // The three flags are primary, unique and required. This index is named PrimaryKey but is
        // not the primary one; that is the index named after AthleteID.
        db->createIndex(
            QStringLiteral("Athletes"),
            {QStringLiteral("PrimaryKey"), {QStringLiteral("AthleteID")}, false, true, true});
        const TableDef athletes = db->tableDef(QStringLiteral("Athletes"));
        // The two indexes the table was made with, AthleteID and AthleteTeamID, and the one just
        // added.
        QCOMPARE(athletes.indexes.size(), 3);
        const auto pk = athletes.index(QStringLiteral("PrimaryKey"));
        QVERIFY(pk);
        QCOMPARE(pk->fields, QStringList{QStringLiteral("AthleteID")});
        QVERIFY(pk->unique && pk->required && !pk->primary);
        QVERIFY(athletes.index(QStringLiteral("AthleteID"))->primary);
        QVERIFY(!athletes.index(QStringLiteral("AthleteTeamID"))->unique);
        // The name is taken within this table, whatever the flags of the new index say.
        QCOMPARE(errorNumber([&] {
                     db->createIndex(QStringLiteral("Athletes"), {QStringLiteral("PrimaryKey"),
                                                                  {QStringLiteral("AthleteID")},
                                                                  false,
                                                                  true,
                                                                  true});
                 }),
                 3284);
        // Removes the index of one table; the one with the same name in Teams must stay.
        db->deleteIndex(QStringLiteral("Athletes"), QStringLiteral("PrimaryKey"));
        QVERIFY(!db->tableDef(QStringLiteral("Athletes")).hasIndex(QStringLiteral("PrimaryKey")));
        QVERIFY(db->tableDef(QStringLiteral("Teams")).hasIndex(QStringLiteral("PrimaryKey")));
    }

    void fieldChangesKeepRowsIndexesAndTheAutonumber()
    {
        TestHome home;
        auto db = makeAthletes(home.file(QStringLiteral("a.mdb")));
        addAthlete(*db, QStringLiteral("A"), 4);
        addAthlete(*db, QStringLiteral("B"), 5);
        addAthlete(*db, QStringLiteral("C"), 6);
        // The row with the highest ID goes, so the highest one left is 2. A table rebuild that
        // restarted the count from the rows would hand out 3 next.
        db->execute(QStringLiteral("DELETE FROM Athletes WHERE AthleteID = ?"), {3});

        // A field placed in the middle, then moved, renamed and retyped.
        FieldDef grade = plain(QStringLiteral("AthleteGrade"), FieldType::Integer);
        grade.ordinalPosition = 2;
        db->appendField(QStringLiteral("Athletes"), grade);
        QCOMPARE(db->tableDef(QStringLiteral("Athletes")).fields.at(1).name,
                 QStringLiteral("AthleteGrade"));
        FieldDef longer = text(QStringLiteral("AthleteSurname"), 100);
        longer.ordinalPosition = 3;
        // One call changes name, length and position together. The old name picks the field and
        // the definition describes what it becomes.
        db->alterField(QStringLiteral("Athletes"), QStringLiteral("AthleteLastName"), longer);
        db->appendField(QStringLiteral("Athletes"), text(QStringLiteral("AthleteNotes")));
        db->renameField(QStringLiteral("Athletes"), QStringLiteral("AthleteNotes"),
                        QStringLiteral("AthleteComment"));

        const TableDef def = db->tableDef(QStringLiteral("Athletes"));
        QCOMPARE(def.field(QStringLiteral("AthleteSurname"))->size, 100);
        QCOMPARE(def.field(QStringLiteral("AthleteSurname"))->ordinalPosition, 3);
        QVERIFY(def.hasField(QStringLiteral("AthleteComment")));
        // Both indexes have to outlive the changes, although SQLite drops a table's indexes with
        // the table when it is replaced by a rebuilt one.
        QCOMPARE(def.indexes.size(), 2);
        Recordset rs = db->openRecordset(QStringLiteral(
            "SELECT AthleteSurname, AthleteTeamID FROM Athletes ORDER BY AthleteID"));
        QCOMPARE(rs.recordCount(), 2);
        // A has to be found under the new field name with its own team number, which shows that
        // values followed their columns while these were inserted and renamed.
        QCOMPARE(rs.value(QStringLiteral("AthleteSurname")).toString(), QStringLiteral("A"));
        QCOMPARE(rs.value(QStringLiteral("AthleteTeamID")).toInt(), 4);
        db->execute(QStringLiteral("INSERT INTO Athletes (AthleteSurname) VALUES (?)"),
                    {QStringLiteral("D")});
        QCOMPARE(db->lastInsertId(), 4); // ID 3 is not reused
    }

    void anIndexedFieldCannotBeDeletedUntilItsIndexIsGone()
    {
        TestHome home;
        auto db = makeAthletes(home.file(QStringLiteral("a.mdb")));
        addAthlete(*db, QStringLiteral("A"));
        // Deleting the field would leave the index pointing at nothing, so the engine refuses
        // until the caller has removed the index. The order of the two calls below is therefore
        // fixed.
        QCOMPARE(errorNumber([&] {
                     db->deleteField(QStringLiteral("Athletes"), QStringLiteral("AthleteTeamID"));
                 }),
                 3280);
        db->deleteIndex(QStringLiteral("Athletes"), QStringLiteral("AthleteTeamID"));
        db->deleteField(QStringLiteral("Athletes"), QStringLiteral("AthleteTeamID"));
        QVERIFY(
            !db->tableDef(QStringLiteral("Athletes")).hasField(QStringLiteral("AthleteTeamID")));
        QCOMPARE(count(*db), 1);
    }

    void aRequiredFieldRefusesNullsInExistingRows()
    {
        TestHome home;
        auto db = makeAthletes(home.file(QStringLiteral("a.mdb")));
        addAthlete(*db, QStringLiteral("A"));
        FieldDef flag = plain(QStringLiteral("AthleteFlag"), FieldType::Boolean);
        flag.required = true;
        // The athlete already there would have no value for a required field, so adding it must
        // fail.
        QVERIFY(errorNumber([&] { db->appendField(QStringLiteral("Athletes"), flag); }) != 0);
        // The failure has to be complete, with no field left behind half added; otherwise the
        // second appendField below would meet a name already in use.
        QVERIFY(!db->tableDef(QStringLiteral("Athletes")).hasField(QStringLiteral("AthleteFlag")));
        // The order that works on a table with rows: add the field as optional, give every row a
        // value, then make it required.
        flag.required = false;
        db->appendField(QStringLiteral("Athletes"), flag);
        db->execute(QStringLiteral("UPDATE Athletes SET AthleteFlag = ?"), {false});
        flag.required = true;
        db->alterField(QStringLiteral("Athletes"), QStringLiteral("AthleteFlag"), flag);
        QVERIFY(db->tableDef(QStringLiteral("Athletes"))
                    .field(QStringLiteral("AthleteFlag"))
                    ->required);
    }

    void thePasswordGatesTheFileAndIsStoredHashed()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("a.mdb"));
        {
            auto db = makeAthletes(path);
            QVERIFY(!db->hasPassword());
            db->changePassword({}, QStringLiteral("Coach#2024"));
            QVERIFY(db->hasPassword());
            // The table that holds the password is the engine's own and stays out of the list that
            // callers see.
            QVERIFY(!db->tableNames().contains(QStringLiteral("_vantrel_password")));
        }
        // Read once the database is closed, so that the bytes are those that stay on disk.
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QVERIFY(!raw.readAll().contains("Coach#2024"));
        raw.close();

        QCOMPARE(errorNumber([&] { Database::open(path); }), DbErrors::NotValidPassword);
        QCOMPARE(errorNumber([&] {
                     Database::open(path, {false, false, QStringLiteral("wrong")});
                 }),
                 DbErrors::NotValidPassword);
        auto db = Database::open(path, {false, false, QStringLiteral("Coach#2024")});
        // An open database is not enough to change the password; the current one has to be given
        // again.
        QCOMPARE(errorNumber([&] { db->changePassword(QStringLiteral("x"), QStringLiteral("y")); }),
                 DbErrors::NotValidPassword);
        // An empty new password takes the protection off, after which the file opens without one.
        db->changePassword(QStringLiteral("Coach#2024"), {});
        // Closes the database first, so that the open below starts from what the file holds.
        db.reset();
        QVERIFY(Database::open(path));
    }

    void compactRefusesAnOpenFileAndKeepsAClosedOnesRows_data()
    {
        QTest::addColumn<bool>("throughALink");
        QTest::newRow("the file") << false;
        QTest::newRow("a link to the file") << true;
    }
    void compactRefusesAnOpenFileAndKeepsAClosedOnesRows()
    {
        QFETCH(bool, throughALink);
        TestHome home;
        const QString path = home.file(QStringLiteral("a.mdb"));
        {
            auto db = makeAthletes(path);
            for (int i = 0; i < 200; ++i)
                addAthlete(*db, QStringLiteral("Athlete %1").arg(i));
            // IDs run from 1 to 200, so ten rows stay and most of the table's space is free for
            // compaction to give back. The count of 10 and the next ID of 201 at the end follow
            // from this.
            db->execute(QStringLiteral("DELETE FROM Athletes WHERE AthleteID > ?"), {10});
            QCOMPARE(errorNumber([&] { Database::compact(path); }), DbErrors::FileInUse);
        }
        QString named = path;
        if (throughALink) {
            // The link lies in a folder of its own so that the listing of the home folder further
            // down shows nothing but the database file.
            QVERIFY(QDir(home.path()).mkdir(QStringLiteral("links")));
            named = home.file(QStringLiteral("links/a.mdb"));
            QVERIFY(QFile::link(path, named));
        }
        const qint64 before = QFileInfo(path).size();
        Database::compact(named);
        // Not larger is all that is asked, since how much is saved depends on how SQLite lays out
        // its pages.
        QVERIFY(QFileInfo(path).size() <= before);
        // A link stays a link; the file it points to is the one rewritten.
        QCOMPARE(QFileInfo(named).isSymLink(), throughALink);
        // Hidden files are listed too, so a temporary file left by the compaction would show up
        // here.
        QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.mdb"});
        auto db = Database::open(named);
        QCOMPARE(count(*db), 10);
        // The autonumber goes on from the 200 once reached, not from the 10 rows left, so
        // compaction must carry the counter along.
        QCOMPARE(addAthlete(*db, QStringLiteral("Next")), 201);
    }

    void aWriteToAFileReplacedByAnotherProgramSaysSo()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("team.mdb"));
        auto db = Database::create(path);
        db->createTable(historyTable({}));
        db->execute(QStringLiteral("INSERT INTO History (HistorySheetID) VALUES (1)"));
        // Another program's repair puts its rebuilt file in this one's place.
        const QString rebuilt = home.file(QStringLiteral("rebuilt.mdb"));
        // Copied after the first insert was committed, so the file put in place later is a
        // complete database. The refusal is due to the exchange and not to a damaged file.
        QVERIFY(QFile::copy(path, rebuilt));
        // The system's rename replaces an existing file in one step, where QFile::rename refuses
        // when the target exists. The open connection keeps the old file, which no longer has a
        // name.
        QCOMPARE(
            ::rename(QFile::encodeName(rebuilt).constData(), QFile::encodeName(path).constData()),
            0);
        QString text;
        int number = 0;
        try {
            // The old file could still be written, but the row would be lost with it as soon as it
            // is closed. The write has to fail instead of seeming to succeed.
            db->execute(QStringLiteral("INSERT INTO History (HistorySheetID) VALUES (2)"));
        } catch (const NumberedError &e) {
            number = e.number();
            text = e.description();
        }
        QCOMPARE(number, int(DbErrors::ReadOnly));
        // The message gives the file's name without its folder and tells the user what to do, so
        // the whole text is compared.
        QCOMPARE(text, QStringLiteral("Could not save to 'team.mdb': another program has repaired, "
                                      "replaced or moved the file since it was opened here. Open "
                                      "it again."));
    }

    // What is deleted leaves no copy in the file that a repair could bring back.
    // SQLite may overwrite deleted rows by default (built so); every
    // connection here starts with overwriting turned off, so that only the
    // program's own setting can turn it on.
    void deletedRowsLeaveNothingBehindInTheFile()
    {
        // Stands before the first connection of the test, as it affects only those opened after
        // it.
        const SecureDeleteOffByDefault off;
        {
            // A connection in memory that the engine has no part in shows whether the default was
            // really turned off. Without this the test could pass on the library's setting alone.
            sqlite3 *raw = nullptr;
            QCOMPARE(sqlite3_open(":memory:", &raw), SQLITE_OK);
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(raw, "PRAGMA secure_delete", -1, &st, nullptr);
            const bool turnedOff = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 0;
            sqlite3_finalize(st);
            sqlite3_close(raw);
            if (!turnedOff)
                QSKIP("This SQLite does not let a connection stop overwriting deleted rows: the "
                      "program's own setting cannot be told apart from the library's.");
        }
        TestHome home;
        const QString path = home.file(QStringLiteral("a.mdb"));
        {
            auto db = makeAthletes(path);
            QCOMPARE(db->openRecordset(QStringLiteral("PRAGMA secure_delete")).value(0).toInt(), 1);
            // One transaction for the 500 rows spares a commit to disk for each of them.
            Transaction tx(*db);
            for (int i = 1; i <= 500; ++i)
                addAthlete(*db, QStringLiteral("Forgotten %1").arg(i));
            tx.commit();
            // Deleting without a condition lets SQLite give up whole pages instead of going row by
            // row, so the check below covers pages set free as well.
            db->execute(QStringLiteral("DELETE FROM Athletes"));
        }
        QVERIFY(!contents(path).contains("Forgotten"));
    }

    void everyFileTheEngineWritesIsOwnerOnly()
    {
        TestHome home;
        // Under this mask new files are commonly readable by everyone, so owner-only permissions
        // must come from the engine. The mask belongs to the whole process, which is why the old
        // one is kept and put back.
        const mode_t previous = ::umask(022);
        const QString path = home.file(QStringLiteral("a.mdb"));
        {
            auto db = makeAthletes(path);
            addAthlete(*db, QStringLiteral("A"));
            {
                // The temporary file and its lock file are checked while they exist; the listing
                // further down shows that both are gone after the block.
                TempFile temp(path, TempFile::Purpose::Compact);
                QVERIFY(ownerOnly(temp.path()));
                QVERIFY(ownerOnly(temp.path() + QStringLiteral(".lock")));
            }
            db->copyTo(home.file(QStringLiteral("copy.mdb")));
            db->compactTo(home.file(QStringLiteral("compacted.mdb")));
        }
        ::umask(previous);
        for (const char *name : {"a.mdb", "copy.mdb", "compacted.mdb"})
            QVERIFY2(ownerOnly(home.file(QLatin1String(name))), name);
        QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"a.mdb", "compacted.mdb", "copy.mdb"}));
        // Permissions the owner gave the file itself stay as they are.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        Database::compact(path);
        // Masks out all but the two reading bits in question: the group's must have been kept and
        // the others' must not have appeared.
        QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::ReadGroup);
    }

    void openingRemovesOnlyAbandonedTemporaryFilesOfThatFile()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("a.mdb"));
        {
            makeAthletes(path);
        }
        // Two kinds of temporary file, one with its SQLite journal and one with its lock file. No
        // one holds them, so opening a.mdb has to clear them away.
        const QStringList abandoned = {
            ".a.mdb.compact.0123456789ab", ".a.mdb.compact.0123456789ab-journal",
            ".a.mdb.repair.0123456789cd", ".a.mdb.repair.0123456789cd.lock"};
        // Near misses that must stay: a temporary file of another database, names that lack the
        // full pattern, and an ordinary file.
        const QStringList others = {".b.mdb.compact.0123456789ab", ".a.mdb.backup",
                                    ".a.mdb.copy.notours", "a_save.mdb"};
        for (const QString &name : abandoned + others)
            writeFile(home.file(name), "left over");
        // Stays alive to the end of the test, so it stands for a copy still being written. Its
        // name belongs to a.mdb, yet neither it nor its lock file may be removed.
        TempFile inUse(path, TempFile::Purpose::Copy);
        {
            auto db = Database::open(path);
        }
        for (const QString &name : abandoned)
            QVERIFY2(!QFile::exists(home.file(name)), qPrintable(name));
        for (const QString &name : others)
            QVERIFY2(QFile::exists(home.file(name)), qPrintable(name));
        QVERIFY(QFile::exists(inUse.path()));
        QVERIFY(QFile::exists(inUse.path() + QStringLiteral(".lock")));
    }

    void copyWritesACompleteCopyOfAnOpenFile()
    {
        TestHome home;
        auto db = makeAthletes(home.file(QStringLiteral("a.mdb")));
        addAthlete(*db, QStringLiteral("A"));
        const QString copy = home.file(QStringLiteral("a_bu20241201.mdb"));
        db->copyTo(copy);
        db->copyTo(copy); // a second copy replaces the first
        // Opened while the original is still open, so the copy counts as a file of its own.
        auto other = Database::open(copy);
        QCOMPARE(count(*other), 1);
        QVERIFY(ownerOnly(copy));
    }

    void fileCopiesCountTheirPagesUnderTheCallersCaption_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("copy of the open file") << "copy";
        QTest::newRow("compacted copy of the open file") << "compact to";
        QTest::newRow("compacting a closed file") << "compact";
    }
    void fileCopiesCountTheirPagesUnderTheCallersCaption()
    {
        QFETCH(QString, operation);
        TestHome home;
        const QString path = home.file(QStringLiteral("a.mdb"));
        const QString target = home.file(QStringLiteral("b.mdb"));
        FakeProgressSink progress;
        {
            // The block closes the database before the branch that compacts the file itself,
            // because compact refuses an open one.
            auto db = CreateFileOfManyPages(path);
            if (operation == QLatin1String("copy"))
                db->copyTo(target, &progress);
            else if (operation == QLatin1String("compact to")) {
                // Read beforehand and compared with itself later, so the test does not depend on
                // which setting the engine uses.
                const int synchronous = db->openRecordset("PRAGMA synchronous").value(0).toInt();
                db->compactTo(target, &progress);
                // The copy is written with the connection's syncing off, and
                // flushed as it replaces the target; the setting is put back.
                QCOMPARE(db->openRecordset("PRAGMA synchronous").value(0).toInt(), synchronous);
            }
        }
        if (operation == QLatin1String("compact"))
            Database::compact(path, {}, &progress);
        // One step without a caption of its own, counted up to its pages. A
        // compacted file then goes to the disk under a step that counts
        // nothing (a copy's pages went on their way as they were copied).
        const bool copied = operation == QLatin1String("copy");
        // A copy has one step and a compaction two. Their captions are empty, which leaves the
        // caller's caption in place.
        const QStringList captions = copied ? QStringList{QString()} : QStringList{{}, {}};
        QCOMPARE(progress.captions, captions);
        QCOMPARE(progress.ended, copied ? 1 : 2);
        const int pages = progress.maximums.constFirst();
        // Makes sure that the file is large enough for the progress to mean something; with few
        // pages the whole count could pass in one go.
        QVERIFY2(pages > 1000, qPrintable(QString::number(pages)));
        QCOMPARE(progress.maximums.constLast(), copied ? pages : 0);
        // The values of the first step must never fall and must end exactly at the page total, so
        // that the display neither jumps back nor stops short.
        const QList<int> counted = progress.valuesOfStep(0);
        QVERIFY(!counted.isEmpty());
        QCOMPARE(counted.constLast(), pages);
        QVERIFY(std::is_sorted(counted.cbegin(), counted.cend()));
        // More than one value shows that a copy reports while it works, not just at its end.
        // Compaction is not held to this.
        if (copied)
            QVERIFY(counted.size() > 1);
        // Compacting a closed file rewrites it in place, while the other two operations leave
        // their result in the target. Counting the rows there shows that reporting progress did
        // not cut the work short.
        auto copy = Database::open(operation == QLatin1String("compact") ? path : target);
        QCOMPARE(count(*copy, QStringLiteral("Notes")), 3000);
    }
};

// Makes the main function with a QCoreApplication, so the tests need no display. The include after
// it brings in the moc code that a Q_OBJECT class declared in a source file needs.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
