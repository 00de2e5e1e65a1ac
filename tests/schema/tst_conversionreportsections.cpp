/*
 * Checks how ConvertReportSections moves the page layout of report templates from old columns in
 * Workouts to rows in Pages. The tests build a file with or without the old columns, add workouts,
 * run the step and compare the resulting sections as text. Migration is expected only when the old
 * columns exist and Pages has no rows yet; afterwards the old columns are gone. A file that
 * already has sections, or never had the old columns, must stay as it is.
 */
#include "schema/ConversionReportSections.h"

#include "engine/Database.h"
#include "support/OldReportLayout.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QTest>

namespace {

// A file whose Workouts table still has the old layout columns.
TestDatabase makeOldLayoutFile(const TestHome &home)
{
    // The current schema already includes Pages, so the old columns are added on top and the file
    // has both layouts side by side.
    TestDatabase file = TestDatabase::createSchemaOnly(home.file(QStringLiteral("old.mdb")));
    OldReportLayout::addColumns(file.db());
    return file;
}

qint64 addWorkout(TestDatabase &file, const QString &description, const QVariantMap &old = {})
{
    // The fixed columns are inserted last and replace entries of the same name in the map. Without
    // a map the old layout columns are simply not set.
    QVariantMap values = old;
    values.insert(QStringLiteral("WorkoutDescription"), description);
    values.insert(QStringLiteral("WorkoutSportID"), 3);
    return file.insert(QStringLiteral("Workouts"), values);
}

// The section columns of a Pages row as "column=value", in table order.
QStringList sectionOf(Database &db, qint64 workoutID)
{
    Recordset rs =
        db.openRecordset(QStringLiteral("select * from Pages where PageWorkoutID=?"), {workoutID});
    // Any count but one gives a single entry such as "sections: 0", which can never equal an
    // expected section and puts the count into the failure message.
    if (rs.recordCount() != 1)
        return {QStringLiteral("sections: %1").arg(rs.recordCount())};
    QStringList out;
    // The row's own key and its workout's key differ from row to row, so they are left out and the
    // rest can be compared with fixed text.
    for (const QString &column : rs.columns()) {
        if (column != QLatin1String("PageID") && column != QLatin1String("PageWorkoutID"))
            out << column + QLatin1Char('=') + rs.value(column).toString();
    }
    return out;
}

// Builds the expected text for sectionOf in the column order of Pages, so a new or moved column
// has to be followed here. The layout needs 14 entries: the first eight, up to PageDrawBorders, go
// before PageCardStyle and the other six, from PageMarginTop on, after it. The remaining columns
// have the same value in every migrated section.
QStringList section(const QStringList &layout, const QString &contents)
{
    return QStringList{QStringLiteral("PageDescription=Section 1"), QStringLiteral("PageNumber=1"),
                       QStringLiteral("PageInUse=true"), QStringLiteral("PageVisible=true")} +
           layout.mid(0, 8) + QStringList{QStringLiteral("PageCardStyle=0")} + layout.mid(8) +
           QStringList{
               QStringLiteral("PageHorizontalSpace=0"), QStringLiteral("PageVerticalSpace=0"),
               QStringLiteral("PageSheetContents=") + contents, QStringLiteral("PageGridContents="),
               QStringLiteral("PageQuickReportContents=")};
}

} // namespace

