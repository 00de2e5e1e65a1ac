#include "schema/ConversionPreconfiguredRefresh.h"

#include "common/NumberedError.h"
#include "engine/Database.h"
#include "schema/InsertStatement.h"
#include "schema/PreconfiguredTemplates.h"

namespace {

using Finder = void (*)(Database &, const QStringList &, const QVariantList &, bool &, qint64 &);

// Adds each template of the list that the file lacks, and replaces each one the
// file holds in a form that is not current; how many it wrote.
int refresh(Database &db, const QString &table, const QString &keyField,
             const PreconfiguredList &list, Finder find)
{
    const QString insert = InsertStatement(table, list.fields);
    const QString remove =
        QStringLiteral("delete from ") + table + QStringLiteral(" where ") + keyField + "=?";
    int written = 0;
    for (const QVariantList &values : list.rows) {
        bool found = false;
        qint64 id = 0;
        find(db, list.fields, values, found, id);
        if (found)
            continue;
        if (id > 0)
            db.execute(remove, {id});
        db.execute(insert, values);
        ++written;
    }
    return written;
}

// Removes the column ComponentGroup, which current files no longer have, and
// the preconfigured ranking templates of the list's descriptions, so that the
// list writes them afresh. Either may fail without harm: the refresh still
// brings every listed template in line.
void clearListedComponents(Database &db, const PreconfiguredList &list)
{
    try {
        if (db.tableDef(QStringLiteral("Components")).hasField(QStringLiteral("ComponentGroup")))
            db.deleteField(QStringLiteral("Components"), QStringLiteral("ComponentGroup"));
    } catch (const NumberedError &) {
    }
    try {
        for (const QVariantList &values : list.rows) {
            db.execute(QStringLiteral("delete from Components where ComponentRankingID=? and "
                                      "ComponentDescription=?"),
                       {0, values.value(0)});
        }
    } catch (const NumberedError &) {
    }
}

} // namespace

PreconfiguredWritten WritePreconfiguredTemplates(Database &db)
{
    PreconfiguredWritten written;
    written.logTemplates = refresh(db, QStringLiteral("Skills"), QStringLiteral("SkillID"),
                                   InitPreconfiguredSkills(), FindPreconfiguredSkill);
    written.rankingTemplates =
        refresh(db, QStringLiteral("Components"), QStringLiteral("ComponentID"),
                InitPreconfiguredComponents(), FindPreconfiguredComponent);
    return written;
}

void RefreshPreconfiguredTemplates(ConversionState &state)
{
    Transaction transaction(state.db);
    clearListedComponents(state.db, InitPreconfiguredComponents());
    WritePreconfiguredTemplates(state.db);
    transaction.commit();
}
