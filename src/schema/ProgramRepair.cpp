#include "schema/ProgramRepair.h"

#include "common/DatabasePassword.h"
#include "common/NumberedError.h"
#include "engine/Database.h"
#include "schema/ConversionConfigOptions.h"
#include "schema/ConversionFiles.h"
#include "schema/ConversionPreconfiguredRefresh.h"
#include "schema/DatabaseSchema.h"
#include "schema/SchemaLookups.h"
#include "schema/VerifyField.h"

#include <algorithm>

namespace {

bool lostRowsOf(const RepairReport &report, const QString &table)
{
    for (const LostRows &lost : report.lost) {
        if (lost.table == table)
            return true;
    }
    for (const UndecidedRows &undecided : report.undecided) {
        if (undecided.tables.contains(table))
            return true;
    }
    return false;
}

// Makes, as the conversion does, the indexes and keys the repaired file
// lacks where nothing else of a column differs (their definitions lost with
// a page of the table definitions); the tables whose indexes it made.
QStringList putBackIndexes(Database &db)
{
    static const QStringList IndexSteps = {QStringLiteral("add index"),
                                           QStringLiteral("add primarykey")};
    QStringList tables;
    // Each table's definition is read once for its columns: a fix below
    // reads it afresh into `table` after each change it makes.
    TableDef table;
    for (const SchemaField &field : SchemaFields()) {
        if (table.name != field.TableName) {
            if (!TableExists(db, field.TableName))
                continue;
            table = db.tableDef(field.TableName);
        }
        QString differences;
        if (VerifyField(db, table, field, false, differences))
            continue;
        const QStringList steps = differences.split(QStringLiteral(", "), Qt::SkipEmptyParts);
        if (steps.isEmpty() ||
            !std::all_of(steps.cbegin(), steps.cend(),
                         [](const QString &step) { return IndexSteps.contains(step.trimmed()); }))
            continue;
        QString done;
        if (VerifyField(db, table, field, true, done) && !tables.contains(field.TableName))
            tables.append(field.TableName);
    }
    return tables;
}

// Puts back in one transaction what the repaired file lacks; what it put back.
QStringList putBack(const QString &path, const RepairReport &report, QStringList &indexesMade)
{
    bool protectedFile = false;
    const std::unique_ptr<Database> db =
        ConversionFiles::openWithPasswordRetry(path, true, protectedFile);
    ConversionState state{*db, {}, false, !protectedFile};
    Transaction transaction(*db);
    QStringList added;
    if (AddMissingConfigOptions(state) > 0)
        added.append(QStringLiteral("Administrative Options"));
    if (lostRowsOf(report, QStringLiteral("Users")) && AddBuiltInAdministrator(state))
        added.append(QStringLiteral("The built-in Administrator, with its first password"));
    indexesMade = putBackIndexes(*db);
    const PreconfiguredWritten templates = WritePreconfiguredTemplates(*db);
    if (templates.logTemplates > 0)
        added.append(QStringLiteral("Preconfigured Log Templates: %1").arg(templates.logTemplates));
    if (templates.rankingTemplates > 0)
        added.append(
            QStringLiteral("Preconfigured Ranking Templates: %1").arg(templates.rankingTemplates));
    if (state.ConversionFailed) {
        indexesMade.clear();
        return {};
    }
    transaction.commit();
    return added;
}

} // namespace

ProgramRepair RepairForTheProgram(const QString &path, ProgressSink *progress)
{
    InitDatabaseSchema();
    ProgramRepair done{
        RepairWithExpectedTables(path, DatabasePassword(), ExpectedTableDefs(), progress), {}, {}};
    if (!done.repair.report.rebuilt)
        return done;
    try {
        done.putBack = putBack(path, done.repair.report, done.indexesMade);
    } catch (const NumberedError &) {
        // Left as repaired: opening it asks for the conversion, which puts
        // the same back.
    }
    return done;
}
