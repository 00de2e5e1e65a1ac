/*
 * Checks that RefreshPreconfiguredTemplates brings the preconfigured rows of Skills and Components
 * in line with the built-in lists. The tests run the refresh on a database, then look up each
 * listed row by its description and compare it column by column. The keys tell whether a row was
 * kept or written anew: skills that are still current keep theirs, while components are all
 * written again. Rows a coach saved must come through with their keys unchanged.
 */
#include "schema/ConversionPreconfiguredRefresh.h"

#include "engine/Database.h"
#include "engine/FieldType.h"
#include "schema/PreconfiguredTemplates.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QDate>
#include <QTest>

namespace {

// True when the stored value is the list's value as the database keeps it.
bool sameValue(const QVariant &stored, const QVariant &listed)
{
    // The listed value decides how to compare, as the database may return another type than the
    // list holds. A float is narrowed first: 0.1 read back as a double differs from 0.1f widened
    // to double, but float(0.1) equals 0.1f. Types without a case of their own, such as integers
    // and text, are compared as strings.
    switch (listed.typeId()) {
    case QMetaType::Float:
        return float(stored.toDouble()) == listed.toFloat();
    case QMetaType::Bool:
        return stored.toBool() == listed.toBool();
    case QMetaType::QDate:
        return stored.toDate() == listed.toDate();
    default:
        return stored.toString() == listed.toString();
    }
}

// Every preconfigured row of a description that the list holds, compared
// column by column with the list; returns the stored keys in list order.
QList<qint64> compareWithList(Database &db, const QString &table, const QString &keyField,
                              const QString &parentField, const PreconfiguredList &list)
{
    // This is a plain function and cannot use QCOMPARE to end the test, so it logs the first
    // difference and returns an empty list. Callers therefore have to check the size or the keys
    // of the result.
    QList<qint64> keys;
    for (const QVariantList &values : list.rows) {
        const QString description = values.first().toString();
        // The first field of a list is its description, which identifies a row together with a
        // parent key of 0. Table and column names cannot be bound as parameters, so they are
        // joined into the text, while the description is bound.
        Recordset rs =
            db.openRecordset(QStringLiteral("select * from ") + table + QStringLiteral(" where ") +
                                 list.fields.first() + QStringLiteral("=? and ") + parentField +
                                 QStringLiteral("=0"),
                             {description});
        // A missing row and a duplicate are both errors, and the logged count tells them apart.
        if (rs.recordCount() != 1) {
            qWarning() << description << "stored" << rs.recordCount() << "times";
            return {};
        }
        // Fields and values run in parallel: the value at position i belongs to the field at
        // position i.
        for (int i = 0; i < list.fields.size(); ++i) {
            if (!sameValue(rs.value(list.fields.at(i)), values.at(i))) {
                qWarning() << description << list.fields.at(i) << rs.value(list.fields.at(i))
                           << values.at(i);
                return {};
            }
        }
        keys.append(rs.value(keyField).toLongLong());
    }
    return keys;
}

// Gives the first column when exactly one row matches, otherwise the negative row count: 0 for
// none and -2 for two. Real keys are positive, so the tests can use a result of 0 as proof that a
// row is gone.
qint64 keyOf(Database &db, const QString &sql, const QVariantList &params)
{
    const Recordset rs = db.openRecordset(sql, params);
    return rs.recordCount() == 1 ? rs.value(0).toLongLong() : -rs.recordCount();
}

} // namespace

