/*
 * Brings a file's tables in line with the schema, one column record at a time. VerifyField fixes a
 * column of an existing table or fills the definition of a new one, and failures are recorded
 * while the loop goes on.
 */
#include "schema/StructuralUpgrade.h"

#include "common/NumberedError.h"
#include "engine/Database.h"
#include "schema/DatabaseSchema.h"
#include "schema/SchemaLookups.h"
#include "schema/VerifyField.h"

void StructuralUpgrade(ConversionState &state)
{
    Database &db = state.db;
    QString scratch;
    for (const SchemaField &f : SchemaFields()) {
        const QString updateFailure =
            f.TableName + QLatin1Char(':') + f.FieldName + QStringLiteral(" could not be updated");
        // Asked afresh for each record, since an earlier record may have just created the table.
        if (TableExists(db, f.TableName)) {
            TableDef table = db.tableDef(f.TableName);
            if (!VerifyField(db, table, f, true, scratch))
                state.recordFailure(updateFailure);
            continue;
        }
        // A missing table is made with this record's column; the later records
        // of the table add theirs to it.
        TableDef table;
        table.name = f.TableName;
        if (!VerifyField(db, table, f, true, scratch)) {
            state.recordFailure(updateFailure);
            continue;
        }
        try {
            db.createTable(table);
        } catch (const NumberedError &) {
            // The table is still missing, so its next record tries to create it again, starting
            // with that record's column.
            state.recordFailure(f.TableName +
                                QStringLiteral(" could not be appended to the database"));
        }
    }
}
