/*
 * Turns the page layout kept in each Workouts row into a row of Pages, then drops the old columns.
 * One field table drives both the column list of the insert and the values read from each
 * template, so the two stay in step. Two checks come first: without old columns there is nothing
 * to move, and with any section present nothing is touched. Copying and dropping share one
 * transaction.
 */
#include "schema/ConversionReportSections.h"

#include "common/NullReaders.h"
#include "common/NumberedError.h"
#include "common/Variant.h"
#include "engine/Database.h"
#include "schema/InsertStatement.h"

namespace {

// The old layout columns of Workouts, in the order they are removed.
const QStringList OldLayoutFields = {
    QStringLiteral("WorkoutFormat_X"),        QStringLiteral("WorkoutPrinterSelect"),
    QStringLiteral("WorkoutPrinterName"),     QStringLiteral("WorkoutSheetOrientation"),
    QStringLiteral("WorkoutSheetSize"),       QStringLiteral("WorkoutSheetWidth"),
    QStringLiteral("WorkoutSheetHeight"),     QStringLiteral("WorkoutPagesPerSheet"),
    QStringLiteral("WorkoutColumnsPerSheet"), QStringLiteral("WorkoutRowsPerSheet"),
    QStringLiteral("WorkoutDrawBorders"),     QStringLiteral("WorkoutMarginTop"),
    QStringLiteral("WorkoutMarginBottom"),    QStringLiteral("WorkoutMarginLeft"),
    QStringLiteral("WorkoutMarginRight"),     QStringLiteral("WorkoutSheetContents"),
    QStringLiteral("WorkoutPageWidth"),       QStringLiteral("WorkoutPageHeight"),
};

// A column of the new section: its name and either the old column it takes
// (with the value that replaces a Null there) or a fixed value.
struct SectionField
{
    QString name;
    QString oldField; // empty: the value is fixed
    QVariant value;   // the fixed value, or the old column's default
};

// The order here sets the order of both columns and values, so a new section column takes a single
// new entry. Of the 18 old columns 15 are carried over; WorkoutFormat_X, WorkoutPrinterSelect and
// WorkoutPrinterName have no entry, and their contents go with the columns.
const QList<SectionField> &sectionFields()
{
    static const QList<SectionField> fields = {
        {QStringLiteral("PageDescription"), {}, QStringLiteral("Section 1")},
        {QStringLiteral("PageNumber"), {}, 1},
        {QStringLiteral("PageInUse"), {}, true},
        {QStringLiteral("PageVisible"), {}, true},
        {QStringLiteral("PageSheetOrientation"), QStringLiteral("WorkoutSheetOrientation"), 0},
        {QStringLiteral("PageSheetSize"), QStringLiteral("WorkoutSheetSize"), 1},
        {QStringLiteral("PageSheetWidth"), QStringLiteral("WorkoutSheetWidth"), 8.5f},
        {QStringLiteral("PageSheetHeight"), QStringLiteral("WorkoutSheetHeight"), 11.0f},
        {QStringLiteral("PagePagesPerSheet"), QStringLiteral("WorkoutPagesPerSheet"), 1},
        {QStringLiteral("PageColumnsPerSheet"), QStringLiteral("WorkoutColumnsPerSheet"), 1},
        {QStringLiteral("PageRowsPerSheet"), QStringLiteral("WorkoutRowsPerSheet"), 1},
        {QStringLiteral("PageDrawBorders"), QStringLiteral("WorkoutDrawBorders"), false},
        {QStringLiteral("PageCardStyle"), {}, 0},
        {QStringLiteral("PageMarginTop"), QStringLiteral("WorkoutMarginTop"), 0.25f},
        {QStringLiteral("PageMarginBottom"), QStringLiteral("WorkoutMarginBottom"), 0.25f},
        {QStringLiteral("PageMarginLeft"), QStringLiteral("WorkoutMarginLeft"), 0.25f},
        {QStringLiteral("PageMarginRight"), QStringLiteral("WorkoutMarginRight"), 0.25f},
        {QStringLiteral("PageWidth"), QStringLiteral("WorkoutPageWidth"), 8.5f},
        {QStringLiteral("PageHeight"), QStringLiteral("WorkoutPageHeight"), 11.0f},
        {QStringLiteral("PageHorizontalSpace"), {}, 0},
        {QStringLiteral("PageVerticalSpace"), {}, 0},
        {QStringLiteral("PageSheetContents"), QStringLiteral("WorkoutSheetContents"),
         QStringLiteral("")},
        {QStringLiteral("PageGridContents"), {}, QStringLiteral("")},
        {QStringLiteral("PageQuickReportContents"), {}, QStringLiteral("")},
    };
    return fields;
}

// The section of one old report template. An old column the file lacks reads
// as Null, so its default applies.
QVariantList sectionValues(const Recordset &workout)
{
    // The template's ID comes first because PageWorkoutID heads the column list in
    // ConvertReportSections. With the 24 fields that follow, a section has 25 values.
    QVariantList values = {workout.value(QStringLiteral("WorkoutID"))};
    for (const SectionField &field : sectionFields()) {
        if (field.oldField.isEmpty()) {
            values.append(field.value);
            continue;
        }
        // The column is looked for before it is read, since a file may have only some of the old
        // ones. A missing or Null WorkoutSheetWidth gives 8.5, while a stored 14 stays 14.
        const QVariant old =
            workout.hasColumn(field.oldField) ? workout.value(field.oldField) : Variant::null();
        values.append(NullToDefault(old, field.value));
    }
    return values;
}

} // namespace

void ConvertReportSections(ConversionState &state)
{
    Database &db = state.db;
    const TableDef workouts = db.tableDef(QStringLiteral("Workouts"));
    QStringList present;
    // Only columns found here are dropped later, so the engine is not asked to remove one the file
    // lacks.
    for (const QString &field : OldLayoutFields) {
        if (workouts.hasField(field))
            present.append(field);
    }
    if (present.isEmpty())
        return;
    // A single existing section is enough to stop, which keeps a second run from adding another
    // "Section 1" to each template. The old columns then stay in place.
    if (db.openRecordset(QStringLiteral("select PageID from Pages")).recordCount() > 0)
        return;

    Transaction transaction(db);
    QStringList columns = {QStringLiteral("PageWorkoutID")};
    for (const SectionField &field : sectionFields())
        columns.append(field.name);
    const QString insert = InsertStatement(QStringLiteral("Pages"), columns);
    // The rows must be read before the loop below removes the columns they are read from.
    for (Recordset rs =
             db.openRecordset(QStringLiteral("select * from Workouts order by WorkoutID"));
         !rs.eof(); rs.moveNext())
        db.execute(insert, sectionValues(rs));

    // A column the engine refuses to remove stays; it does no harm to the
    // current layout.
    for (const QString &field : present) {
        // Each removal has its own try, so one refused column does not keep the others from going.
        // If WorkoutSheetSize stays, for instance, the remaining columns are still tried and the
        // new sections are still committed.
        try {
            db.deleteField(QStringLiteral("Workouts"), field);
        } catch (const NumberedError &) {
        }
    }
    // An error while the sections are inserted skips this commit, and with it the column removal,
    // which has not begun by then.
    transaction.commit();
}
