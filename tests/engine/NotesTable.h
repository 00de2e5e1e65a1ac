#pragma once

#include "engine/Database.h"
#include "engine/FieldType.h"

#include <memory>

// A new file at `path` holding the table Notes (NoteID, an autonumber key, and
// NoteText), for the engine's tests of reading and writing.
inline std::unique_ptr<Database> makeNotesTable(const QString &path)
{
    auto db = Database::create(path);
    db->createTable({QStringLiteral("Notes"),
                     {{QStringLiteral("NoteID"), FieldType::Long, 0,
                       FieldAttribute::FixedSize | FieldAttribute::AutoIncrement, 0, false, false},
                      {QStringLiteral("NoteText"), FieldType::Text, 50,
                       FieldAttribute::VariableSize, 0, true, false}},
                     {}});
    return db;
}
