/*
 * Checks the list of expected database columns against fixed counts, names and rules, so that an
 * accidental insertion, removal or reordering shows up as a failing test. InitDatabaseSchema fills
 * the list, SchemaFields gives it out as one flat run of records grouped by table, and
 * ExpectedTableDef turns the records of one table into a definition with columns and indexes. The
 * tests look at positions first, then at the rules for each kind of column, the initial values, a
 * second fill and finally the built definition.
 */
#include "common/PasswordHash.h"
#include "engine/FieldType.h"
#include "schema/DatabaseSchema.h"

#include <QDate>
#include <QSet>
#include <QTest>

class tst_DatabaseSchema : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void holdsEveryColumnOnceInTableOrder();
    void recordsFollowTheRulesOfTheirKind();
    void onlyTheListedColumnsHaveInitialValues();
    void refillingReplacesTheWholeList();
    void expectedTableDefHoldsColumnsAndIndexes();
};

void tst_DatabaseSchema::holdsEveryColumnOnceInTableOrder()
{
    // The indexes below count from 0, while OrdinalPosition counts from 1 within a table.
    // Components starts at index 115, so index 282 has ordinal 282 - 115 + 1 = 168, and index 283
    // opens Teams.
    InitDatabaseSchema();
    const QList<SchemaField> &fields = SchemaFields();
    QCOMPARE(fields.size(), 369);
    QCOMPARE(ExpectedTableNames(),
             QStringList({"Programs", "Bars",   "Sports",   "Positions",  "Workouts", "Pages",
                          "Logs",     "Skills", "Rankings", "Components", "Teams",    "Athletes",
                          "Cards",    "Books",  "Sheets",   "History",    "Measures", "Readings",
                          "Tokens",   "Users",  "Config"}));
    QCOMPARE(fields.at(0).FieldName, QStringLiteral("ProgramID"));
    QCOMPARE(fields.at(282).FieldName, QStringLiteral("ComponentReverse10"));
    QCOMPARE(fields.at(282).OrdinalPosition, 168);
    QCOMPARE(fields.at(283).FieldName, QStringLiteral("TeamID"));
    QCOMPARE(fields.at(368).TableName, QStringLiteral("Config"));
    QCOMPARE(fields.at(368).FieldName, QStringLiteral("ConfigValue"));

    // Spot checks across the whole list, one per table where the order is easy to get wrong.
    const QList<std::pair<int, QString>> spots = {{8, "BarPlateInUse1"},
                                                  {40, "SportLastSeasonBeginDate"},
                                                  {35, "SportThisPreSeasonEndDate"},
                                                  {52, "SportTemplatesExpanded"},
                                                  {69, "WorkoutSelected5"},
                                                  {95, "PageQuickReportContents"},
                                                  {110, "SkillPositionList"},
                                                  {147, "ComponentSourceName1"},
                                                  {313, "AthleteLineColor"},
                                                  {346, "UserID"},
                                                  {365, "MobileDevicePassword"}};
    for (const auto &[index, name] : spots)
        QCOMPARE(fields.at(index).FieldName, name);

    // The first record of each table, counted from 1.
    const QList<int> firstRecords = {1,   5,   29,  54,  58,  71,  97,  101, 112, 116, 284,
                                     292, 315, 318, 321, 324, 330, 333, 343, 347, 367};
    // A table starts where the name differs from that of the record before. A table split into two
    // runs would add an extra start and fail the comparison.
    QList<int> starts;
    for (int i = 0; i < fields.size(); ++i) {
        if (i == 0 || fields.at(i).TableName != fields.at(i - 1).TableName)
            starts << i + 1;
    }
    QCOMPARE(starts, firstRecords);

    // The set spans the whole list, so a column name must be unique across tables and not just
    // within its own.
    QSet<QString> seen;
    int ordinal = 0;
    QString table;
    for (const SchemaField &f : fields) {
        // The empty initial table name matches no record, so the first one gets ordinal 1, and the
        // count restarts at each change of table.
        ordinal = f.TableName == table ? ordinal + 1 : 1;
        table = f.TableName;
        QCOMPARE(f.OrdinalPosition, ordinal);
        QVERIFY2(!seen.contains(f.FieldName), qPrintable(f.FieldName));
        seen.insert(f.FieldName);
        if (f.TableName != "Users") {
            QString singular = f.TableName;
            // Dropping the last letter gives the column prefix, as in Athletes to Athlete. History
            // and Config are not plurals and stay whole, and Users is left out because it holds
            // names such as MobileDevicePassword.
            if (singular != "History" && singular != "Config")
                singular.chop(1);
            QVERIFY2(f.FieldName.startsWith(singular), qPrintable(f.FieldName));
        }
    }
}

