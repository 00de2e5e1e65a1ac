/*
 * Runs VerifyField against temporary databases that are built from the schema and then damaged in
 * known ways or left alone. check() asks for the differences without repair and fix() asks for the
 * repair; both read the table definition anew, so a check after a fix sees what the database now
 * holds. The table-driven test goes through damage, check, fix and a second check. The others look
 * at what a repair does to rows, indexes and a table that is yet to be created. Each test makes
 * its own database, so none depends on another.
 */
#include "engine/FieldType.h"
#include "schema/DatabaseSchema.h"
#include "schema/SchemaLookups.h"
#include "schema/VerifyField.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QTest>

#include <functional>

namespace {

// Finds the schema's entry by exact table and field name. qFatal aborts the program, so a mistyped
// name in a test row stops the run at once and no return is needed after the loop.
const SchemaField &expected(const QString &table, const QString &field)
{
    for (const SchemaField &f : SchemaFields()) {
        if (f.TableName == table && f.FieldName == field)
            return f;
    }
    qFatal("no expected field %s", qPrintable(field));
}

// The false argument turns the fix mode off. The returned text lists the differences and is empty
// when there are none; result may be null when a caller wants the text alone.
QString check(Database &db, const QString &table, const QString &field, bool *result = nullptr)
{
    TableDef def = db.tableDef(table);
    QString text;
    const bool ok = VerifyField(db, def, expected(table, field), false, text);
    if (result)
        *result = ok;
    return text;
}

bool fix(Database &db, const QString &table, const QString &field)
{
    TableDef def = db.tableDef(table);
    QString text;
    return VerifyField(db, def, expected(table, field), true, text);
}

QByteArray digest(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

using Breakage = std::function<void(TestDatabase &)>;

} // namespace

// Lets a std::function travel through the QVariant cells of a Qt Test data table, which addColumn
// and QFETCH rely on. The macro has to stand at global scope, outside the unnamed namespace that
// holds the alias.
Q_DECLARE_METATYPE(Breakage)

class tst_VerifyField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void currentFileMatchesInEveryColumn();
    void differencesAreListedAndRepaired_data();
    void differencesAreListedAndRepaired();
    void checkModeWritesNothing();
    void rebuildKeepsValuesAndIndexes();
    void addedColumnGivesRowsTheirInitialValue();
    void addedRequiredColumnMatchesOnTheNextCheck();
    void missingTableIsBuiltUpForTheCaller();
    void lookupsCompareNamesExactly();
};

void tst_VerifyField::currentFileMatchesInEveryColumn()
{
    TestHome home;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("current.mdb"));
    for (const SchemaField &f : SchemaFields()) {
        for (const bool fixMode : {false, true}) {
            // VerifyField may add to the definition it is given, as
            // missingTableIsBuiltUpForTheCaller() shows, so each call starts from a newly read
            // one.
            TableDef def = t.db().tableDef(f.TableName);
            QString text;
            QVERIFY2(VerifyField(t.db(), def, f, fixMode, text),
                     qPrintable(f.FieldName + " " + text));
            QVERIFY2(text.isEmpty(), qPrintable(f.FieldName + " " + text));
        }
    }
}

