#pragma once

#include "engine/Database.h"
#include "engine/FieldType.h"

#include <memory>

// A new database file of well over a thousand pages: a table "Notes" of 3000
// long texts, so that whole-file copies take several steps.
inline std::unique_ptr<Database> CreateFileOfManyPages(const QString &path)
{
    auto db = Database::create(path);
    TableDef notes;
    notes.name = QStringLiteral("Notes");
    notes.fields = {{QStringLiteral("NoteID"), FieldType::Long, 0,
                     FieldAttribute::FixedSize | FieldAttribute::AutoIncrement, 0, false, false},
                    {QStringLiteral("Note"), FieldType::Memo, 0, FieldAttribute::VariableSize, 0,
                     false, false}};
    db->createTable(notes);
    for (int i = 0; i < 3000; ++i)
        db->execute(QStringLiteral("INSERT INTO Notes (Note) VALUES (?)"),
                    {QString(1500, QLatin1Char('a' + i % 26))});
    return db;
}