class TestConversionPreconfiguredRefresh : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void preconfiguredRowsEndAsTheListsGiveThem()
    {
        TestHome home;
        TestDatabase file = TestDatabase::createSchemaOnly(home.file(QStringLiteral("a.mdb")));
        Database &db = file.db();
        TestDatabase::addPreconfiguredTemplates(db);
        // The condition on the parent key leaves out rows of the same description that belong to a
        // log.
        const QString skillKey =
            QStringLiteral("select SkillID from Skills where SkillDescription=? and SkillLogID=0");
        const QString componentKey =
            QStringLiteral("select ComponentID from Components where ComponentDescription=? and "
                           "ComponentRankingID=0");
        // Squat has another colour (still current), Bench another group (outdated),
        // Curls is missing; a coach saved samples of each kind.
        const qint64 squat = keyOf(db, skillKey, {QStringLiteral("Squat")});
        db.execute(QStringLiteral("update Skills set SkillLineColor=255 where SkillID=?"), {squat});
        const qint64 bench = keyOf(db, skillKey, {QStringLiteral("Bench")});
        db.execute(QStringLiteral("update Skills set SkillGroupName='Strength' where SkillID=?"),
                   {bench});
        db.execute(QStringLiteral("delete from Skills where SkillDescription='Curls'"));
        // The coach's own rows have parent key 0 just like the preconfigured ones, so the refresh
        // may not simply clear everything with that parent.
        const qint64 ownSkill =
            file.insert(QStringLiteral("Skills"), {{QStringLiteral("SkillDescription"), "Drill"},
                                                   {QStringLiteral("SkillLogID"), 0}});
        const qint64 ownComponent = file.insert(
            QStringLiteral("Components"), {{QStringLiteral("ComponentDescription"), "My Score"},
                                           {QStringLiteral("ComponentRankingID"), 0}});
        // Taken before the refresh so that the rewritten components can be recognised by their
        // higher keys.
        const qint64 lastComponent = keyOf(db, componentKey, {QStringLiteral("Pull Ups")});
        // Gives Components a column that the refresh is expected to drop.
        FieldDef group;
        group.name = QStringLiteral("ComponentGroup");
        group.type = FieldType::Integer;
        db.appendField(QStringLiteral("Components"), group);

        ConversionState state{db, {}, false, false};
        RefreshPreconfiguredTemplates(state);
        QVERIFY(!state.ConversionFailed);

        // A different colour alone does not make a skill outdated, so the changed colour must
        // survive the refresh.
        QCOMPARE(
            keyOf(db, QStringLiteral("select SkillLineColor from Skills where SkillID=?"), {squat}),
            qint64(255));
        // The comparison below covers every listed column, so the colour changed for the test is
        // first set back to the listed one.
        db.execute(QStringLiteral("update Skills set SkillLineColor=65280 where SkillID=?"),
                   {squat});
        const QList<qint64> skills =
            compareWithList(db, QStringLiteral("Skills"), QStringLiteral("SkillID"),
                            QStringLiteral("SkillLogID"), InitPreconfiguredSkills());
        QCOMPARE(skills.size(), 19);
        // Squat is second in the list and still has its old key, which shows that the row was kept
        // and not replaced by an equal one.
        QCOMPARE(skills.at(1), squat);
        // The first skill in the list has a key above the coach's row, which was inserted just
        // before the refresh, so it was written by the refresh.
        QVERIFY(skills.at(0) > ownSkill);
        // The outdated Bench row is gone under its old key. As the comparison above found exactly
        // one Bench, it was replaced and not updated in place.
        QCOMPARE(keyOf(db, QStringLiteral("select SkillID from Skills where SkillID=?"), {bench}),
                 qint64(0));
        QCOMPARE(keyOf(db, skillKey, {QStringLiteral("Drill")}), ownSkill);

        const QList<qint64> components =
            compareWithList(db, QStringLiteral("Components"), QStringLiteral("ComponentID"),
                            QStringLiteral("ComponentRankingID"), InitPreconfiguredComponents());
        QCOMPARE(components.size(), 23);
        // The first key lies above an old one and the keys rise along the list, so all 23 rows are
        // new and were written in list order.
        QVERIFY(components.first() > lastComponent);
        QVERIFY(std::is_sorted(components.cbegin(), components.cend()));
        QCOMPARE(keyOf(db, componentKey, {QStringLiteral("My Score")}), ownComponent);
        QVERIFY(
            !db.tableDef(QStringLiteral("Components")).hasField(QStringLiteral("ComponentGroup")));

        // A second refresh keeps every log template and writes the ranking
        // templates afresh, the same but for their keys.
        RefreshPreconfiguredTemplates(state);
        // Comparing the key lists shows both that the content still matches and that no skill got
        // a new key.
        QCOMPARE(compareWithList(db, QStringLiteral("Skills"), QStringLiteral("SkillID"),
                                 QStringLiteral("SkillLogID"), InitPreconfiguredSkills()),
                 skills);
        // Only the size is compared, because these keys change with every refresh. A mismatch in
        // any row would give an empty list and so 0 in place of 23.
        QCOMPARE(compareWithList(db, QStringLiteral("Components"), QStringLiteral("ComponentID"),
                                 QStringLiteral("ComponentRankingID"),
                                 InitPreconfiguredComponents())
                     .size(),
                 23);
        QCOMPARE(keyOf(db, componentKey, {QStringLiteral("My Score")}), ownComponent);
    }

    // Every row the refresh writes is judged current by the look-ups, so the
    // next check of the file proposes nothing.
    void writtenRowsAreFoundCurrent()
    {
        TestHome home;
        TestDatabase file = TestDatabase::createSchemaOnly(home.file(QStringLiteral("a.mdb")));
        // The file starts without any templates, so the rows looked up below all come from the
        // refresh.
        ConversionState state{file.db(), {}, false, false};
        RefreshPreconfiguredTemplates(state);
        // Both pairs must have the same type for this loop to compile, so the two look-up
        // functions have to keep identical signatures.
        for (const auto &[list, find] :
             {std::pair{InitPreconfiguredSkills(), &FindPreconfiguredSkill},
              std::pair{InitPreconfiguredComponents(), &FindPreconfiguredComponent}}) {
            for (const QVariantList &values : list.rows) {
                // Reset for every row, so that a result left over from the previous look-up cannot
                // pass for this one.
                bool found = false;
                qint64 id = 0;
                find(file.db(), list.fields, values, found, id);
                // Names the description on failure, since the loop would otherwise not show which
                // row was judged outdated.
                QVERIFY2(found, qPrintable(values.first().toString()));
                QVERIFY(id > 0);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestConversionPreconfiguredRefresh)
#include "tst_conversionpreconfiguredrefresh.moc"
