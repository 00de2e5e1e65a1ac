/*
 * One table of names and types serves all three functions, so a column entered there is listed,
 * added and looked for alike. columns() gives the names, addColumns() turns each entry into a
 * field of Workouts, and hasAnyColumn() compares the names with the table's definition.
 */
#include "support/OldReportLayout.h"

#include "engine/Database.h"
#include "engine/FieldType.h"

namespace {

struct OldColumn
{
    const char *name;
    int type;
};

// The order here is the order in which columns() lists them and addColumns() appends them.
constexpr OldColumn OldColumns[] = {
    {"WorkoutFormat_X", FieldType::Text},        {"WorkoutPrinterSelect", FieldType::Boolean},
    {"WorkoutPrinterName", FieldType::Text},     {"WorkoutSheetOrientation", FieldType::Byte},
    {"WorkoutSheetSize", FieldType::Integer},    {"WorkoutSheetWidth", FieldType::Single},
    {"WorkoutSheetHeight", FieldType::Single},   {"WorkoutPagesPerSheet", FieldType::Byte},
    {"WorkoutColumnsPerSheet", FieldType::Byte}, {"WorkoutRowsPerSheet", FieldType::Byte},
    {"WorkoutDrawBorders", FieldType::Boolean},  {"WorkoutMarginTop", FieldType::Single},
    {"WorkoutMarginBottom", FieldType::Single},  {"WorkoutMarginLeft", FieldType::Single},
    {"WorkoutMarginRight", FieldType::Single},   {"WorkoutSheetContents", FieldType::Memo},
    {"WorkoutPageWidth", FieldType::Single},     {"WorkoutPageHeight", FieldType::Single},
};

} // namespace

QStringList OldReportLayout::columns()
{
    QStringList names;
    for (const OldColumn &column : OldColumns)
        names << QLatin1String(column.name);
    return names;
}

// Appends one field at a time, without asking first whether the table has it.
void OldReportLayout::addColumns(Database &db)
{
    for (const OldColumn &column : OldColumns) {
        FieldDef field;
        field.name = QLatin1String(column.name);
        field.type = column.type;
        // Only text columns are given a size; the memo column passes 0 like the numbers.
        field.size = column.type == FieldType::Text ? 50 : 0;
        field.allowZeroLength = true;
        db.appendField(QStringLiteral("Workouts"), field);
    }
}

// One column is enough, so a file that has only some of them counts too.
bool OldReportLayout::hasAnyColumn(Database &db)
{
    const TableDef workouts = db.tableDef(QStringLiteral("Workouts"));
    for (const QString &name : columns()) {
        if (workouts.hasField(name))
            return true;
    }
    return false;
}
