/*
 * Compares one column with its expected definition, lists the differences as text and, in fix
 * mode, repairs them. VerifyField takes one of four routes: create the column, delete it, rebuild
 * it, or adjust it in place. The engine changes run as steps of a Repair, which notes a
 * NumberedError instead of passing it on and then reads the definition back into the caller's
 * table. Later steps therefore have to start from that table and not from copies taken earlier.
 * Indexes on a column are dropped before it is rebuilt or deleted.
 */
#include "schema/VerifyField.h"

#include "common/NumberedError.h"
#include "common/Variant.h"
#include "engine/ColumnType.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/FieldType.h"
#include "schema/DatabaseSchema.h"
#include "schema/SchemaLookups.h"

#include <QDate>

namespace {

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString changeItem(const QString &what, const QString &from, const QString &to)
{
    // The trailing ", " lets the items be joined by plain appending; VerifyField chops the last
    // one. Passing all three values to one arg() call keeps a "%1" inside a value from being
    // replaced in turn.
    return QStringLiteral("change %1 from %2 to %3, ").arg(what, from, to);
}

QString changeItem(const QString &what, int from, int to)
{
    return changeItem(what, QString::number(from), QString::number(to));
}

// Without this overload a bool would promote to int, and the text would read 1 and 0 instead of
// True and False.
QString changeItem(const QString &what, bool from, bool to)
{
    return changeItem(what, boolText(from), boolText(to));
}

// The value that stands for "nothing" in a column that may not hold Null.
QVariant zeroValue(int type)
{
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
        return QString();
    case FieldType::Date:
        // An invalid variant, which tells makeRequired that there is no zero to write, so Nulls in
        // a date column are left as they are.
        return {};
    default:
        return 0;
    }
}

// The repairs of one call in fix mode. Each step is attempted; an engine error
// is noted, not raised, and the table's definition is read afresh afterwards.
class Repair
{
public:
    // In check mode nothing is repaired and the catalogue is not asked.
    Repair(Database &db, TableDef &table, bool fix = true)
        : m_db(db), m_table(table), m_pending(fix && !TableExists(db, table.name))
    {}

    // Settled once in the constructor: true when the table exists only as a definition in memory,
    // so that steps edit m_table instead of calling the engine.
    bool pending() const { return m_pending; }
    bool failed() const { return m_failed; }

    // Tells whether all steps so far have succeeded, not just this one: m_failed is never cleared,
    // so after one failure a later step still runs but the result stays false.
    template <typename Step> bool attempt(Step step)
    {
        try {
            step();
        } catch (const NumberedError &) {
            m_failed = true;
        }
        // Done after a failed step too, so that m_table shows what the database now holds. It
        // stands outside the try block, so an error while reading reaches the caller. A pending
        // table has no stored definition to read.
        if (!m_pending)
            m_table = m_db.tableDef(m_table.name);
        return !m_failed;
    }

    void deleteIndex(const QString &name)
    {
        attempt([&] {
            // For a pending table the index exists only in the definition, so taking it off the
            // list is the whole deletion.
            if (m_pending)
                m_table.indexes.removeIf([&](const IndexDef &i) { return i.name == name; });
            else
                m_db.deleteIndex(m_table.name, name);
        });
    }

    void createIndex(const IndexDef &index)
    {
        attempt([&] {
            if (m_pending)
                m_table.indexes << index;
            else
                m_db.createIndex(m_table.name, index);
        });
    }

    // Makes a column Required: Nulls already there take the type's zero value,
    // so the rule can hold.
    void makeRequired(const QString &field, int type)
    {
        attempt([&] {
            // A table that is not in the database has no rows and so no Nulls to replace; the flag
            // is enough.
            if (m_pending) {
                fieldRef(field).required = true;
                return;
            }
            // The update has to come before the column becomes Required, while rows with Null are
            // still allowed.
            const QVariant zero = zeroValue(type);
            if (zero.isValid()) {
                m_db.execute(QStringLiteral("update ") + ColumnType::quoted(m_table.name) +
                                 QStringLiteral(" set ") + ColumnType::quoted(field) +
                                 QStringLiteral("=? where ") + ColumnType::quoted(field) +
                                 QStringLiteral(" is null"),
                             {zero});
            }
            // Starts from the column as it is now, so that only the Required rule changes. The
            // column must be present in m_table, as the result of field() is dereferenced
            // unchecked.
            FieldDef def = *m_table.field(field);
            def.required = true;
            m_db.alterField(m_table.name, field, def);
        });
    }

    void alterField(const QString &field, const FieldDef &def)
    {
        attempt([&] { m_db.alterField(m_table.name, field, def); });
    }