void tst_DatabaseSchema::recordsFollowTheRulesOfTheirKind()
{
    // The counters are compared after the loop. Without them a rule would pass unnoticed if no
    // column of its kind were left.
    int keys = 0, parents = 0, texts = 0, memos = 0, required = 0;
    for (const SchemaField &f : SchemaFields()) {
        const QString what = f.TableName + ":" + f.FieldName;
        QVERIFY(!f.DeleteField);
        if (f.Primary) {
            ++keys;
            QCOMPARE(f.OrdinalPosition, 1);
            QCOMPARE(f.Type, FieldType::Long);
            // A key carries 17, which is 16 more than the 1 expected of other columns that hold
            // neither text nor memo.
            QCOMPARE(f.Attributes, 17);
            QVERIFY(f.Indexed && f.Unique);
        } else if (f.Indexed) {
            ++parents;
            QCOMPARE(f.Type, FieldType::Long);
            QCOMPARE(f.Attributes, 1);
            QVERIFY(!f.Unique);
        }
        if (f.Type == FieldType::Text) {
            ++texts;
            // A new text column must use one of these sizes or the list has to grow. The password
            // size comes from PasswordHash, so the column follows the length of the hash.
            QVERIFY2(QList<int>({15, 25, 50, 100, 250, PasswordHash::MaxLength}).contains(f.Size),
                     qPrintable(what));
        } else {
            QCOMPARE(f.Size, 0);
        }
        if (f.Type == FieldType::Memo)
            ++memos;
        const bool textual = f.Type == FieldType::Text || f.Type == FieldType::Memo;
        QCOMPARE(f.AllowZeroLength, textual);
        if (!f.Primary)
            QCOMPARE(f.Attributes, textual ? 2 : 1);
        if (f.TableName == "Users" || f.TableName == "Config")
            QVERIFY(!f.Indexed && !f.Unique && !f.Primary);
        if (f.Required) {
            ++required;
            QCOMPARE(what, QStringLiteral("Programs:ProgramExpanded"));
        }
        // These columns hold IDs but must stay out of the indexed group, so they are not part of
        // the 25 parents counted below.
        if (f.FieldName.startsWith("ComponentSourceParentID") ||
            f.FieldName.startsWith("ComponentSourceChildID"))
            QVERIFY(!f.Indexed);
    }
    QCOMPARE(keys, 19);
    QCOMPARE(parents, 25);
    QCOMPARE(texts, 59);
    QCOMPARE(memos, 9);
    QCOMPARE(required, 1);
}

void tst_DatabaseSchema::onlyTheListedColumnsHaveInitialValues()
{
    InitDatabaseSchema();
    // Keying by column name alone loses nothing because names are unique across tables. A missing
    // name gives an invalid QVariant, which fails the comparisons below.
    QMap<QString, QVariant> initial;
    for (const SchemaField &f : SchemaFields()) {
        if (f.InitialValue.isValid())
            initial.insert(f.FieldName, f.InitialValue);
    }
    QCOMPARE(initial.size(), 23);
    QCOMPARE(initial.value("BarProgramID"), QVariant::fromValue<qint16>(0));
    QCOMPARE(initial.value("SkillGroupNumber"), QVariant::fromValue<qint16>(0));
    QCOMPARE(initial.value("ComponentGroupNumber"), QVariant::fromValue<qint16>(0));
    QCOMPARE(initial.value("ComponentResultTie"), QVariant::fromValue<qint16>(1));
    for (const char *name :
         {"NavigationTooltipsActive", "DetailTooltipsActive", "ShowColorLegends"})
        QCOMPARE(initial.value(name), QVariant(true));
    int dates = 0;
    for (const QVariant &v : initial) {
        if (v.typeId() == QMetaType::QDate) {
            ++dates;
            QCOMPARE(v.toDate(), QDate::currentDate());
        }
    }
    // Sixteen dates, four numbers and three flags make up the 23 values, so no other column can
    // have gained one.
    QCOMPARE(dates, 16);
}

void tst_DatabaseSchema::refillingReplacesTheWholeList()
{
    InitDatabaseSchema();
    // This is a copy, so the second fill cannot change it. A fill that appended instead of
    // replacing would leave 738 records.
    const QList<SchemaField> first = SchemaFields();
    InitDatabaseSchema();
    QCOMPARE(SchemaFields().size(), 369);
    if (first.first().InitialValue == SchemaFields().first().InitialValue)
        QVERIFY(first == SchemaFields());
}

void tst_DatabaseSchema::expectedTableDefHoldsColumnsAndIndexes()
{
    const TableDef athletes = ExpectedTableDef("Athletes");
    QCOMPARE(athletes.fields.size(), 23);
    QStringList indexNames;
    for (const IndexDef &i : athletes.indexes)
        indexNames << i.name;
    // The order counts as well as the names. The key column accounts for two entries, one under
    // its own name and one called PrimaryKey, which is no column of the table.
    QCOMPARE(indexNames,
             QStringList({"AthleteID", "PrimaryKey", "AthleteTeamID", "AthletePositionID",
                          "AthletePositionID2", "AthletePositionID3"}));
    QVERIFY(ExpectedTableDef("Config").indexes.isEmpty());
    // An unknown table name must throw rather than give an empty definition.
    QVERIFY_THROWS_EXCEPTION(std::exception, ExpectedTableDef("Drills"));
}

// The class with Q_OBJECT lives in this source file, so its moc output has to be included here,
// after the class.
QTEST_GUILESS_MAIN(tst_DatabaseSchema)
#include "tst_databaseschema.moc"
