#include "common/NumberedError.h"
#include "common/Variant.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/FieldType.h"
#include "support/TestHome.h"

#include <QDate>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

FieldDef key(const QString &name)
{
    return {name, FieldType::Long, 0,    FieldAttribute::FixedSize | FieldAttribute::AutoIncrement,
            0,    false,           false};
}

FieldDef text(const QString &name, int size = 50)
{
    return {name, FieldType::Text, size, FieldAttribute::VariableSize, 0, true, false};
}

FieldDef plain(const QString &name, int type)
{
    return {name, type, 0, FieldAttribute::FixedSize, 0, false, false};
}

// A small Athletes table: key, name, team reference (indexed), weight, birth date, flag.
TableDef athletesTable()
{
    TableDef t;
    t.name = QStringLiteral("Athletes");
    t.fields = {key(QStringLiteral("AthleteID")),
                text(QStringLiteral("AthleteLastName")),
                plain(QStringLiteral("AthleteTeamID"), FieldType::Long),
                plain(QStringLiteral("AthleteWeight"), FieldType::Single),
                plain(QStringLiteral("AthleteBirthDate"), FieldType::Date),
                plain(QStringLiteral("AthleteActive"), FieldType::Boolean)};
    t.indexes = {
        {QStringLiteral("AthleteID"), {QStringLiteral("AthleteID")}, true, true, false},
        {QStringLiteral("AthleteTeamID"), {QStringLiteral("AthleteTeamID")}, false, false, false}};
    return t;
}

std::unique_ptr<Database> makeAthletes(const QString &path)
{
    auto db = Database::create(path);
    db->createTable(athletesTable());
    return db;
}

qint64 addAthlete(Database &db, const QString &name, int team = 1)
{
    db.execute(QStringLiteral("INSERT INTO Athletes (AthleteLastName, AthleteTeamID, "
                              "AthleteWeight, AthleteBirthDate, AthleteActive) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {name, team, 180.5f, QDate(2008, 3, 14), true});
    return db.lastInsertId();
}

int count(Database &db, const QString &table = QStringLiteral("Athletes"))
{
    Recordset rs = db.openRecordset(QStringLiteral("SELECT count(*) AS n FROM ") + table);
    return rs.value(QStringLiteral("n")).toInt();
}

bool ownerOnly(const QString &path)
{
    const auto p = QFile::permissions(path);
    return p.testFlag(QFileDevice::WriteOwner) &&
           !(p & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                  QFileDevice::WriteOther));
}

int errorNumber(const std::function<void()> &f)
{
    try {
        f();
    } catch (const NumberedError &e) {
        return e.number();
    }
    return 0;
}

} // namespace

class TestDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openingAMissingFileFailsAndCreatesNothing()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("none.mdb"));
        QCOMPARE(errorNumber([&] { Database::open(path); }), DbErrors::FileNotFound);
        QVERIFY(!QFile::exists(path));
    }

    void foreignFilesAreRefusedByName_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("text file") << QByteArray("Name,Team\nSmith,Varsity\n");
        QTest::newRow("access file")
            << QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4000, 'x');
    }
    void foreignFilesAreRefusedByName()
    {
        QFETCH(QByteArray, contents);
        TestHome home;
        const QString path = home.file(QStringLiteral("foreign.mdb"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
        f.close();
        try {
            Database::open(path);
            QFAIL("a foreign file was opened");
        } catch (const NumberedError &e) {
            QCOMPARE(e.number(), DbErrors::UnrecognizedFormat);
            QVERIFY(e.description().contains(QLatin1String("foreign.mdb")));
        }
    }

    void anotherProgramsSqliteFileIsRefused()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("other.db"));
        sqlite3 *raw = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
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
            makeAthletes(path);
        }
        QVERIFY(ownerOnly(path));
        QCOMPARE(errorNumber([&] { Database::create(path); }), DbErrors::ObjectExists);
        QVERIFY(Database::open(path)->hasTable(QStringLiteral("Athletes")));
    }

    void valuesAreBoundAndReadBackTyped()
    {
        TestHome home;
        auto db = makeAthletes(home.file(QStringLiteral("a.mdb")));
        const qint64 id = addAthlete(*db, QStringLiteral("O'Brien"));
        QCOMPARE(id, 1);
        QCOMPARE(db->recordsAffected(), 1);
        db->execute(QStringLiteral("INSERT INTO Athletes (AthleteLastName) VALUES (?)"),
                    {QStringLiteral("x'); DROP TABLE Athletes; --")});
        QCOMPARE(count(*db), 2);

        Recordset rs =
            db->openRecordset(QStringLiteral("SELECT * FROM Athletes WHERE AthleteLastName = ?"),
                              {QStringLiteral("o'brien")}); // text compares without regard to case
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.value(QStringLiteral("athletelastname")).toString(), QStringLiteral("O'Brien"));
        QCOMPARE(rs.value(QStringLiteral("AthleteBirthDate")).toDate(), QDate(2008, 3, 14));
        QCOMPARE(rs.value(QStringLiteral("AthleteActive")).typeId(), int(QMetaType::Bool));
        QCOMPARE(rs.value(QStringLiteral("AthleteActive")).toBool(), true);
        QCOMPARE(rs.value(QStringLiteral("AthleteWeight")).toFloat(), 180.5f);

        rs = db->openRecordset(QStringLiteral("SELECT * FROM Athletes WHERE AthleteID = ?"), {2});
        QVERIFY(Variant::isNull(rs.value(QStringLiteral("AthleteBirthDate"))));
        rs.moveNext();
        QVERIFY(rs.eof());
        QCOMPARE(errorNumber([&] { rs.value(QStringLiteral("AthleteID")); }), 3021);
    }

    void recordsAffectedCountsTheChangedRows()
    {
        TestHome home;
        auto db = makeAthletes(home.file(QStringLiteral("a.mdb")));
        addAthlete(*db, QStringLiteral("A"), 1);
        addAthlete(*db, QStringLiteral("B"), 1);
        addAthlete(*db, QStringLiteral("C"), 2);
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
        const QString all = QStringLiteral("SELECT * FROM Athletes");
        QCOMPARE(db->openRecordset(all).columns().size(), 6);

        db->appendField(QStringLiteral("Athletes"),
                        plain(QStringLiteral("AthleteCaptain"), FieldType::Boolean));
        db->execute(QStringLiteral("UPDATE Athletes SET AthleteCaptain = ?"), {true});
        Recordset rs = db->openRecordset(all);
        QCOMPARE(rs.columns().size(), 7);
        QCOMPARE(rs.value(QStringLiteral("AthleteCaptain")).typeId(), int(QMetaType::Bool));

        db->dropTable(QStringLiteral("Athletes"));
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
            QVERIFY(!e.description().contains(QLatin1String("secret-value-42")));
        }
        QCOMPARE(errorNumber([&] {
                     db->execute(QStringLiteral("DELETE FROM Athletes; DELETE FROM Athletes"));
                 }),
                 DbErrors::StatementFailed);
        QCOMPARE(count(*db), 1);
    }

    void aFailedStatementInATransactionRollsEverythingBack()
    {
        TestHome home;
        auto db = makeAthletes(home.file(QStringLiteral("a.mdb")));
        addAthlete(*db, QStringLiteral("Kept"));
        try {
            Transaction outer(*db);
            addAthlete(*db, QStringLiteral("One"));
            {
                Transaction inner(*db);
                addAthlete(*db, QStringLiteral("Two"));
                inner.commit();
            }
            db->execute(QStringLiteral("INSERT INTO Missing VALUES (?)"), {1});
            outer.commit();
            QFAIL("the statement did not fail");
        } catch (const NumberedError &) {
        }
        QCOMPARE(db->transactionDepth(), 0);
        QCOMPARE(count(*db), 1);
    }

    void anInnerRollbackKeepsTheOuterWork()
    {
        TestHome home;
        auto db = makeAthletes(home.file(QStringLiteral("a.mdb")));
        Transaction outer(*db);
        addAthlete(*db, QStringLiteral("One"));
        {
            Transaction inner(*db);
            addAthlete(*db, QStringLiteral("Two"));
        }
        outer.commit();
        QCOMPARE(count(*db), 1);
    }

    void rollbackStepsRunWhenTheirTransactionOrAnEnclosingOneRollsBack()
    {
        TestHome home;
        auto db = makeAthletes(home.file(QStringLiteral("a.mdb")));
        QStringList ran;
        const auto step = [&ran](const QString &name) { return [&ran, name] { ran << name; }; };
        {
            Transaction outer(*db);
            db->onRollback(step(QStringLiteral("outer 1")));
            {
                Transaction inner(*db);
                db->onRollback(step(QStringLiteral("inner 1")));
                db->onRollback([] { throw std::runtime_error("failing step"); });
                db->onRollback(step(QStringLiteral("inner 2")));
                inner.commit();
            }
            QVERIFY(ran.isEmpty());
            {
                Transaction rolledBack(*db);
                db->onRollback(step(QStringLiteral("rolled back")));
            }
            QCOMPARE(ran, QStringList{QStringLiteral("rolled back")});
            ran.clear();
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
        const std::weak_ptr<int> watch = kept;
        {
            Transaction outer(*db);
            {
                Transaction inner(*db);
                db->onRollback([&ran, kept = std::move(kept)] { ran = true; });
                inner.commit();
            }
            QVERIFY(!watch.expired()); // kept alive while the outer one may roll back
            outer.commit();
        }
        QVERIFY(watch.expired());
        // Without a transaction a change is final at once.
        auto alone = std::make_shared<int>(2);
        const std::weak_ptr<int> watchAlone = alone;
        db->onRollback([&ran, alone = std::move(alone)] { ran = true; });
        QVERIFY(watchAlone.expired());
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
            auto exclusive = Database::open(path, {true, false, {}});
            QCOMPARE(errorNumber([&] { Database::open(path); }), DbErrors::FileInUse);
        }
        auto shared = Database::open(path);
        auto second = Database::open(path);
        QCOMPARE(errorNumber([&] {
                     Database::open(path, {true, false, {}});
                 }),
                 DbErrors::FileInUse);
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
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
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
        QVERIFY(errorNumber([&] { addAthlete(*db, QStringLiteral("X")); }) != 0);
        QCOMPARE(count(*db), 0);
    }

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
        const FieldDef field{QStringLiteral("Probe"), type,    size, attributes, 2,
                             allowZeroLength,         required};
        db->createTable({QStringLiteral("T"), {key(QStringLiteral("TID")), field}, {}});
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
        QCOMPARE(k.attributes, 17);
        QCOMPARE(k.type, FieldType::Long);
        QCOMPARE(k.ordinalPosition, 1);
    }

    void indexNamesAreKeptPerTable()
    {
        TestHome home;
        auto db = makeAthletes(home.file(QStringLiteral("a.mdb")));
        db->createTable(
            {QStringLiteral("Teams"),
             {key(QStringLiteral("TeamID")), text(QStringLiteral("TeamName"))},
             {{QStringLiteral("PrimaryKey"), {QStringLiteral("TeamID")}, false, true, true}}});
        db->createIndex(
            QStringLiteral("Athletes"),
            {QStringLiteral("PrimaryKey"), {QStringLiteral("AthleteID")}, false, true, true});
        const TableDef athletes = db->tableDef(QStringLiteral("Athletes"));
        QCOMPARE(athletes.indexes.size(), 3);
        const auto pk = athletes.index(QStringLiteral("PrimaryKey"));
        QVERIFY(pk);
        QCOMPARE(pk->fields, QStringList{QStringLiteral("AthleteID")});
        QVERIFY(pk->unique && pk->required && !pk->primary);
        QVERIFY(athletes.index(QStringLiteral("AthleteID"))->primary);
        QVERIFY(!athletes.index(QStringLiteral("AthleteTeamID"))->unique);
        QCOMPARE(errorNumber([&] {
                     db->createIndex(QStringLiteral("Athletes"), {QStringLiteral("PrimaryKey"),
                                                                  {QStringLiteral("AthleteID")},
                                                                  false,
                                                                  true,
                                                                  true});
                 }),
                 3284);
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
        db->execute(QStringLiteral("DELETE FROM Athletes WHERE AthleteID = ?"), {3});

        // A field placed in the middle, then moved, renamed and retyped.
        FieldDef grade = plain(QStringLiteral("AthleteGrade"), FieldType::Integer);
        grade.ordinalPosition = 2;
        db->appendField(QStringLiteral("Athletes"), grade);
        QCOMPARE(db->tableDef(QStringLiteral("Athletes")).fields.at(1).name,
                 QStringLiteral("AthleteGrade"));
        FieldDef longer = text(QStringLiteral("AthleteSurname"), 100);
        longer.ordinalPosition = 3;
        db->alterField(QStringLiteral("Athletes"), QStringLiteral("AthleteLastName"), longer);
        db->appendField(QStringLiteral("Athletes"), text(QStringLiteral("AthleteNotes")));
        db->renameField(QStringLiteral("Athletes"), QStringLiteral("AthleteNotes"),
                        QStringLiteral("AthleteComment"));

        const TableDef def = db->tableDef(QStringLiteral("Athletes"));
        QCOMPARE(def.field(QStringLiteral("AthleteSurname"))->size, 100);
        QCOMPARE(def.field(QStringLiteral("AthleteSurname"))->ordinalPosition, 3);
        QVERIFY(def.hasField(QStringLiteral("AthleteComment")));
        QCOMPARE(def.indexes.size(), 2);
        Recordset rs = db->openRecordset(QStringLiteral(
            "SELECT AthleteSurname, AthleteTeamID FROM Athletes ORDER BY AthleteID"));
        QCOMPARE(rs.recordCount(), 2);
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
        QVERIFY(errorNumber([&] { db->appendField(QStringLiteral("Athletes"), flag); }) != 0);
        QVERIFY(!db->tableDef(QStringLiteral("Athletes")).hasField(QStringLiteral("AthleteFlag")));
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
            QVERIFY(!db->tableNames().contains(QStringLiteral("_vantrel_password")));
        }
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
        QCOMPARE(errorNumber([&] { db->changePassword(QStringLiteral("x"), QStringLiteral("y")); }),
                 DbErrors::NotValidPassword);
        db->changePassword(QStringLiteral("Coach#2024"), {});
        db.reset();
        QVERIFY(Database::open(path));
    }

    void compactRefusesAnOpenFileAndKeepsAClosedOnesRows()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("a.mdb"));
        {
            auto db = makeAthletes(path);
            for (int i = 0; i < 200; ++i)
                addAthlete(*db, QStringLiteral("Athlete %1").arg(i));
            db->execute(QStringLiteral("DELETE FROM Athletes WHERE AthleteID > ?"), {10});
            QCOMPARE(errorNumber([&] { Database::compact(path); }), DbErrors::FileInUse);
        }
        const qint64 before = QFileInfo(path).size();
        Database::compact(path);
        QVERIFY(QFileInfo(path).size() <= before);
        auto db = Database::open(path);
        QCOMPARE(count(*db), 10);
        QCOMPARE(addAthlete(*db, QStringLiteral("Next")), 201);
    }

    void repairRebuildsADamagedIndex()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("a.mdb"));
        int rootPage = 0;
        int pageSize = 0;
        {
            auto db = makeAthletes(path);
            for (int i = 0; i < 50; ++i)
                addAthlete(*db, QStringLiteral("Athlete %1").arg(i), i % 4);
            Recordset rs = db->openRecordset(QStringLiteral(
                "SELECT rootpage FROM sqlite_master WHERE type='index' AND name LIKE "
                "'Athletes|AthleteTeamID|%'"));
            rootPage = rs.value(0).toInt();
            pageSize = db->openRecordset(QStringLiteral("PRAGMA page_size")).value(0).toInt();
        }
        QVERIFY(Database::repair(path)); // a sound file is left as it is
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek(qint64(rootPage - 1) * pageSize + 8);
        f.write(QByteArray(64, '\x7f'));
        f.close();

        QVERIFY(!Database::repair(path));
        auto db = Database::open(path);
        QCOMPARE(count(*db), 50);
        QCOMPARE(db->openRecordset(QStringLiteral("PRAGMA integrity_check")).value(0).toString(),
                 QStringLiteral("ok"));
        QVERIFY(db->tableDef(QStringLiteral("Athletes")).hasIndex(QStringLiteral("AthleteTeamID")));
        QCOMPARE(addAthlete(*db, QStringLiteral("Next")), 51);
    }

    void copyWritesACompleteCopyOfAnOpenFile()
    {
        TestHome home;
        auto db = makeAthletes(home.file(QStringLiteral("a.mdb")));
        addAthlete(*db, QStringLiteral("A"));
        const QString copy = home.file(QStringLiteral("a_bu20241201.mdb"));
        db->copyTo(copy);
        db->copyTo(copy); // a second copy replaces the first
        auto other = Database::open(copy);
        QCOMPARE(count(*other), 1);
        QVERIFY(ownerOnly(copy));
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
