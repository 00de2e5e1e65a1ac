/*
 * Changes the log groups and log templates of a sport, then checks that database rows, collection
 * members and tree nodes still agree. Each test builds its own LogsFixture, with one group,
 * strength, that holds the templates bench and dash, and sheets for both. Rows are counted
 * directly in the tables, so a change that reached only the objects would show. In the calls to
 * Add, an ID of 0 creates a new row, while any other ID files a row taken to be stored already.
 */
#include "LogsFixture.h"

#include "common/NumberedError.h"
#include "support/ErrorNumberOf.h"

#include <QTest>

// Log groups and log templates of a sport: rows, members and tree nodes kept
// in step; look-ups by exact name; copies and moves.
class TestLogGroups : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addedGroupsAndTemplatesHaveRowsAndNodes()
    {
        LogsFixture f;
        QCOMPARE(f.strength->Key, QStringLiteral("LO") + QString::number(f.strength->ID));
        // The tree finds nodes by member key. The group hangs under the sport's node for logs and
        // its templates under the group.
        QCOMPARE(f.tree.nodes.value(f.strength->Key).parentKey, f.sport->NodeLogs);
        QCOMPARE(f.tree.nodes.value(f.strength->Key).image, QStringLiteral("11"));
        QCOMPARE(f.tree.nodes.value(f.dash->Key).parentKey, f.strength->Key);
        QCOMPARE(f.tree.nodes.value(f.dash->Key).image, QStringLiteral("13"));
        // Both templates have this group's ID, so the position list is what narrows the count to
        // dash.
        QCOMPARE(OrganisationFile::rows("Skills", "SkillLogID = ? AND SkillPositionList = ?",
                                        {f.strength->ID, QStringLiteral("Receiver")}),
                 1);
        QCOMPARE(f.sport->GetSkill(f.dash->ID), f.dash);
        QVERIFY(!f.sport->GetSkill(f.dash->ID + 100));
    }

    void storedMembersAreFiledWithoutWriting()
    {
        LogsFixture f;
        // Taken before the call, since passing an ID must add nothing to the tables. No tree node
        // is made either, which leaves Node empty.
        const QList<int> before = LogsFixture::logRowCounts();
        LogClass &stored = f.sport->Logs().Add(QStringLiteral("Speed"), 500, true, false);
        QCOMPARE(stored.Key, QStringLiteral("LO500"));
        QVERIFY(stored.Node.isEmpty());
        QVERIFY(!stored.Expanded);
        QCOMPARE(LogsFixture::logRowCounts(), before);
        // The key comes from the ID, so a second 500 collides on LO500 even under another name.
        QCOMPARE(errorNumberOf([&] { f.sport->Logs().Add(QStringLiteral("Again"), 500); }), 457);
    }

    void namesAreFoundExactly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("same name") << "Bench Press" << true;
        QTest::newRow("other case") << "bench press" << false;
        QTest::newRow("trailing blank") << "Bench Press " << false;
        QTest::newRow("name with an operator") << "40-Yard Dash" << true;
    }
    void namesAreFoundExactly()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        LogsFixture f;
        // The sport searches through its groups and the group only its own templates, and both
        // must follow the same exact matching.
        QCOMPARE(f.sport->FindSkill(name) != nullptr, found);
        QCOMPARE(f.strength->Skills().Find(name) != nullptr, found);
    }

    void findLastTakesTheLaterOfTwoNames()
    {
        LogsFixture f;
        // Two groups may share a name because they are keyed by ID. Code that has just added one
        // needs FindLast, as FindLog gives the earlier.
        LogClass &second = f.sport->Logs().Add(QStringLiteral("Strength"), 0);
        QCOMPARE(f.sport->FindLog(QStringLiteral("Strength")), f.strength);
        QCOMPARE(f.sport->Logs().FindLast(QStringLiteral("Strength")), &second);
        QVERIFY(!f.sport->Logs().FindLast(QStringLiteral("Speed")));
    }

    void editsWriteRowObjectAndNode()
    {
        LogsFixture f;
        QVERIFY(f.strength->Edit({.Description = QStringLiteral("Power")}));
        QCOMPARE(f.tree.nodes.value(f.strength->Key).text, QStringLiteral("Power"));
        QCOMPARE(OrganisationFile::rows("Logs", "LogDescription = 'Power'"), 1);

        // A position list that is given but empty clears the stored one, and the array then has no
        // entries rather than one blank entry.
        f.bench->Edit({.Description = QStringLiteral("Bench"), .PositionList = QString()});
        QCOMPARE(f.tree.nodes.value(f.bench->Key).text, QStringLiteral("Bench"));
        QVERIFY(f.bench->GetPositionArray().isEmpty());
        QCOMPARE(f.dash->GetPositionArray(), QStringList{QStringLiteral("Receiver")});

        // Deletes the row behind the object's back, so the object is still there but the edit
        // finds nothing to update and must raise an error.
        f.db.execute(QStringLiteral("DELETE FROM Logs WHERE LogID = ?"), {f.strength->ID});
        try {
            f.strength->Edit({.Expanded = true});
            QFAIL("an edit of a deleted row succeeded");
        } catch (const NumberedError &e) {
            QCOMPARE(e.number(), 4003);
            QCOMPARE(e.source(), QStringLiteral("Log.Edit"));
            QCOMPARE(e.description(),
                     QStringLiteral("LogID %1 could not be located.").arg(f.strength->ID));
        }
    }

    void namesWithQuotesRoundTrip()
    {
        LogsFixture f;
        SkillClass &skill = f.strength->Skills().Add(QStringLiteral("Coach's \"Pick\""), 0);
        skill.Edit({.PositionList = QStringLiteral("O'Line")});
        // The texts are bound as parameters, so their quotes can't disturb the query and a count
        // of 1 means they were stored unchanged.
        QCOMPARE(OrganisationFile::rows("Skills", "SkillDescription = ? AND SkillPositionList = ?",
                                        {skill.Description, QStringLiteral("O'Line")}),
                 1);
    }

    void copiesBringTemplatesWithTheirSettings()
    {
        LogsFixture f;
        SportClass &soccer = f.program->Sports().Add(QStringLiteral("Soccer"), 0);
        // Copying a single group brings none of its templates; copying the whole collection, as
        // below, does.
        LogClass &empty = f.strength->Copy(soccer);
        QCOMPARE(empty.Skills().Count(), 0);
        // Removed so that FindLog can't return this empty group in place of the one the next copy
        // makes.
        soccer.Logs().Remove(empty.Key);

        f.sport->Logs().Copy(soccer);
        LogClass *copy = soccer.FindLog(QStringLiteral("Strength"));
        QVERIFY(copy && copy != f.strength);
        QCOMPARE(copy->Skills().Count(), 2);
        const SkillClass *dash = copy->Skills().Find(QStringLiteral("40-Yard Dash"));
        QCOMPARE(dash->ImprovementDirection, SkillClass::LessIsBetter);
        QCOMPARE(dash->PositionList(), QStringLiteral("Receiver"));
        QCOMPARE(copy->Skills().Find(QStringLiteral("Bench Press"))->LineColor, 255);
        QCOMPARE(f.tree.nodes.value(dash->Key).parentKey, copy->Key);
        QCOMPARE(OrganisationFile::rows("Sheets"), 4); // no sheets were copied
    }

    void aFailedCopyLeavesNothingBehind()
    {
        LogsFixture f;
        SportClass &soccer = f.program->Sports().Add(QStringLiteral("Soccer"), 0);
        // Counted after Soccer was added, so that any difference comes from the copy alone.
        const QList<int> before = LogsFixture::logRowCounts();
        const int nodes = f.tree.nodes.size();
        // The second template's edit fails: its rows cannot be updated.
        f.db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Skills "
                                    "WHEN NEW.SkillImprovementDirection = 2 "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        // In SQLite this abort undoes only the refused statement. The group and first template are
        // already in place by then, so the copy itself has to take back their rows, members and
        // nodes.
        QVERIFY(errorNumberOf([&] { f.sport->Logs().Copy(soccer); }) != 0);
        QCOMPARE(LogsFixture::logRowCounts(), before);
        QCOMPARE(soccer.Logs().Count(), 0);
        QCOMPARE(f.tree.nodes.size(), nodes);
        QCOMPARE(f.db.transactionDepth(), 0);
    }

    void movingATemplateRehomesMemberNodeAndRow()
    {
        LogsFixture f;
        LogClass &speed = f.sport->Logs().Add(QStringLiteral("Speed"), 0);
        QVERIFY(f.dash->Move(speed));
        // The object, its ID and its key survive the move, so f.dash stays usable; only the group
        // it belongs to changes.
        QCOMPARE(f.dash->Log, &speed);
        QVERIFY(!f.strength->Skills().Item(f.dash->Key));
        QCOMPARE(speed.Skills().Item(f.dash->Key), f.dash);
        QCOMPARE(f.tree.nodes.value(f.dash->Key).parentKey, speed.Key);
        QCOMPARE(OrganisationFile::rows("Skills", "SkillID = ? AND SkillLogID = ?",
                                        {f.dash->ID, speed.ID}),
                 1);
        // Its sheets stay in the books of the former group.
        QCOMPARE(f.ann().GetSheet(f.dash->ID)->Book->Log, f.strength);
    }

    void removingATemplateRemovesItsSheetsAndHistory()
    {
        LogsFixture f;
        // Both templates get a History row, so the counts can show that only the one of dash goes.
        f.annSheet(*f.dash).AddTargetToHistory(4.6f, false, false, QDate(2026, 3, 1));
        f.annSheet(*f.bench).AddTargetToHistory(200, false, false, QDate(2026, 3, 1));
        // ID and key are copied first, so that nothing is read through f.dash once its template is
        // removed.
        const int dashID = f.dash->ID;
        const QString dashKey = f.dash->Key;
        f.strength->Skills().Remove(dashKey);
        // What stays is one group with one template, two books, two sheets and the History row of
        // bench.
        QCOMPARE(LogsFixture::logRowCounts(), QList<int>({1, 1, 2, 2, 1}));
        QVERIFY(!f.ann().GetSheet(dashID));
        // The book belongs to the group and not to the template, so it stays with the sheet of
        // bench.
        QCOMPARE(f.ann().Books().Item(1)->Sheets().Count(), 1);
        QVERIFY(!f.tree.nodes.contains(dashKey));

        const QString strengthKey = f.strength->Key;
        const int strengthID = f.strength->ID;
        f.sport->Logs().Remove(strengthKey);
        // The group's books go with it, from the athletes and from the file.
        QVERIFY(!f.ann().GetBook(strengthID));
        QCOMPARE(f.ann().Books().Count(), 0);
        QCOMPARE(LogsFixture::logRowCounts(), QList<int>({0, 0, 0, 0, 0}));
        QVERIFY(!f.tree.nodes.contains(strengthKey));
    }

    void aSampleTemplateBelongsToNoGroup()
    {
        LogsFixture f;
        // The caller owns the sample through the unique_ptr, as no collection holds it. It has no
        // key, so it can't be looked up like other templates.
        std::unique_ptr<SkillClass> sample = Skills::AddSample(QStringLiteral("Plank"));
        QVERIFY(sample->Key.isEmpty());
        QVERIFY(!sample->Log);
        sample->Edit({.ImprovementDirection = SkillClass::MoreIsBetter, .PositionList = QString()});
        // A group ID of 0 in the row marks a template without a group.
        QCOMPARE(OrganisationFile::rows("Skills", "SkillLogID = 0 AND SkillDescription = 'Plank' "
                                                  "AND SkillImprovementDirection = 1"),
                 1);
        QCOMPARE(f.strength->Skills().Count(), 2);
        // The tree's log is still empty, so neither making nor editing the sample touched the
        // tree.
        QVERIFY(f.tree.log.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLogGroups)
#include "tst_loggroups.moc"
