/*
 * Files the sheets that tie one book to its log templates. Add makes sure a row exists before it
 * builds the object, because the key is made from the row's ID.
 */
#include "model/logs/Sheets.h"
#include "common/NodeKey.h"

#include "model/logs/BookClass.h"
#include "model/logs/LogClass.h"
#include "model/logs/SkillClass.h"

Sheets::Sheets(BookClass &book)
    : KeyedCollection<SheetClass>(QStringLiteral("Sheets")), m_book(book)
{}

SheetClass &Sheets::Add(SkillClass &skill, int id)
{
    if (id == 0) {
        // The ID of the new row replaces the 0, so the steps below are the same for new and stored
        // sheets.
        id = EntityRow::insert(QStringLiteral("Sheets"),
                               {{QStringLiteral("SheetBookID"), m_book.ID},
                                {QStringLiteral("SheetSkillID"), skill.ID}},
                               name(), skill.Description,
                               EntityRow::Parent{QStringLiteral("Books"), QStringLiteral("BookID"),
                                                 m_book.ID,
                                                 m_book.Log ? m_book.Log->Description : QString()});
    }
    auto sheet = std::make_unique<SheetClass>();
    sheet->ID = id;
    sheet->Key = MakeNodeKey(SheetClass::Prefix, id);
    sheet->Book = &m_book;
    sheet->Skill = &skill;
    return AddToCollection(std::move(sheet));
}

SheetClass *Sheets::Find(const SheetClass &target) const
{
    if (!target.Skill)
        return nullptr;
    // Names are compared, not template objects, so a sheet of another template with the same name
    // matches too.
    for (SheetClass &sheet : *this)
        if (sheet.Skill && sheet.Skill->Description == target.Skill->Description)
            return &sheet;
    return nullptr;
}
