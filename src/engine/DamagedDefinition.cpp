/*
 * Compares a table definition read from a file with the program's own, by names and by types.
 */
#include "engine/DamagedDefinition.h"

#include "engine/FieldType.h"

#include <algorithm>

bool ColumnNameDamaged(const TableDef &read, const TableDef &own)
{
    const qsizetype places = std::min(read.fields.size(), own.fields.size());
    for (qsizetype c = 0; c < places; ++c) {
        const QString &name = read.fields.at(c).name;
        const QString &expected = own.fields.at(c).name;
        // Nbme in the place of Name counts when neither side knows the other's name; two known
        // columns that changed places do not.
        if (name != expected && name.size() == expected.size() && !own.hasField(name) &&
            !read.hasField(expected))
            return true;
    }
    return false;
}

bool ColumnTypeDamaged(const TableDef &read, const TableDef &own)
{
    // ColumnType::fieldFromCatalogue gives types outside this list, 7 and 11, to declarations it
    // does not know. Columns the file lacks are passed over.
    static constexpr int Written[] = {FieldType::Boolean, FieldType::Byte, FieldType::Integer,
                                      FieldType::Long,    FieldType::Single, FieldType::Date,
                                      FieldType::Text,    FieldType::Memo};
    for (const FieldDef &field : own.fields) {
        const std::optional<FieldDef> held = read.field(field.name);
        if (held && std::find(std::begin(Written), std::end(Written), held->type) == std::end(Written))
            return true;
    }
    return false;
}
