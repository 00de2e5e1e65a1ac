/*
 * Compares the columns a file holds for a table with the program's own definition, by name in one
 * check and by type in the other.
 */
#include "repair/DamagedDefinition.h"

#include "engine/FieldType.h"

#include <algorithm>

bool ColumnNameDamaged(const TableDef &read, const TableDef &own)
{
    const auto unknownTo = [](const TableDef &names, const TableDef &other) {
        return std::any_of(names.fields.cbegin(), names.fields.cend(),
                           [&other](const FieldDef &field) { return !other.hasField(field.name); });
    };
    // Asked both ways: a file that merely lacks column C passes, but C held as D leaves each side
    // a name the other lacks.
    return unknownTo(read, own) && unknownTo(own, read);
}

bool ColumnTypeDamaged(const TableDef &read, const TableDef &own)
{
    static constexpr int Written[] = {FieldType::Boolean, FieldType::Byte, FieldType::Integer,
                                      FieldType::Long,    FieldType::Single, FieldType::Date,
                                      FieldType::Text,    FieldType::Memo};
    for (const FieldDef &field : own.fields) {
        // A column the file lacks is no type damage and is passed over.
        const std::optional<FieldDef> held = read.field(field.name);
        if (held && std::find(std::begin(Written), std::end(Written), held->type) == std::end(Written))
            return true;
    }
    return false;
}