// Each test works on a new file in its own TestHome, so the order of the tests does not matter.
class TestConversionReportSections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oldLayoutBecomesTheFirstSection()
    {
        TestHome home;
        TestDatabase file = makeOldLayoutFile(home);
        // Backslashes, braces, an apostrophe and angle brackets have to arrive unchanged. The
        // apostrophe would also end a quoted SQL text early.
        const QString rtf = QStringLiteral("{\\rtf1 Coach's card <<FirstName>>}");
        // The four margins all differ, as do the sheet and page sizes, so a value copied to the
        // wrong column shows up. WorkoutFormat_X and WorkoutPrinterName are filled too, although
        // no column of the expected section takes their values.
        const qint64 full = addWorkout(file, QStringLiteral("Card"),
                                       {{QStringLiteral("WorkoutFormat_X"), "x"},
                                        {QStringLiteral("WorkoutPrinterName"), "Office"},
                                        {QStringLiteral("WorkoutSheetOrientation"), 2},
                                        {QStringLiteral("WorkoutSheetSize"), 5},
                                        {QStringLiteral("WorkoutSheetWidth"), 8.5f},
                                        {QStringLiteral("WorkoutSheetHeight"), 14.0f},
                                        {QStringLiteral("WorkoutPagesPerSheet"), 4},
                                        {QStringLiteral("WorkoutColumnsPerSheet"), 2},
                                        {QStringLiteral("WorkoutRowsPerSheet"), 2},
                                        {QStringLiteral("WorkoutDrawBorders"), true},
                                        {QStringLiteral("WorkoutMarginTop"), 0.5f},
                                        {QStringLiteral("WorkoutMarginBottom"), 0.75f},
                                        {QStringLiteral("WorkoutMarginLeft"), 1.0f},
                                        {QStringLiteral("WorkoutMarginRight"), 1.25f},
                                        {QStringLiteral("WorkoutSheetContents"), rtf},
                                        {QStringLiteral("WorkoutPageWidth"), 4.25f},
                                        {QStringLiteral("WorkoutPageHeight"), 7.0f}});
        // This workout leaves all layout columns unset, to show which defaults the step fills in.
        const qint64 blank = addWorkout(file, QStringLiteral("Blank"));

        ConversionState state{file.db(), {}, false, false};
        ConvertReportSections(state);
        QVERIFY(!state.ConversionFailed);

        // Whole numbers print without decimals, so a height of 14.0f is expected as "14" and a
        // left margin of 1.0f as "1".
        QCOMPARE(sectionOf(file.db(), full),
                 section({"PageSheetOrientation=2", "PageSheetSize=5", "PageSheetWidth=8.5",
                          "PageSheetHeight=14", "PagePagesPerSheet=4", "PageColumnsPerSheet=2",
                          "PageRowsPerSheet=2", "PageDrawBorders=true", "PageMarginTop=0.5",
                          "PageMarginBottom=0.75", "PageMarginLeft=1", "PageMarginRight=1.25",
                          "PageWidth=4.25", "PageHeight=7"},
                         rtf));
        // Unset columns become a full letter-size page of 8.5 by 11 with margins of 0.25 and a
        // single page per sheet.
        QCOMPARE(sectionOf(file.db(), blank),
                 section({"PageSheetOrientation=0", "PageSheetSize=1", "PageSheetWidth=8.5",
                          "PageSheetHeight=11", "PagePagesPerSheet=1", "PageColumnsPerSheet=1",
                          "PageRowsPerSheet=1", "PageDrawBorders=false", "PageMarginTop=0.25",
                          "PageMarginBottom=0.25", "PageMarginLeft=0.25", "PageMarginRight=0.25",
                          "PageWidth=8.5", "PageHeight=11"},
                         QString()));
        // As text, null and empty contents look the same in the comparison above, so the raw value
        // is read to show that it is not null.
        const Recordset contents = file.db().openRecordset(
            QStringLiteral("select PageSheetContents from Pages where PageWorkoutID=?"), {blank});
        QVERIFY(!contents.value(0).isNull());
        QVERIFY(!OldReportLayout::hasAnyColumn(file.db()));
        // The count guards the other side of the removal: the columns that are not part of the old
        // layout must still be there.
        QCOMPARE(file.db().tableDef(QStringLiteral("Workouts")).fields.size(), 13);

        // Once migrated, a second run finds nothing to do.
        ConvertReportSections(state);
        // Still one section for each of the two workouts; a repeated migration would add more.
        QCOMPARE(file.db().openRecordset(QStringLiteral("select * from Pages")).recordCount(), 2);
    }

    void oldColumnsWithoutReportTemplatesAreRemoved()
    {
        TestHome home;
        TestDatabase file = makeOldLayoutFile(home);
        // One old column is already missing, so the step must not rely on finding the complete set
        // when it removes the rest.
        file.dropColumn(QStringLiteral("Workouts"), QStringLiteral("WorkoutPrinterName"));
        ConversionState state{file.db(), {}, false, false};
        ConvertReportSections(state);
        QVERIFY(!OldReportLayout::hasAnyColumn(file.db()));
        // Sections are made per workout, so a file without workouts gets none even though its old
        // columns are removed.
        QCOMPARE(file.db().openRecordset(QStringLiteral("select * from Pages")).recordCount(), 0);
    }

    void fileWithSectionsIsLeftAlone()
    {
        TestHome home;
        TestDatabase file = makeOldLayoutFile(home);
        const qint64 workout = addWorkout(file, QStringLiteral("Card"));
        // A single existing section is enough to mark the file as one that already uses Pages.
        file.insert(QStringLiteral("Pages"), {{QStringLiteral("PageWorkoutID"), workout},
                                              {QStringLiteral("PageDescription"), "Front"}});
        ConversionState state{file.db(), {}, false, false};
        ConvertReportSections(state);
        // The old columns stay, which shows that the step stopped before the removal and did not
        // just skip the copying.
        QVERIFY(OldReportLayout::hasAnyColumn(file.db()));
        QCOMPARE(file.db().openRecordset(QStringLiteral("select * from Pages")).recordCount(), 1);
    }

    // A current file whose report templates have no sections has nothing to
    // migrate: the step neither fails nor makes sections.
    void currentLayoutWithoutSectionsIsLeftAlone()
    {
        TestHome home;
        TestDatabase file = TestDatabase::createSchemaOnly(home.file(QStringLiteral("a.mdb")));
        // The workout has no section, as in a file before migration, but here there are no old
        // columns to take a layout from.
        addWorkout(file, QStringLiteral("Card"));
        ConversionState state{file.db(), {}, false, false};
        ConvertReportSections(state);
        QVERIFY(!state.ConversionFailed);
        QCOMPARE(file.db().openRecordset(QStringLiteral("select * from Pages")).recordCount(), 0);
    }
};

// The step works on the database alone, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestConversionReportSections)
#include "tst_conversionreportsections.moc"
