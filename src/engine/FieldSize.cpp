/*
 * Builds the CHECK clause that limits a Text column and later knows its failure by the same name
 * prefix, which SQLite repeats in the error message. Files keep the prefix in their table
 * definitions, so a changed one would no longer match theirs.
 */
#include "engine/FieldSize.h"

#include "engine/ColumnType.h"
#include "engine/FieldType.h"
#include "engine/TableDef.h"

#include <sqlite3.h>

namespace {

// Names the constraint, so that its failure can be told from the others'.
const QString NamePrefix = QStringLiteral("FieldSize:");

} // namespace

int FieldSize::characters(const FieldDef &field)
{
    return field.size > 0 ? field.size : 255;
}

QString FieldSize::constraint(const FieldDef &field)
{
    if (field.type != FieldType::Text)
        return {};
    // The number is filled into the last piece only, so a "%1" in a field name stays as it is. A
    // null value passes, since its length is null and a CHECK fails only on false.
    return QStringLiteral(" CONSTRAINT ") + ColumnType::quoted(NamePrefix + field.name) +
           QStringLiteral(" CHECK(length(") + ColumnType::quoted(field.name) +
           QStringLiteral(") <= %1)").arg(characters(field));
}

bool FieldSize::refused(int resultCode, const QString &message)
{
    // This is an extended result code: a connection without extended codes reports plain
    // SQLITE_CONSTRAINT, which never matches.
    return resultCode == SQLITE_CONSTRAINT_CHECK && message.contains(NamePrefix);
}

QString FieldSize::refusalText()
{
    return QStringLiteral("The field is too small to accept the amount of data you attempted to "
                          "add. Try inserting or pasting less data.");
}
