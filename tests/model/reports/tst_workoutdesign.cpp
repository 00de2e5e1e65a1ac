/*
 * Drives a WorkoutDesign over a fixture database and compares what Apply did in three places: the
 * stored rows, the collections and tree in memory, and the fields of the design itself. Each test
 * builds its ReportsFixture first, because the static helpers reach the database through
 * Global().CurrentDatabase. The design is then filled by load or loadNew, changed through its
 * slots, and applied. Longer sequences of edits are written as short command strings that run()
 * turns into calls, so one test body can serve many data rows. Questions and messages go to a
 * FakePrompter, whose answers must be queued before the call that asks.
 */
#include "model/reports/ReportsFixture.h"

#include "model/reports/WorkoutDesign.h"
#include "support/FakePrompter.h"
#include "support/OtherProgram.h"

#include <QTest>

// The designer's working copy of a report template: what Apply stores and
// loading reads back, the section commands, the name check, and that a
// failing Apply stores nothing and leaves the model, the tree and the
// working copy as they were.
class TestWorkoutDesign : public QObject
{
    Q_OBJECT

private:
    // The stored sections of the template, in PageNumber order, as
    // "number:name:style".
    static QStringList storedSections(int workoutID)
    {
        // Folding number, name and style into one string lets a single list comparison check all
        // three. Gaps in the numbering stay visible: a template whose second section was deleted
        // gives a "1:" entry followed by a "3:" entry.
        QStringList sections;
        Recordset rows = Global().CurrentDatabase->openRecordset(
            QStringLiteral("SELECT PageNumber, PageDescription, PageCardStyle FROM Pages WHERE "
                           "PageWorkoutID = ? ORDER BY PageNumber"),
            {workoutID});
        for (; !rows.eof(); rows.moveNext())
            sections.append(rows.value(QStringLiteral("PageNumber")).toString() + u':' +
                            rows.value(QStringLiteral("PageDescription")).toString() + u':' +
                            rows.value(QStringLiteral("PageCardStyle")).toString());
        return sections;
    }

    // Counts the whole table without a condition, so the expected numbers include the fixture's
    // own rows: one template before a test stores another.
    static int rows(const char *table) { return OrganisationFile::rows(QLatin1StringView(table)); }

