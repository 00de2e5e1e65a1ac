#include "model/logs/LogsFixture.h"

#include "model/logs/PreconfiguredSkill.h"

#include <QTest>

// A log template made from a preconfigured (sample) log template: in the log
// group the sample names, or the given one when it names none, with the
// sample's direction and line colours.
class tst_PreconfiguredSkill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sampleIsMadeInItsGroup_data()
    {
        QTest::addColumn<QVariant>("sampleGroup"); // the sample's SkillGroupName
        QTest::addColumn<QString>("group");        // where the template is made
        QTest::addColumn<int>("groupsAdded");

        QTest::newRow("a group the sport has")
            << QVariant(QStringLiteral("Strength")) << QStringLiteral("Strength") << 0;
        QTest::newRow("a group the sport lacks is made")
            << QVariant(QStringLiteral("Power")) << QStringLiteral("Power") << 1;
        QTest::newRow("no group named: the given one")
            << QVariant(QMetaType::fromType<QString>()) << QStringLiteral("My Logs") << 1;
    }
    void sampleIsMadeInItsGroup()
    {
        QFETCH(QVariant, sampleGroup);
        QFETCH(QString, group);
        QFETCH(int, groupsAdded);
        LogsFixture f;
        f.db.execute(QStringLiteral("INSERT INTO Skills (SkillDescription, SkillLogID, "
                                    "SkillGroupName, SkillImprovementDirection, SkillLineColor, "
                                    "SkillTeamAvgLineColor, SkillPositionAvgLineColor) "
                                    "VALUES (?, 0, ?, 2, 255, 65280, 16711680)"),
                     {QStringLiteral("Medicine Ball Toss"), sampleGroup});
        const int groupsBefore = f.sport->Logs().Count();
        SkillClass *made = CreatePreconfiguredSkill(
            f.db, *f.sport, QStringLiteral("Medicine Ball Toss"), QStringLiteral("My Logs"));
        QVERIFY(made);
        QCOMPARE(made->Log->Description, group);
        QCOMPARE(made->Log->Sport, f.sport);
        QCOMPARE(f.sport->Logs().Count() - groupsBefore, groupsAdded);
        QCOMPARE(made->ImprovementDirection, SkillClass::LessIsBetter);
        QCOMPARE(made->LineColor, 255);
        QCOMPARE(made->TeamAvgLineColor, 65280);
        QCOMPARE(made->PositionAvgLineColor, 16711680);
        QCOMPARE(f.sport->FindSkill(QStringLiteral("Medicine Ball Toss")), made);
        QVERIFY(f.tree.nodes.contains(made->Node));
    }

    // Only a sample counts: a template of that name in a sport is no sample.
    void withoutASampleNothingIsMade()
    {
        LogsFixture f;
        const QList<int> before = LogsFixture::logRowCounts();
        QVERIFY(!CreatePreconfiguredSkill(f.db, *f.sport, QStringLiteral("Bench Press"),
                                          QStringLiteral("My Logs")));
        QCOMPARE(LogsFixture::logRowCounts(), before);
    }
};

QTEST_GUILESS_MAIN(tst_PreconfiguredSkill)
#include "tst_preconfiguredskill.moc"