    // The indexes of the table that use the column.
    QList<IndexDef> indexesOn(const QString &field) const
    {
        // The list holds copies, because each attempt() can replace m_table while a caller is
        // still looping over the result.
        QList<IndexDef> found;
        for (const IndexDef &i : m_table.indexes) {
            // An index over several columns counts as soon as this column is one of them.
            if (i.fields.contains(field))
                found << i;
        }
        return found;
    }

private:
    // The reference points into m_table and holds only until the definition is next replaced. A
    // missing column raises a NumberedError, which attempt() turns into a failed step.
    FieldDef &fieldRef(const QString &name)
    {
        for (FieldDef &f : m_table.fields) {
            if (f.name == name)
                return f;
        }
        throw NumberedError(DbErrors::NoSuchObject, QStringLiteral("VerifyField"), name);
    }

    Database &m_db;
    // The caller's own object, so each reread is visible outside the Repair as well.
    TableDef &m_table;
    bool m_pending;
    bool m_failed = false;
};

// The column's own index, and the "PrimaryKey" index for a key column, made afresh.
void makeIndexes(Repair &repair, const TableDef &table, const SchemaField &e)
{
    // The column's own index is recognised by bearing the column's name. The table passed in is
    // the one the repair refreshes, so the second check below sees the effect of the steps before
    // it.
    if (IndexExists(table, e.FieldName))
        repair.deleteIndex(e.FieldName);
    repair.createIndex(ExpectedFieldIndex(e));
    if (e.Primary) {
        // The existing key is replaced whichever column it is on, since the new one takes the same
        // name.
        if (IndexExists(table, QLatin1String(PrimaryKeyIndexName)))
            repair.deleteIndex(QLatin1String(PrimaryKeyIndexName));
        repair.createIndex(ExpectedPrimaryKeyIndex(e.FieldName));
    }
}

bool createField(Database &db, TableDef &table, const SchemaField &e)
{
    Repair repair(db, table);
    FieldDef def = ExpectedFieldDef(e);
    // Rows already present have no value for a new column, so it is added as optional and becomes
    // Required only after they have been filled.
    def.required = false;
    if (repair.pending()) {
        table.fields << def;
    } else {
        if (!repair.attempt([&] { db.appendField(table.name, def); }))
            return false;
        // The update has no where clause: the column is new, so no row holds a value that could be
        // lost.
        if (!Variant::isEmpty(e.InitialValue) && !e.InitialValue.isNull()) {
            const bool ok = repair.attempt([&] {
                db.execute(QStringLiteral("update ") + ColumnType::quoted(table.name) +
                               QStringLiteral(" set ") + ColumnType::quoted(e.FieldName) +
                               QStringLiteral("=?"),
                           {e.InitialValue});
            });
            if (!ok)
                return false;
        }
    }
    // Without an initial value the rows still hold Null here, and makeRequired fills them: a
    // numeric column gets 0 and then becomes Required.
    if (e.Required) {
        repair.makeRequired(e.FieldName, e.Type);
        if (repair.failed())
            return false;
    }
    if (e.Indexed)
        makeIndexes(repair, table, e);
    return !repair.failed();
}

bool rebuildField(Database &db, TableDef &table, const SchemaField &e, const FieldDef &current)
{
    Repair repair(db, table);
    // A column cannot change under an index: its indexes go first and come back after.
    const QList<IndexDef> indexes = repair.indexesOn(e.FieldName);
    for (const IndexDef &i : indexes)
        repair.deleteIndex(i.name);
    if (repair.failed())
        return false;
    FieldDef def = ExpectedFieldDef(e);
    // Takes Required from the present column and not from the expectation, because Nulls in the
    // rows have not been replaced on this route.
    def.required = current.required;
    repair.alterField(e.FieldName, def);
    if (repair.failed())
        return false;
    for (const IndexDef &i : indexes)
        repair.createIndex(i);
    // The loop above may have restored the column's own index in its old form; this replaces it
    // with the expected one.
    if (e.Indexed)
        makeIndexes(repair, table, e);
    return !repair.failed();
}

bool deleteField(Database &db, TableDef &table, const QString &field)
{
    Repair repair(db, table);
    for (const IndexDef &i : repair.indexesOn(field))
        repair.deleteIndex(i.name);
    repair.attempt([&] { db.deleteField(table.name, field); });
    return !repair.failed();
}

} // namespace