    // The text is spliced into the trigger's SQL, so "INSERT ON Pages" makes every insert of a
    // page fail. In SQLite, ABORT undoes only the statement that failed; earlier statements of the
    // same transaction stay until they are rolled back, and that is what the callers check. The
    // trigger's name is fixed, so a database can hold one of these at a time.
    static void refuse(const QString &what)
    {
        Global().CurrentDatabase->execute(
            QStringLiteral("CREATE TRIGGER refuse BEFORE ") + what +
            QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }

    // Runs a list of section commands: "d2" deletes slot 2, "n" adds a
    // section, "r3,1,2" reorders by slot numbers.
    static void run(WorkoutDesign &design, FakePrompter &prompter, const QString &commands)
    {
        // Skipping empty parts makes an empty command string a run of no commands, which some data
        // rows rely on.
        for (const QString &command : commands.split(u' ', Qt::SkipEmptyParts)) {
            if (command.startsWith(u'd')) {
                // The answer is queued first because deleteSection asks before it deletes.
                prompter.scriptAnswer(Prompter::Yes);
                QVERIFY(design.deleteSection(command.mid(1).toInt()));
            } else if (command == QStringLiteral("n")) {
                // addSection returns the slot it filled, or 0 when no slot is free.
                QVERIFY(design.addSection() > 0);
            } else if (command.startsWith(u'r')) {
                // Index k stands for place k + 1 and holds the slot that moves there. "r3,1,2"
                // gives from[0] = 3, from[1] = 1 and from[2] = 2, so the section of slot 3 comes
                // first. Places the command doesn't list stay 0.
                SectionOrder::PlaceNumbers from{};
                const QStringList slots = command.mid(1).split(u',');
                for (int k = 0; k < slots.size(); ++k)
                    from[std::size_t(k)] = qint16(slots.at(k).toInt());
                design.reorder(from);
            }
        }
    }

private Q_SLOTS:
    // Apply writes what the designer changed, and leaves a sort order and a
    // section's margins another program stored meanwhile as they are.
    void applyKeepsWhatAnotherProgramChangedMeanwhile()
    {
        ReportsFixture f;
        FakePrompter prompter;
        for (PageClass &page : f.weekly->Pages())
            page.AddedHere = false; // as a file opened afresh holds them
        WorkoutDesign design;
        // Loading comes before the other program writes, so the design holds the old sort order,
        // margins and names when it is applied.
        design.load(*f.weekly);
        OtherProgram other(f.db.path());
        other.execute(QStringLiteral("UPDATE Workouts SET WorkoutSortBy1 = 'A-FirstName' WHERE "
                                     "WorkoutID = ?"),
                      {f.weekly->ID});
        // The names change along with the margins in each section, so the test also covers a
        // column that the designer could have edited but didn't.
        other.execute(QStringLiteral("UPDATE Pages SET PageMarginTop = 2.5, PageDescription = "
                                     "'Other' WHERE PageWorkoutID = ?"),
                      {f.weekly->ID});

        design.WorkoutName = QStringLiteral("Coach's Card");
        design.slot(1).CardStyle = PageClass::Grid;
        QCOMPARE(design.apply(), WorkoutDesign::ApplyOutcome::Done);

        // One row has to match both conditions: the name from the design and the sort order from
        // the other program. Writing back all the loaded columns would restore the old sort order
        // and bring the count to 0.
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Workouts"),
                                        QStringLiteral("WorkoutDescription = 'Coach''s Card' AND "
                                                       "WorkoutSortBy1 = 'A-FirstName'")),
                 1);
        // More than one section is needed, so that the next check covers sections the designer
        // left alone as well as slot 1, which was edited.
        const int pages = OrganisationFile::rows(
            QStringLiteral("Pages"), QStringLiteral("PageWorkoutID = %1").arg(f.weekly->ID));
        QVERIFY(pages > 1);
        // Slot 1 counts here too: its new card style must be written without its stale name or
        // margin.
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Pages"),
                                        QStringLiteral("PageWorkoutID = %1 AND PageMarginTop = "
                                                       "2.5 AND PageDescription = 'Other'")
                                            .arg(f.weekly->ID)),
                 pages);
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Pages"),
                                        QStringLiteral("PageID = %1 AND PageCardStyle = %2")
                                            .arg(design.slot(1).ID)
                                            .arg(PageClass::Grid)),
                 1);
    }

    // Fills a new template with one section of each card style, stores it, edits it, and loads it
    // into a second design for comparison. Many of the texts hold apostrophes, backslashes or
    // braces, which must come back unchanged from the database.
    void designedTemplateIsStoredAndLoadsBackEqual()
    {
        ReportsFixture f;
        FakePrompter prompter;
        WorkoutDesign design;
        // A new template starts with one section in slot 1, so the two sections added below land
        // in slots 2 and 3.
        design.loadNew(*f.sport);
        design.WorkoutName = QStringLiteral("Coach's Card");
        design.Criteria.SortBy[0] = QStringLiteral("A-LastName");
        design.Criteria.Select[1] = QStringLiteral("Position\\Equal to\\Coach's pick\\And");
        const int rich = design.addSection();
        design.slot(rich).SheetContents = QStringLiteral("{\\rtf1 It's [[Bench Press]]}");
        design.renameSection(rich, QStringLiteral("Athlete's card"));
        const int grid = design.addSection();
        design.slot(grid).CardStyle = PageClass::Grid;
        GridContents cells;
        GridCell formula;
        formula.text = QStringLiteral("=A1+'x'");
        cells.setCell(2, 3, formula);
        design.slot(grid).GridContents = WriteGridContents(cells);
        design.slot(grid).ColumnsPerSheet = 2;
        design.slot(grid).PageWidth = 3.75f;
        // Paper and orientation belong to the whole report: one call sets them in each section in
        // use, as the loop at the end confirms. They are set here after all three sections exist.
        design.setPaper(9, 8.27f, 11.69f);
        design.setOrientation(1);

        QCOMPARE(design.apply(), WorkoutDesign::ApplyOutcome::Done);
        // PassedWorkout is null for a new template until an Apply succeeds; from then on it names
        // the stored template, and later calls to Apply edit that one.
        QVERIFY(design.PassedWorkout);
        QVERIFY(design.RefreshRequested);
        QVERIFY(!design.DataChanged);
        QVERIFY(f.tree.findNode(design.PassedWorkout->Key));
        // The third section was never renamed and keeps the name made from its slot number. The
        // styles read 2 for columnar, which a new template's first section has, 0 for rich text
        // and 1 for grid.
        QCOMPARE(storedSections(design.PassedWorkout->ID),
                 (QStringList{QStringLiteral("1:Section 1:2"), QStringLiteral("2:Athlete's card:0"),
                              QStringLiteral("3:New Section 3:1")}));

        // A second Apply edits what the first stored.
        design.renameSection(1, QStringLiteral("Totals"));
        // Neither count may grow on the second Apply. The two templates are the fixture's and this
        // one; inserting again instead of updating would make three.
        const int pages = rows("Pages");
        QCOMPARE(design.apply(), WorkoutDesign::ApplyOutcome::Done);
        QCOMPARE(rows("Pages"), pages);
        QCOMPARE(rows("Workouts"), 2);

        WorkoutDesign loaded;
        loaded.load(*design.PassedWorkout);
        QCOMPARE(loaded.WorkoutName, QStringLiteral("Coach's Card"));
        QCOMPARE(loaded.Criteria.SortBy, design.Criteria.SortBy);
        QCOMPARE(loaded.Criteria.Select, design.Criteria.Select);
        QCOMPARE(loaded.LoadedSectionCount, 3);
        // All slots are compared, also the empty ones, but for those only the ID and the in-use
        // flag count.
        for (int s = 1; s <= WorkoutDesign::Slots; ++s) {
            const SectionSlot &a = design.slot(s);
            const SectionSlot &b = loaded.slot(s);
            QCOMPARE(b.ID, a.ID);
            QCOMPARE(b.PageInUse, a.PageInUse);
            if (!a.PageInUse)
                continue;
            QCOMPARE(b.Description, a.Description);
            QCOMPARE(b.PageNumber, a.PageNumber);
            QCOMPARE(b.Layout().SheetContents, a.Layout().SheetContents);
            QCOMPARE(b.GridContents, a.GridContents);
            QCOMPARE(b.QuickReportContents, a.QuickReportContents);
            // These are the literal values given to setPaper and setOrientation, not those of the
            // first design, so a setter that skipped a section would show up too.
            QCOMPARE(b.SheetSize, qint16(9));
            QCOMPARE(b.SheetOrientation, qint16(1));
            QCOMPARE(b.SheetWidth, 8.27f);
            QCOMPARE(b.ColumnsPerSheet, a.ColumnsPerSheet);
            QCOMPARE(b.PageWidth, a.PageWidth);
        }
        // Nothing edited the contents of slot 1, so they must still be the default that loadNew
        // gave it.
        QCOMPARE(loaded.slot(1).QuickReportContents, WorkoutDesign::defaultColumnarContents());
    }

    // Each row refuses a different kind of statement, so Apply breaks off at a different point of
    // its work.
    void failingApplyStoresNothing_data()
    {
        QTest::addColumn<bool>("newTemplate");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("commands");
        QTest::newRow("new template, its sections refused") << true << "INSERT ON Pages"
                                                            << "n";
        // No command is needed here, since the test's own rename supplies the edit that the
        // trigger refuses.
        QTest::newRow("edited section refused") << false << "UPDATE ON Pages"
                                                << "";
        QTest::newRow("deletion refused") << false << "DELETE ON Pages"
                                          << "d2";
        // Apply deletes before it inserts, so the deletion has already gone through when the
        // insert fails, and the deleted row has to come back.
        QTest::newRow("added section refused after a deletion") << false << "INSERT ON Pages"
                                                                << "d1 n";
    }

    void failingApplyStoresNothing()
    {
        QFETCH(bool, newTemplate);
        QFETCH(QString, refused);
        QFETCH(QString, commands);
        ReportsFixture f;
        FakePrompter prompter;
        WorkoutDesign design;
        if (newTemplate)
            design.loadNew(*f.sport);
        else
            design.load(*f.weekly);
        run(design, prompter, commands);
        design.renameSection(design.sectionsInUse() > 0 ? 2 : 1, QStringLiteral("Renamed"));
        // The copy is taken after the commands and the rename, so it holds the unsaved edits that
        // must survive the failure.
        const WorkoutDesign before = design;
        const QStringList stored = storedSections(f.weekly->ID);
        const int workouts = f.sport->Workouts().Count();
        const int pages = f.weekly->Pages().Count();
        const QStringList treeNodes = f.tree.order;
        const QString nodeText = f.tree.text(f.weekly->Key);
        // The trigger comes last, so that it can refuse only what Apply itself writes.
        refuse(refused);

        QVERIFY_THROWS_EXCEPTION(std::exception, design.apply());
        // Only the fixture's template may remain. In the first data row this shows that the new
        // template's row went away together with its refused sections.
        QCOMPARE(rows("Workouts"), 1);
        QCOMPARE(storedSections(f.weekly->ID), stored);
        QCOMPARE(f.sport->Workouts().Count(), workouts);
        QCOMPARE(f.weekly->Pages().Count(), pages);
        QCOMPARE(f.weekly->Description, QStringLiteral("Weekly Card"));
        QCOMPARE(f.tree.order, treeNodes);
        QCOMPARE(f.tree.text(f.weekly->Key), nodeText);
        // For a new template this pointer must still be null. The pending deletions must still be
        // listed, or a later Apply would no longer know of them.
        QCOMPARE(design.PassedWorkout, before.PassedWorkout);
        QCOMPARE(design.PendingDeletions, before.PendingDeletions);
        // A slot must not keep an ID from an insert that was rolled back, because that ID names no
        // stored row.
        for (int s = 1; s <= WorkoutDesign::Slots; ++s)
            QCOMPARE(design.slot(s).ID, before.slot(s).ID);
        QVERIFY(design.DataChanged);
        QVERIFY(!design.ApplySucceeded);
    }

    void sectionsAreReorderedAndDeleted_data()
    {
        QTest::addColumn<QString>("commands");
        QTest::addColumn<QStringList>("stored");
        // The fixture's sections load as slot 1 "Section 1" (grid), slot 2
        // "Section 2" (rich text), slot 3 "Section 3" (columnar).
        QTest::newRow("nothing") << ""
                                 << QStringList{"1:Section 1:1", "2:Section 2:0", "3:Section 3:2"};
        // Deleting doesn't renumber: the section in slot 3 keeps number 3 and leaves a gap.
        QTest::newRow("delete the middle one")
            << "d2" << QStringList{"1:Section 1:1", "3:Section 3:2"};
        // The new section fills the gap and takes its name from the slot number, with rich text as
        // its style.
        QTest::newRow("delete, then a new section takes the slot")
            << "d2 n" << QStringList{"1:Section 1:1", "2:New Section 2:0", "3:Section 3:2"};
        QTest::newRow("reorder") << "r3,1,2"
                                 << QStringList{"1:Section 3:2", "2:Section 1:1", "3:Section 2:0"};
        // After d1, slots 2 and 3 are in use. Place 1 takes slot 3 and place 2 takes slot 2, so
        // reordering closes the gap that the deletion left.
        QTest::newRow("reorder after a deletion")
            << "d1 r3,2" << QStringList{"1:Section 3:2", "2:Section 2:0"};
        // The reorder puts Section 2 first, Section 3 second and Section 1 third. d1 then means
        // the new slot 1, so it is Section 2 that goes, and the other two keep numbers 2 and 3.
        QTest::newRow("delete after a reorder")
            << "r2,3,1 d1" << QStringList{"2:Section 3:2", "3:Section 1:1"};
    }

    void sectionsAreReorderedAndDeleted()
    {
        QFETCH(QString, commands);
        QFETCH(QStringList, stored);
        ReportsFixture f;
        FakePrompter prompter;
        WorkoutDesign design;
        design.load(*f.weekly);
        run(design, prompter, commands);
        QCOMPARE(design.apply(), WorkoutDesign::ApplyOutcome::Done);
        QCOMPARE(storedSections(f.weekly->ID), stored);
        QCOMPARE(f.weekly->Pages().Count(), stored.size());
        // A second Apply writes the same again.
        QCOMPARE(design.apply(), WorkoutDesign::ApplyOutcome::Done);
        // Deletions or additions still pending after the first Apply would change the rows here.
        QCOMPARE(storedSections(f.weekly->ID), stored);
    }

    void storedSectionOutOfUseStaysInTheTemplate()
    {
        ReportsFixture f;
        FakePrompter prompter;
        const PageClass &second = *f.weekly->Pages().Item(2);
        // The flag is cleared directly in the database before the design loads. The section must
        // still count as in use, and Apply must not take its row for a deleted one.
        Global().CurrentDatabase->execute(
            QStringLiteral("UPDATE Pages SET PageInUse = 0 WHERE PageID = ?"), {second.ID});
        WorkoutDesign design;
        design.load(*f.weekly);
        QCOMPARE(design.sectionsInUse(), 3);
        design.apply();
        QCOMPARE(storedSections(f.weekly->ID).size(), 3);
    }

    void sectionLimitsAreKept()
    {
        ReportsFixture f;
        FakePrompter prompter;
        WorkoutDesign design;
        design.loadNew(*f.sport);
        // No answer is queued, because the last remaining section is refused with a message and
        // not with a question.
        QVERIFY(!design.deleteSection(1));
        QCOMPARE(prompter.shown().at(0).text,
                 QStringLiteral("Can't delete this section because there must be at least one "
                                "section in a report."));
        // Slot 1 is taken from the start, so the additions return 2 to 20 in turn. The next one
        // finds no room and returns 0.
        for (int s = 2; s <= WorkoutDesign::Slots; ++s)
            QCOMPARE(design.addSection(), s);
        QCOMPARE(design.addSection(), 0);
        QCOMPARE(prompter.shown().at(1).title, QStringLiteral("New Report Section"));
        QCOMPARE(prompter.shown().at(1).text,
                 QStringLiteral("The maximum number of sections per report is 20."));
        // Twenty sections, one deleted and one added in its place: Apply
        // removes the old row before it adds the new one.
        design.apply();
        prompter.scriptAnswer(Prompter::Yes);
        QVERIFY(design.deleteSection(5));
        QCOMPARE(design.addSection(), 5);
        design.apply();
        QCOMPARE(design.PassedWorkout->Pages().Count(), 20);
    }

    void newTemplateNeedsAFreeName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("stored");
        QTest::newRow("same name") << "Weekly Card" << false;
        // Names are compared with regard to case, so this one counts as free.
        QTest::newRow("other letter case") << "weekly card" << true;
        QTest::newRow("empty name") << "" << true;
    }

    void newTemplateNeedsAFreeName()
    {
        QFETCH(QString, name);
        QFETCH(bool, stored);
        ReportsFixture f;
        FakePrompter prompter;
        WorkoutDesign design;
        design.loadNew(*f.sport);
        design.WorkoutName = name;
        // Set by hand so that the check below can tell that a refused name leaves the flag alone.
        design.DataChanged = true;
        const auto outcome = design.apply();
        // A name in use is reported through the outcome and a message, not by an exception as a
        // database failure is.
        QCOMPARE(outcome == WorkoutDesign::ApplyOutcome::Done, stored);
        QCOMPARE(rows("Workouts"), stored ? 2 : 1);
        if (!stored) {
            QCOMPARE(prompter.shown().at(0).title, QStringLiteral("New Report"));
            QCOMPARE(
                prompter.shown().at(0).text,
                QStringLiteral("This report name is already in use.  Please use another name."));
            QVERIFY(design.DataChanged);
            QVERIFY(!design.PassedWorkout);
        }
    }
};

// No GUI application is needed, since the prompts end in the FakePrompter.
QTEST_GUILESS_MAIN(TestWorkoutDesign)
#include "tst_workoutdesign.moc"