// Each row names one column, a way to break it and the exact text a check must give. In the change
// items the damaged value comes first and the schema's second: a size set to 25 where the schema
// has 50 reads "from 25 to 50".
void tst_VerifyField::differencesAreListedAndRepaired_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<Breakage>("breakage");
    QTest::addColumn<QString>("text");

    QTest::newRow("missing column")
        << "Athletes"
        << "AthleteEmail"
        << Breakage([](TestDatabase &t) { t.dropColumn("Athletes", "AthleteEmail"); })
        << "field does not exist";
    QTest::newRow("shorter text: size item in type words")
        << "Athletes"
        << "AthleteEmail" << Breakage([](TestDatabase &t) {
               t.changeColumn("Athletes", "AthleteEmail", [](FieldDef &d) { d.size = 25; });
           })
        << "change FieldType from 25 to 50";
    QTest::newRow("other type") << "History"
                                << "HistoryValue" << Breakage([](TestDatabase &t) {
                                       t.changeColumn("History", "HistoryValue", [](FieldDef &d) {
                                           d.type = FieldType::Long;
                                       });
                                   })
                                << "change FieldType from 4 to 6";
    // Two differences in one column give two items joined by a comma, type before size. Both carry
    // the words "change FieldType", so the numbers have to tell them apart: 12 to 10 is the type,
    // 0 to 50 the size.
    QTest::newRow("text turned memo: type and size")
        << "Teams"
        << "TeamDescription" << Breakage([](TestDatabase &t) {
               t.changeColumn("Teams", "TeamDescription", [](FieldDef &d) {
                   d.type = FieldType::Memo;
                   d.size = 0;
               });
           })
        << "change FieldType from 12 to 10, change FieldType from 0 to 50";
    QTest::newRow("indexed parent of another type")
        << "Athletes"
        << "AthleteTeamID" << Breakage([](TestDatabase &t) {
               t.changeColumn("Athletes", "AthleteTeamID",
                              [](FieldDef &d) { d.type = FieldType::Integer; });
           })
        << "change FieldType from 3 to 4";
    QTest::newRow("key without autonumber")
        << "Tokens"
        << "TokenID" << Breakage([](TestDatabase &t) {
               t.changeColumn("Tokens", "TokenID", [](FieldDef &d) { d.attributes = 1; });
           })
        << "change Attributes from 1 to 17";
    QTest::newRow("not required") << "Programs"
                                  << "ProgramExpanded" << Breakage([](TestDatabase &t) {
                                         t.changeColumn("Programs", "ProgramExpanded",
                                                        [](FieldDef &d) { d.required = false; });
                                     })
                                  << "change Required from False to True";
    QTest::newRow("required where it should not be")
        << "Sports"
        << "SportExpanded" << Breakage([](TestDatabase &t) {
               t.changeColumn("Sports", "SportExpanded", [](FieldDef &d) { d.required = true; });
           })
        << "change Required from True to False";
    // The breakage sets AllowZeroLength before the position, yet the position is expected first:
    // the order of the items comes from VerifyField, not from the order of the damage.
    QTest::newRow("empty text refused, and out of place")
        << "Positions"
        << "PositionGroup" << Breakage([](TestDatabase &t) {
               t.changeColumn("Positions", "PositionGroup", [](FieldDef &d) {
                   d.allowZeroLength = false;
                   d.ordinalPosition = 2;
               });
           })
        << "change OrdinalPosition from 2 to 4, change AllowZeroLength from False to True";
    QTest::newRow("own index missing")
        << "Athletes"
        << "AthleteTeamID"
        << Breakage([](TestDatabase &t) { t.dropIndex("Athletes", "AthleteTeamID"); })
        << "add index";
    QTest::newRow("index where none belongs")
        << "Athletes"
        << "AthleteEmail" << Breakage([](TestDatabase &t) {
               t.addIndex("Athletes", "AthleteEmail", {"AthleteEmail"});
           })
        << "delete index";
    QTest::newRow("primary key missing")
        << "Programs"
        << "ProgramID" << Breakage([](TestDatabase &t) { t.dropIndex("Programs", "PrimaryKey"); })
        << "add primarykey";
    QTest::newRow("primary key over two columns")
        << "Programs"
        << "ProgramID" << Breakage([](TestDatabase &t) {
               t.dropIndex("Programs", "PrimaryKey");
               t.addIndex("Programs", "PrimaryKey", {"ProgramID", "ProgramType"}, true);
           })
        << "delete primarykey, add primarykey";
    // Seen from ProgramDescription, the key just has to go. Repairing this column leaves Programs
    // without a primary key, which is why the test then repairs ProgramID as well before it checks
    // again.
    QTest::newRow("primary key on a column that is no key")
        << "Programs"
        << "ProgramDescription" << Breakage([](TestDatabase &t) {
               t.dropIndex("Programs", "PrimaryKey");
               t.addIndex("Programs", "PrimaryKey", {"ProgramDescription"}, true);
           })
        << "delete primarykey";
}