bool VerifyField(Database &db, TableDef &table, const SchemaField &e, bool fix, QString &text)
{
    bool result = true;
    text.clear();

    if (!FieldExists(table, e.FieldName)) {
        // An obsolete column that is already gone counts as a match: the text stays empty and the
        // result true.
        if (!e.DeleteField) {
            text = QStringLiteral("field does not exist, ");
            result = fix ? createField(db, table, e) : false;
        }
    } else if (e.DeleteField) {
        text = QStringLiteral("delete field, ");
        result = fix ? deleteField(db, table, e.FieldName) : false;
    } else {
        // A copy, since repairs replace the contents of table; it keeps the state found at the
        // start for the comparisons below.
        const FieldDef current = *table.field(e.FieldName);
        const bool typeDiffers = current.type != e.Type;
        // An expected size of 0 switches the comparison off: 0 against 50 is no difference, 30
        // against 50 is one.
        const bool sizeDiffers = e.Size != 0 && current.size != e.Size;
        const bool attributesDiffer = current.attributes != e.Attributes;
        if (typeDiffers || sizeDiffers || attributesDiffer) {
            if (typeDiffers)
                text += changeItem(QStringLiteral("FieldType"), current.type, e.Type);
            if (sizeDiffers)
                text += changeItem(QStringLiteral("FieldType"), current.size, e.Size);
            if (attributesDiffer)
                text += changeItem(QStringLiteral("Attributes"), current.attributes, e.Attributes);
            result = fix ? rebuildField(db, table, e, current) : false;
        } else {
            Repair repair(db, table, fix);
            if (current.ordinalPosition != e.OrdinalPosition) {
                text += changeItem(QStringLiteral("OrdinalPosition"), current.ordinalPosition,
                                   e.OrdinalPosition);
                if (fix) {
                    FieldDef def = *table.field(e.FieldName);
                    def.ordinalPosition = e.OrdinalPosition;
                    repair.alterField(e.FieldName, def);
                }
            }
            if (current.allowZeroLength != e.AllowZeroLength) {
                text += changeItem(QStringLiteral("AllowZeroLength"), current.allowZeroLength,
                                   e.AllowZeroLength);
                if (fix) {
                    // Read from table again, as current may be out of date: if the position was
                    // just changed from 3 to 2, current still says 3 and would put it back.
                    FieldDef def = *table.field(e.FieldName);
                    def.allowZeroLength = e.AllowZeroLength;
                    repair.alterField(e.FieldName, def);
                }
            }
            if (current.required != e.Required) {
                text += changeItem(QStringLiteral("Required"), current.required, e.Required);
                if (fix) {
                    if (e.Required) {
                        repair.makeRequired(e.FieldName, e.Type);
                    } else {
                        FieldDef def = *table.field(e.FieldName);
                        def.required = false;
                        repair.alterField(e.FieldName, def);
                    }
                }
            }

            const QString pkName = QLatin1String(PrimaryKeyIndexName);
            const bool pkExists = IndexExists(table, pkName);
            const bool pkOnField = pkExists && GetIndexFields(table, pkName) == e.FieldName;
            const bool ownExists = IndexExists(table, e.FieldName);
            // Decided in full before any index is touched. If the column should be the key but
            // "PrimaryKey" lies on another, deletePk and addPk are both set and the key moves
            // here; if there is no key yet, addPk is set alone.
            bool addIndex = false, deleteIndex = false, deletePk = false, addPk = false;
            if (e.Indexed) {
                addIndex = !ownExists;
                if (e.Primary) {
                    deletePk = pkExists && !pkOnField;
                    addPk = !pkOnField;
                }
            } else {
                deleteIndex = ownExists;
                deletePk = pkOnField;
            }
            if (addIndex)
                text += QStringLiteral("add index, ");
            if (deleteIndex)
                text += QStringLiteral("delete index, ");
            if (deletePk)
                text += QStringLiteral("delete primarykey, ");
            if (addPk)
                text += QStringLiteral("add primarykey, ");
            if (fix) {
                if (deleteIndex)
                    repair.deleteIndex(e.FieldName);
                if (addIndex)
                    repair.createIndex(ExpectedFieldIndex(e));
                // The old key must go before the new one is created, because both have the same
                // name.
                if (deletePk)
                    repair.deleteIndex(pkName);
                if (addPk)
                    repair.createIndex(ExpectedPrimaryKeyIndex(e.FieldName));
                // In fix mode the text may list differences although the result is true; it then
                // tells what was repaired.
                result = !repair.failed();
            } else {
                result = text.isEmpty();
            }
        }
    }

    // "add index, add primarykey, " becomes "add index, add primarykey".
    if (text.endsWith(QStringLiteral(", ")))
        text.chop(2);
    return result;
}
