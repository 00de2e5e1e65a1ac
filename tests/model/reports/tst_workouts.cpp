/*
 * Exercises the Workouts and Pages collections directly, without a designer in between. Add, Edit,
 * Remove and Copy write to the database as they are called, so the tests compare three views after
 * a call: the rows, the objects in memory and the nodes of the fixture's tree. An Add with ID 0
 * creates a row, while another ID files a row that is taken to exist. Refusals arrive as numbered
 * errors, which errorNumberOf turns into a value to compare, with 0 for no error. After a refusal
 * the three views must still agree with the state before the call.
 */
#include "ReportsFixture.h"

#include "support/ErrorNumberOf.h"

#include <QTest>

// Report templates and their pages: stored at once, read back in page order,
// removed and copied whole or not at all.
class TestWorkouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addingStoresTheTemplateAndItsNode()
    {
        ReportsFixture f;
        WorkoutCriteria criteria;
        // The arrays count from 0 and the columns from 1: SortBy[0] is stored in WorkoutSortBy1
        // and Select[4] in WorkoutSelected5.
        criteria.SortBy[0] = QStringLiteral("A-AthleteLastName");
        criteria.Select[4] = QStringLiteral("AthleteGrade,>,10,");
        WorkoutClass &added = f.sport->Workouts().Add(QStringLiteral("Coach's Card"), 0, criteria);
        // The row is read through a query of its own, so the checks see what was stored and not
        // what the object remembers.
        Recordset row = f.db.openRecordset(
            QStringLiteral("SELECT * FROM Workouts WHERE WorkoutID = ?"), {added.ID});
        QCOMPARE(row.value(QStringLiteral("WorkoutDescription")).toString(),
                 QStringLiteral("Coach's Card"));
        QCOMPARE(row.value(QStringLiteral("WorkoutSportID")).toInt(), f.sport->ID);
        QCOMPARE(row.value(QStringLiteral("WorkoutSortBy1")).toString(), criteria.SortBy[0]);
        QCOMPARE(row.value(QStringLiteral("WorkoutSelected5")).toString(), criteria.Select[4]);
        QCOMPARE(f.tree.nodes.value(added.Key).parentKey, f.sport->NodeWorkouts);
        QCOMPARE(added.Program, f.program);

        // A stored row is filed without writing.
        const QList<int> before = ReportsFixture::reportRowCounts();
        // A nonzero ID becomes part of the key, here "WO57", and no row is written. Adding the
        // same ID again is refused even though the name differs.
        WorkoutClass &loaded = f.soccer->Workouts().Add(QStringLiteral("Old"), 57);
        QCOMPARE(loaded.Key, QStringLiteral("WO57"));
        QCOMPARE(ReportsFixture::reportRowCounts(), before);
        QCOMPARE(errorNumberOf([&] { f.soccer->Workouts().Add(QStringLiteral("Again"), 57); }),
                 457);

        // Without sub-nodes there is no node, and none to remove.
        WorkoutClass &nodeless = f.soccer->Workouts().Add(QStringLiteral("Hidden"), 0, {}, false);
        QVERIFY(nodeless.Node.isEmpty() && !f.tree.nodes.contains(nodeless.Key));
        f.soccer->Workouts().Remove(nodeless.Key);
        // Only the template filed as 57 is left; the refused duplicate must not have been counted.
        QCOMPARE(f.soccer->Workouts().Count(), 1);
    }

    void findComparesNamesExactly()
    {
        ReportsFixture f;
        Workouts &workouts = f.sport->Workouts();
        // Add accepts a name that is already taken; the check for a free name is made by
        // WorkoutDesign when it applies a new template.
        WorkoutClass &second = workouts.Add(QStringLiteral("Weekly Card"), 0);
        QCOMPARE(workouts.Find(QStringLiteral("Weekly Card")), f.weekly);
        QVERIFY(!workouts.Find(QStringLiteral("weekly card")));
        // With two templates of the same name, Find returns the earlier and FindLast the later
        // one.
        QCOMPARE(workouts.FindLast(*f.weekly), &second);
        // An unknown key is an error for Item, whereas Find answers an unknown name with null.
        QCOMPARE(errorNumberOf([&] { workouts.Item(QStringLiteral("WO999")); }), 5);
    }

    void editWritesTheGivenColumnsOnly()
    {
        ReportsFixture f;
        // A field left unset in WorkoutChanges means "leave this column alone". Only SortBy[1] is
        // set, so just WorkoutSortBy2 may change.
        WorkoutChanges sortOnly;
        sortOnly.SortBy[1] = QStringLiteral("D-[Bench Press Log]");
        QVERIFY(f.weekly->Edit(sortOnly));
        QCOMPARE(f.weekly->Criteria.SortBy[1], QStringLiteral("D-[Bench Press Log]"));
        // The row must have the new sort order and still the old name, so a name overwritten with
        // an empty text would bring the count to 0.
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Workouts"),
                                        QStringLiteral("WorkoutSortBy2 = ? AND "
                                                       "WorkoutDescription = 'Weekly Card'"),
                                        {sortOnly.SortBy[1].value()}),
                 1);

        // The reverse case: a change of name reaches the tree node and leaves the sort order from
        // the previous edit in place.
        f.weekly->Edit({.Description = QStringLiteral("Monday's Card")});
        QCOMPARE(f.tree.nodes.value(f.weekly->Key).text, QStringLiteral("Monday's Card"));
        QCOMPARE(f.weekly->Criteria.SortBy[1], QStringLiteral("D-[Bench Press Log]"));

        // The row is deleted behind the object's back. Edit must notice that it has no row to
        // update, and the object must keep its old name, so memory may change only once the write
        // has succeeded.
        f.db.execute(QStringLiteral("DELETE FROM Workouts WHERE WorkoutID = ?"), {f.weekly->ID});
        QCOMPARE(errorNumberOf([&] { f.weekly->Edit({.Description = QStringLiteral("X")}); }),
                 4003);
        QCOMPARE(f.weekly->Description, QStringLiteral("Monday's Card"));
    }

    void pagesKeepEveryValueAndReadBackInPageOrder()
    {
        ReportsFixture f;
        // Item(1) is the first page in the order of the collection, not in page order: the
        // fixture's first page is "Section 2" with number 2.
        PageClass &landscape = *f.weekly->Pages().Item(1);
        // Settings of the same kind get different values, such as 2, 3 and 4 for the counts per
        // sheet, so two columns mixed up on writing or reading would show. The contents carry an
        // apostrophe, double quotes and backslashes.
        const PageLayoutChanges layout{.SheetOrientation = 1,
                                       .SheetSize = PageClass::CustomSheet,
                                       .SheetWidth = 14.25f,
                                       .SheetHeight = 8.5f,
                                       .PagesPerSheet = 2,
                                       .ColumnsPerSheet = 3,
                                       .RowsPerSheet = 4,
                                       .DrawBorders = true,
                                       .CardStyle = PageClass::RichText,
                                       .MarginTop = 0.25f,
                                       .MarginBottom = 0.75f,
                                       .MarginLeft = 1,
                                       .MarginRight = 1.5f,
                                       .HorizontalSpace = 0.125f,
                                       .VerticalSpace = 0.0625f,
                                       .SheetContents = QStringLiteral("{\\rtf1 O'Neil's}"),
                                       .GridContents = QStringLiteral("<grid a=\"1\"/>"),
                                       .PageWidth = 4.5f,
                                       .PageHeight = 2.75f,
                                       .QuickReportContents = QStringLiteral("True`\\\\`")};
        landscape.EditPage(layout);
        // Name and visibility go through Edit, the layout through EditPage; both write to the same
        // row.
        landscape.Edit({.Description = QStringLiteral("Coach's Notes"), .Visible = false});

        // PagesInOrder hands over a new collection that the caller owns. Its pages are read from
        // the database and are separate objects from those in Pages(), so what they hold proves
        // what was stored.
        const std::unique_ptr<Pages> ordered = f.weekly->PagesInOrder();
        QCOMPARE(ordered->Count(), 3);
        QList<qint16> numbers;
        for (const PageClass &page : *ordered) {
            numbers.append(page.PageNumber);
            QCOMPARE(page.Workout, f.weekly);
            // The key is the same in both collections, but the objects must differ; otherwise the
            // comparisons below would only compare a page with itself.
            QVERIFY(&page != f.weekly->Pages().Item(page.Key));
        }
        QCOMPARE(numbers, QList<qint16>({1, 2, 3}));

        const PageClass &read = *ordered->Item(landscape.Key);
        QCOMPARE(read.Description, QStringLiteral("Coach's Notes"));
        QVERIFY(read.PageInUse);
        QVERIFY(!read.PageVisible);
        const PageLayoutChanges readLayout = read.Layout();
        QCOMPARE(readLayout.SheetOrientation, layout.SheetOrientation);
        QCOMPARE(readLayout.SheetSize, layout.SheetSize);
        QCOMPARE(readLayout.SheetWidth, layout.SheetWidth);
        QCOMPARE(readLayout.PagesPerSheet, layout.PagesPerSheet);
        QCOMPARE(readLayout.ColumnsPerSheet, layout.ColumnsPerSheet);
        QCOMPARE(readLayout.RowsPerSheet, layout.RowsPerSheet);
        QCOMPARE(readLayout.DrawBorders, layout.DrawBorders);
        QCOMPARE(readLayout.MarginRight, layout.MarginRight);
        QCOMPARE(readLayout.HorizontalSpace, layout.HorizontalSpace);
        QCOMPARE(readLayout.VerticalSpace, layout.VerticalSpace);
        QCOMPARE(readLayout.SheetContents, layout.SheetContents);
        QCOMPARE(readLayout.GridContents, layout.GridContents);
        QCOMPARE(readLayout.QuickReportContents, layout.QuickReportContents);
        QCOMPARE(readLayout.PageHeight, layout.PageHeight);

        // A page as Add alone leaves it: its Null columns read as 0 and "".
        f.weekly->Pages().Add(QString(), 0);
        const std::unique_ptr<Pages> again = f.weekly->PagesInOrder();
        QCOMPARE(again->Count(), 4);
        // The page just added comes first although it was added last, because its empty page
        // number sorts ahead of 1.
        QCOMPARE(again->Item(1)->PageNumber, qint16(0));
        QCOMPARE(again->Item(1)->Description, QString());
        QCOMPARE(again->Item(1)->SheetContents, QString());

        WorkoutClass &empty = f.soccer->Workouts().Add(QStringLiteral("Empty"), 0);
        // A template without pages gives an empty collection and not a null pointer.
        QCOMPARE(empty.PagesInOrder()->Count(), 0);
    }

    void pageOperationsRefuseWhatTheyCannotDo()
    {
        ReportsFixture f;
        Pages &pages = f.weekly->Pages();
        PageClass &first = *pages.Item(1);
        // The first page's row disappears while its object stays in the collection, so both
        // editing and removing it have nothing to work on.
        f.db.execute(QStringLiteral("DELETE FROM Pages WHERE PageID = ?"), {first.ID});
        QCOMPARE(errorNumberOf([&] { first.EditPage({.CardStyle = PageClass::Grid}); }), 4003);
        // The object keeps its old style, as the refused edit must not reach memory either.
        QCOMPARE(first.CardStyle, qint16(PageClass::RichText));
        QCOMPARE(errorNumberOf([&] { pages.Remove(first.Key); }), 4002);
        // A refused removal leaves the page in the collection, so the count is still 3 with only
        // two rows behind it.
        QCOMPARE(pages.Count(), 3);
        QCOMPARE(errorNumberOf([&] { pages.Item(QStringLiteral("PA999")); }), 5);

        // The limit applies to the pages in the collection. The page without a row still counts,
        // so the next Add is refused although the table holds one row fewer than MaxPages.
        while (pages.Count() < Pages::MaxPages)
            pages.Add(QStringLiteral("More"), 0);
        const int stored = OrganisationFile::rows(QStringLiteral("Pages"));
        QCOMPARE(errorNumberOf([&] { pages.Add(QStringLiteral("One too many"), 0); }), 4001);
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Pages")), stored);
        QCOMPARE(pages.Count(), Pages::MaxPages);
    }

    void overlongSectionNamesAreRefusedAndChangeNothing()
    {
        ReportsFixture f;
        Pages &pages = f.weekly->Pages();
        PageClass &first = *pages.Item(1);
        // Sixty characters are too many, while the fifty at the end of the test must still be
        // accepted.
        const QString sixty(60, u'x');
        const QList<int> before = ReportsFixture::reportRowCounts();
        QCOMPARE(errorNumberOf([&] { pages.Add(sixty, 0); }), 3163);
        QCOMPARE(ReportsFixture::reportRowCounts(), before);
        QCOMPARE(pages.Count(), 3);

        // The page number alone would be valid, but it comes in the same call as the overlong
        // name. Neither may be stored, so the name has to be refused before or together with the
        // whole change.
        QCOMPARE(errorNumberOf([&] { first.Edit({.Description = sixty, .PageNumber = 9}); }), 3163);
        const Recordset row =
            f.db.openRecordset(QStringLiteral("SELECT * FROM Pages WHERE PageID = ?"), {first.ID});
        // The row is compared with the object, and the object with its known old values, so the
        // two can't have changed together unnoticed.
        QCOMPARE(row.value(QStringLiteral("PageDescription")).toString(), first.Description);
        QCOMPARE(row.value(QStringLiteral("PageNumber")).toInt(), first.PageNumber);
        QCOMPARE(first.Description, QStringLiteral("Section 2"));
        QCOMPARE(first.PageNumber, qint16(2));

        first.Edit({.Description = QString(50, u'x')});
        QCOMPARE(first.Description, QString(50, u'x'));
    }

    void removingATemplateTakesItsPagesAndCardsOrNothing_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("removed") << false;
        QTest::newRow("engine refuses the template's row") << true;
    }
    // Removes one of two templates that each have pages and a card. With the trigger in place
    // everything must stay; without it, just what belongs to the other template may remain.
    void removingATemplateTakesItsPagesAndCardsOrNothing()
    {
        QFETCH(bool, refused);
        ReportsFixture f;
        f.ann().Cards().Add(*f.weekly, 0);
        WorkoutClass &other = f.sport->Workouts().Add(QStringLiteral("Other"), 0);
        // The second template gets one page and one card, so a removal that reached too far would
        // show in the counts.
        ReportsFixture::addPage(other, 1, PageClass::Columnar, QString());
        f.ann().Cards().Add(other, 0);
        // The trigger refuses only the template's own row. Any pages and cards deleted before it
        // must therefore come back through the rollback.
        if (refused)
            f.db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Workouts BEGIN "
                                        "SELECT RAISE(ABORT, 'refused'); END"));
        // The key is copied beforehand, so the checks after the removal don't have to go through
        // f.weekly.
        const QString key = f.weekly->Key;

        const int raised = errorNumberOf([&] { f.sport->Workouts().Remove(key); });
        // No transaction may stay open on either path, whether it was committed or rolled back.
        QCOMPARE(f.db.transactionDepth(), 0);
        if (refused) {
            QVERIFY(raised != 0);
            // The counts are templates, pages and cards: two templates, three pages of the weekly
            // card plus one of the other, and one card for each template.
            QCOMPARE(ReportsFixture::reportRowCounts(), QList<int>({2, 4, 2}));
            QCOMPARE(f.sport->Workouts().Count(), 2);
            QCOMPARE(f.ann().Cards().Count(), 2);
            QVERIFY(f.tree.nodes.contains(key));
        } else {
            QCOMPARE(raised, 0);
            QCOMPARE(ReportsFixture::reportRowCounts(), QList<int>({1, 1, 1}));
            QCOMPARE(f.sport->Workouts().Count(), 1);
            QCOMPARE(f.ann().Cards().Count(), 1);
            // The card that remains must still point to the template that was kept.
            QCOMPARE(f.ann().Cards().Item(1)->Workout, &other);
            QVERIFY(!f.tree.nodes.contains(key));
        }
    }

    void copyingEveryTemplateCopiesPagesButNoGroups()
    {
        ReportsFixture f;
        WorkoutCriteria criteria;
        criteria.SortBy[0] = QStringLiteral("A-AthleteFirstName");
        // The second template has sort criteria but no pages, which matters for the row counts at
        // the end.
        f.sport->Workouts().Add(QStringLiteral("Second"), 0, criteria);
        f.sport->Workouts().Copy(*f.soccer);

        Workouts &copies = f.soccer->Workouts();
        QCOMPARE(copies.Count(), 2);
        // The copies keep the order of the source, so the second one is the copy of "Second".
        QCOMPARE(copies.Item(2)->Criteria.SortBy[0], criteria.SortBy[0]);
        const WorkoutClass &copy = *copies.Find(QStringLiteral("Weekly Card"));
        QCOMPARE(copy.Pages().Count(), 3);
        // Pages are paired by their position in the two collections, so this also checks that they
        // were copied in the same order. Each copy needs an ID of its own, or both templates would
        // share one row.
        for (int n = 1; n <= 3; ++n) {
            const PageClass &source = *f.weekly->Pages().Item(n);
            const PageClass &page = *copy.Pages().Item(n);
            QVERIFY(page.ID != source.ID);
            QCOMPARE(page.Description, source.Description);
            QCOMPARE(page.PageNumber, source.PageNumber);
            QCOMPARE(page.Contents(), source.Contents());
            QCOMPARE(page.Layout().PageWidth, source.Layout().PageWidth);
        }
        QCOMPARE(f.tree.nodes.value(copy.Key).parentKey, f.soccer->NodeWorkouts);
        QCOMPARE(f.soccer->Logs().Count(), 0);
        QCOMPARE(f.soccer->Rankings().Count(), 0);
        QCOMPARE(f.sport->Workouts().Count(), 2);
        // Two templates have become four, and three pages six because "Second" had none to copy.
        // Cards aren't copied along.
        QCOMPARE(ReportsFixture::reportRowCounts(), QList<int>({4, 6, 0}));
    }

    // Which groups and templates a copy with its tags brings along.
    void copyBringsAlongTheTemplatesItsTagsName_data()
    {
        // Names the sport to copy into and what is put there first; the test body turns this text
        // into the setup.
        QTest::addColumn<QString>("destination");
        QTest::addColumn<bool>("copyLogsAndRankings");
        QTest::addColumn<QStringList>("logs");     // "group: templates" in the destination
        QTest::addColumn<QStringList>("rankings"); // the same for ranking groups
        QTest::newRow("empty sport")
            << "soccer" << true << QStringList{"Strength: 40-Yard Dash, Bench Press"}
            << QStringList{"Speed: Dash Score"};
        // The template itself is still copied with its pages, but no groups are created in the
        // destination.
        QTest::newRow("without tags followed")
            << "soccer" << false << QStringList{} << QStringList{};
        // The existing group is used again and gets the missing templates, so no second "Strength"
        // may appear.
        QTest::newRow("group there, template missing")
            << "soccer with Strength" << true << QStringList{"Strength: 40-Yard Dash, Bench Press"}
            << QStringList{"Speed: Dash Score"};
        // Bench Press is found under Power and stays there. Only 40-Yard Dash is missing, and it
        // goes into a new group named after the one in the source.
        QTest::newRow("template there under another group")
            << "soccer with Bench in Power" << true
            << QStringList{"Power: Bench Press", "Strength: 40-Yard Dash"}
            << QStringList{"Speed: Dash Score"};
        // Everything the tags name is already there, so nothing is added. The order is that of the
        // source's own group, while in the copied groups above 40-Yard Dash comes first.
        QTest::newRow("own sport")
            << "own" << true << QStringList{"Strength: Bench Press, 40-Yard Dash"}
            << QStringList{"Speed: Dash Score"};
    }
    // Collects the groups of the destination after the copy as "group: templates" texts and
    // compares them with the data row. The lists follow the order of the collections, so the order
    // of adding is checked as well.
    void copyBringsAlongTheTemplatesItsTagsName()
    {
        QFETCH(QString, destination);
        QFETCH(bool, copyLogsAndRankings);
        QFETCH(QStringList, logs);
        QFETCH(QStringList, rankings);
        ReportsFixture f;
        SportClass *target = destination == "own" ? f.sport : f.soccer;
        // Adding with ID 0 stores the group, so the copy meets it as it would a group made by a
        // user.
        if (destination == "soccer with Strength")
            f.soccer->Logs().Add(QStringLiteral("Strength"), 0);
        if (destination == "soccer with Bench in Power")
            f.soccer->Logs()
                .Add(QStringLiteral("Power"), 0)
                .Skills()
                .Add(QStringLiteral("Bench Press"), 0);

        const WorkoutClass &copy = f.weekly->Copy(*target, copyLogsAndRankings);
        QCOMPARE(copy.Sport, target);
        QCOMPARE(copy.Pages().Count(), 3);
        // A copy within the same sport stands beside its source, which makes two. The copy keeps
        // going even though the source's template is in the same collection.
        QCOMPARE(target->Workouts().Count(), destination == "own" ? 2 : 1);

        QStringList logsFound;
        for (const LogClass &log : target->Logs()) {
            QStringList names;
            for (const SkillClass &skill : log.Skills())
                names.append(skill.Description);
            logsFound.append(log.Description + QStringLiteral(": ") +
                             names.join(QStringLiteral(", ")));
            QVERIFY(f.tree.nodes.contains(log.Key));
        }
        QCOMPARE(logsFound, logs);
        QStringList rankingsFound;
        for (const RankingClass &ranking : target->Rankings()) {
            QStringList names;
            for (const ComponentClass &component : ranking.Components()) {
                names.append(component.Description);
                // The copied ranking template draws on the destination's log template.
                const SkillClass *source = target->GetSkill(component.Row(1).SourceChildID);
                QVERIFY(source);
                QCOMPARE(source->Description, QStringLiteral("40-Yard Dash"));
            }
            rankingsFound.append(ranking.Description + QStringLiteral(": ") +
                                 names.join(QStringLiteral(", ")));
        }
        QCOMPARE(rankingsFound, rankings);
    }

    // Lets the copy get as far as possible before it fails, so that nearly everything it creates
    // has to be undone: the template, its pages, and the log and ranking groups.
    void aCopyThatFailsLeavesNothingBehind()
    {
        ReportsFixture f;
        // The engine refuses the ranking template, the last thing the copy adds.
        f.db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Components BEGIN "
                                    "SELECT RAISE(ABORT, 'refused'); END"));
        // The counts are taken before the copy and include the source's rows, so equal numbers
        // afterwards mean that nothing was added.
        const QList<int> reportRows = ReportsFixture::reportRowCounts();
        const QList<int> logRows = LogsFixture::logRowCounts();
        const QStringList nodes = f.tree.nodes.keys();

        QVERIFY(errorNumberOf([&] { f.weekly->Copy(*f.soccer, true); }) != 0);
        QCOMPARE(f.db.transactionDepth(), 0);
        QCOMPARE(ReportsFixture::reportRowCounts(), reportRows);
        QCOMPARE(LogsFixture::logRowCounts(), logRows);
        // The one group left is the source sport's. The copy's own ranking group, which has to
        // exist before its template can go in, must have been rolled back.
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Rankings")), 1);
        // A rollback restores only the database; the destination's collections and the tree need
        // their new entries taken out as well.
        QCOMPARE(f.soccer->Workouts().Count(), 0);
        QCOMPARE(f.soccer->Logs().Count(), 0);
        QCOMPARE(f.soccer->Rankings().Count(), 0);
        QCOMPARE(f.tree.nodes.keys(), nodes);
    }
};

QTEST_GUILESS_MAIN(TestWorkouts)
#include "tst_workouts.moc"