void tst_VerifyField::differencesAreListedAndRepaired()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(Breakage, breakage);
    QFETCH(QString, text);

    TestHome home;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("broken.mdb"));
    t.insert("Programs", {{"ProgramDescription", "Varsity"}, {"ProgramExpanded", false}});
    breakage(t);

    bool same = true;
    QCOMPARE(check(t.db(), table, field, &same), text);
    QVERIFY(!same);
    QVERIFY(fix(t.db(), table, field));
    if (table == "Programs" && field == "ProgramDescription") // the key's own repair follows
        QVERIFY(fix(t.db(), table, "ProgramID"));
    QCOMPARE(check(t.db(), table, field, &same), QString());
    QVERIFY(same);
    if (field == "PositionGroup") // moving one column puts the others back in place too
        QCOMPARE(check(t.db(), table, "PositionDescription"), QString());
}

void tst_VerifyField::checkModeWritesNothing()
{
    TestHome home;
    const QString path = home.file("old.mdb");
    TestDatabase t = TestDatabase::createSchemaOnly(path);
    // Gives the check something to repair: a missing column, a missing index and a wrong type. On
    // a matching file the digest would stay the same even if check mode did write its repairs.
    t.dropColumn("Athletes", "AthleteEmail").dropIndex("Athletes", "AthleteTeamID");
    t.changeColumn("History", "HistoryValue", [](FieldDef &d) { d.type = FieldType::Long; });
    t.close();
    const QByteArray before = digest(path);
    TestDatabase reopened = TestDatabase::open(path);
    for (const SchemaField &f : SchemaFields()) {
        TableDef def = reopened.db().tableDef(f.TableName);
        QString text;
        VerifyField(reopened.db(), def, f, false, text);
    }
    reopened.close();
    QCOMPARE(digest(path), before);
}

void tst_VerifyField::rebuildKeepsValuesAndIndexes()
{
    TestHome home;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("rebuild.mdb"));
    t.changeColumn("Athletes", "AthleteTeamID", [](FieldDef &d) { d.type = FieldType::Integer; });
    // This index covers the column under repair and is one the test adds itself. It has to come
    // through with both fields in their order, along with the column's own index.
    t.addIndex("Athletes", "TeamAndName", {"AthleteTeamID", "AthleteLastName"});
    // The 7 is stored while the column is still an Integer and must read as 7 once it is a Long.
    const qint64 id = t.insert("Athletes", {{"AthleteTeamID", 7}, {"AthleteLastName", "Ruiz"}});

    QVERIFY(fix(t.db(), "Athletes", "AthleteTeamID"));

    const TableDef def = t.db().tableDef("Athletes");
    QCOMPARE(def.field("AthleteTeamID")->type, FieldType::Long);
    QVERIFY(def.hasIndex("AthleteTeamID"));
    QCOMPARE(def.index("TeamAndName")->fields, QStringList({"AthleteTeamID", "AthleteLastName"}));
    Recordset rs =
        t.db().openRecordset("select AthleteTeamID from Athletes where AthleteID=?", {id});
    QCOMPARE(rs.value("AthleteTeamID").toInt(), 7);
}

