/*
 * Searches a table's fields and indexes from the front and returns copies, so changing a result
 * leaves the table as it was.
 */
#include "engine/TableDef.h"

#include "engine/FieldType.h"

std::optional<FieldDef> TableDef::field(const QString &fieldName) const
{
    for (const FieldDef &f : fields)
        if (f.name == fieldName)
            return f;
    return std::nullopt;
}

std::optional<IndexDef> TableDef::index(const QString &indexName) const
{
    for (const IndexDef &i : indexes)
        if (i.name == indexName)
            return i;
    return std::nullopt;
}

qsizetype TableDef::autonumberColumn() const
{
    for (qsizetype c = 0; c < fields.size(); ++c) {
        // Other attribute bits may be set too; the result counts from 0, unlike ordinalPosition.
        if (fields.at(c).attributes & FieldAttribute::AutoIncrement)
            return c;
    }
    return -1;
}
