#include "engine/DamagedDefinition.h"

#include <algorithm>

bool ColumnNameDamaged(const TableDef &read, const TableDef &own)
{
    const qsizetype places = std::min(read.fields.size(), own.fields.size());
    for (qsizetype c = 0; c < places; ++c) {
        const QString &name = read.fields.at(c).name;
        const QString &expected = own.fields.at(c).name;
        if (name != expected && name.size() == expected.size() && !own.hasField(name) &&
            !read.hasField(expected))
            return true;
    }
    return false;
}