void tst_VerifyField::addedColumnGivesRowsTheirInitialValue()
{
    TestHome home;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("initial.mdb"));
    t.insert("Sports", {{"SportDescription", "Rowing"}});
    t.insert("Users", {{"UserID", "coach"}});
    t.insert("Components", {{"ComponentDescription", "Power"}});
    // These three tables get their rows first and lose the column afterwards, whereas the
    // Positions row is inserted once PositionGroup is gone. Either way fix() meets a row that has
    // no value for the column.
    t.dropColumn("Sports", "SportLastOffSeasonEndDate")
        .dropColumn("Users", "ShowColorLegends")
        .dropColumn("Components", "ComponentResultTie")
        .dropColumn("Positions", "PositionGroup");
    t.insert("Positions", {{"PositionDescription", "Cox"}});

    for (const auto &[table, field] :
         QList<std::pair<QString, QString>>{{"Sports", "SportLastOffSeasonEndDate"},
                                            {"Users", "ShowColorLegends"},
                                            {"Components", "ComponentResultTie"},
                                            {"Positions", "PositionGroup"}})
        QVERIFY(fix(t.db(), table, field));

    // The initial value differs by column: today's date for the season end, 1 for the next two and
    // Null for PositionGroup.
    QCOMPARE(
        t.db().openRecordset("select * from Sports").value("SportLastOffSeasonEndDate").toDate(),
        QDate::currentDate());
    QCOMPARE(t.db().openRecordset("select * from Users").value("ShowColorLegends").toInt(), 1);
    QCOMPARE(t.db().openRecordset("select * from Components").value("ComponentResultTie").toInt(),
             1);
    QVERIFY(t.db().openRecordset("select * from Positions").value("PositionGroup").isNull());
    QCOMPARE(t.db().tableDef("Positions").field("PositionGroup")->ordinalPosition, 4);
}

void tst_VerifyField::addedRequiredColumnMatchesOnTheNextCheck()
{
    TestHome home;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("required.mdb"));
    t.dropColumn("Programs", "ProgramExpanded");
    // The row is inserted while the required column is missing, so the repair has to give it a
    // value. That value is expected to be 0, and the next check must not report Required as
    // different.
    t.insert("Programs", {{"ProgramDescription", "Track"}});

    QVERIFY(fix(t.db(), "Programs", "ProgramExpanded"));

    bool same = false;
    QCOMPARE(check(t.db(), "Programs", "ProgramExpanded", &same), QString());
    QVERIFY(same);
    QCOMPARE(t.db().openRecordset("select ProgramExpanded from Programs").value(0).toInt(), 0);
}

void tst_VerifyField::missingTableIsBuiltUpForTheCaller()
{
    TestHome home;
    TestDatabase t = TestDatabase::createEmpty(home.file("new.mdb"));
    // Describes a table the database does not have: a name and no fields. In fix mode VerifyField
    // fills this definition in memory and leaves the database alone. Creating the table is the
    // caller's step and comes after the fields are added.
    TableDef def;
    def.name = "Tokens";
    QString text;
    QVERIFY(VerifyField(t.db(), def, expected("Tokens", "TokenID"), true, text));
    QVERIFY(!TableExists(t.db(), "Tokens"));
    QCOMPARE(def.fields.size(), 1);
    QVERIFY(def.hasIndex("TokenID"));
    QCOMPARE(GetIndexFields(def, "PrimaryKey"), QStringLiteral("TokenID"));
    t.db().createTable(def);
    QCOMPARE(check(t.db(), "Tokens", "TokenID"), QString());
}

void tst_VerifyField::lookupsCompareNamesExactly()
{
    TestHome home;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("names.mdb"));
    t.addIndex("Athletes", "NameAndTeam", {"AthleteLastName", "AthleteTeamID"});
    const TableDef def = t.db().tableDef("Athletes");
    QVERIFY(TableExists(t.db(), "Athletes"));
    QVERIFY(!TableExists(t.db(), "athletes"));
    QVERIFY(FieldExists(def, "AthleteEmail"));
    QVERIFY(!FieldExists(def, "athleteemail"));
    QVERIFY(IndexExists(def, "PrimaryKey"));
    QVERIFY(!IndexExists(def, "primarykey"));
    QCOMPARE(GetIndexFields(def, "PrimaryKey"), QStringLiteral("AthleteID"));
    // Fields are joined by a semicolon, with a plus before each one after the first. An unknown
    // index gives the word False rather than an empty text, so callers have to compare with that
    // word.
    QCOMPARE(GetIndexFields(def, "NameAndTeam"), QStringLiteral("AthleteLastName;+AthleteTeamID"));
    QCOMPARE(GetIndexFields(def, "Nothing"), QStringLiteral("False"));
}

QTEST_GUILESS_MAIN(tst_VerifyField)
#include "tst_verifyfield.moc"
