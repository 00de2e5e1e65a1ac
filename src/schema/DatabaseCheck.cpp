/*
 * Compares an open database with the expected layout and contents in five steps: columns, Config
 * options, stored passwords, skill templates and component templates. Each step appends its
 * findings to the shared details text and returns whether it found any, and CheckDatabase combines
 * the answers without stopping at the first difference. The column step runs first and reports
 * missing tables and columns. The later steps therefore test that what they query exists before
 * they query it, and the Config and password steps stay silent when it does not.
 */
#include "schema/DatabaseCheck.h"

#include "common/PasswordHash.h"

#include "engine/Database.h"
#include "schema/DatabaseSchema.h"
#include "schema/PreconfiguredTemplates.h"
#include "schema/SchemaLookups.h"
#include "schema/VerifyField.h"

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Walks the flat field list, which keeps the columns of one table together. A missing table gives
// a single line, and its columns are then skipped instead of being reported one by one.
bool checkSchema(Database &db, QString &details)
{
    bool needed = false;
    // Each table is looked up once for its columns, which come one after
    // another.
    QString lastTable;
    bool exists = false;
    TableDef table;
    for (const SchemaField &f : SchemaFields()) {
        // lastTable starts out null, so the first field triggers a look-up as well.
        if (f.TableName != lastTable) {
            lastTable = f.TableName;
            exists = TableExists(db, f.TableName);
            if (exists) {
                table = db.tableDef(f.TableName);
            } else {
                needed = true;
                details += QStringLiteral("Table ") + f.TableName +
                           QStringLiteral(" does not exist") + CrLf;
            }
        }
        if (!exists)
            continue;
        // A column marked DeleteField is not missed when it is absent. When it is present it goes
        // through VerifyField like the others.
        if (FieldExists(table, f.FieldName)) {
            QString differences;
            if (!VerifyField(db, table, f, false, differences)) {
                needed = true;
                details += f.TableName + QLatin1Char(':') + f.FieldName + QLatin1Char(' ') +
                           differences + CrLf;
            }
        } else if (!f.DeleteField) {
            needed = true;
            details += f.TableName + QLatin1Char(':') + f.FieldName +
                       QStringLiteral(" does not exist") + CrLf;
        }
    }
    return needed;
}

bool checkConfigOptions(Database &db, QString &details)
{
    // A missing table is already in the details from checkSchema, so it is not reported a second
    // time here.
    if (!TableExists(db, QStringLiteral("Config")))
        return false;
    bool needed = false;
    for (const char *option :
         {"ForceLogins", "BackupOnStartup", "BackupPath", "BackupDaysToKeep"}) {
        const QString name = QLatin1String(option);
        const Recordset rs =
            db.openRecordset(QStringLiteral("select * from Config where ConfigName=?"), {name});
        // Only the absence of a row counts. The option's value is not looked at, and duplicate
        // rows pass.
        if (rs.recordCount() == 0) {
            needed = true;
            details += QStringLiteral("Config option ") + name +
                       QStringLiteral(" needs to be added") + CrLf;
        }
    }
    return needed;
}

// Passwords an older file keeps in the clear are to be replaced by their hashes.
bool checkClearPasswords(Database &db, QString &details)
{
    if (!TableExists(db, QStringLiteral("Users")))
        return false;
    const TableDef users = db.tableDef(QStringLiteral("Users"));
    // Both columns are named in the query below, so it is run only when they exist. checkSchema
    // reports the missing ones.
    if (!FieldExists(users, QStringLiteral("UserID")) ||
        !FieldExists(users, QStringLiteral("Password")))
        return false;
    bool needed = false;
    for (Recordset rs = db.openRecordset(QStringLiteral("select UserID, Password from Users"));
         !rs.eof(); rs.moveNext()) {
        const QString password = rs.value(QStringLiteral("Password")).toString();
        // A null password reads as an empty string, so users without a password are passed over.
        // The line names the user and leaves the password out.
        if (!password.isEmpty() && !PasswordHash::isHash(password)) {
            needed = true;
            details += QStringLiteral("User ") + rs.value(QStringLiteral("UserID")).toString() +
                       QStringLiteral(" password needs to be protected") + CrLf;
        }
    }
    return needed;
}

using Finder = void (*)(Database &, const QStringList &, const QVariantList &, bool &, qint64 &);

// Lists the templates of one list that the file lacks or holds in an older form.
// A table that lacks what the look-up reads holds none of them.
bool checkTemplates(Database &db, const QString &table, const QStringList &lookupFields,
                    const PreconfiguredList &list, Finder find, const QString &label,
                    QString &details)
{
    // When this ends up false the look-up is not run at all, and each template in the list is
    // reported as needing to be added.
    bool readable = TableExists(db, table);
    if (readable) {
        const TableDef def = db.tableDef(table);
        for (const QString &field : lookupFields)
            readable = readable && FieldExists(def, field);
    }
    bool needed = false;
    for (const QVariantList &values : list.rows) {
        // Both are reset for each template, so that a result from the row before cannot leak into
        // this one.
        bool found = false;
        qint64 id = 0;
        if (readable)
            find(db, list.fields, values, found, id);
        // An id of 1 or more without found means that a row exists in another form. With id 7 the
        // line ends in "needs to be updated", with id 0 in "needs to be added".
        if (!found) {
            needed = true;
            details += label + values.value(0).toString() +
                       (id < 1 ? QStringLiteral(" needs to be added")
                               : QStringLiteral(" needs to be updated")) +
                       CrLf;
        }
    }
    return needed;
}

} // namespace

bool CheckDatabase(Database &db, QString &details)
{
    bool needed = checkSchema(db, details);
    // The call stands to the left of || so that it runs even when needed is already true. With the
    // operands swapped, the first difference would keep the later checks from adding their lines.
    needed = checkConfigOptions(db, details) || needed;
    needed = checkClearPasswords(db, details) || needed;
    needed = checkTemplates(db, QStringLiteral("Skills"),
                            {QStringLiteral("SkillID"), QStringLiteral("SkillDescription"),
                             QStringLiteral("SkillLogID"), QStringLiteral("SkillGroupName"),
                             QStringLiteral("SkillImprovementDirection")},
                            InitPreconfiguredSkills(), FindPreconfiguredSkill,
                            QStringLiteral("Preconfigured Skill "), details) ||
             needed;
    needed = checkTemplates(db, QStringLiteral("Components"),
                            {QStringLiteral("ComponentID"), QStringLiteral("ComponentDescription"),
                             QStringLiteral("ComponentRankingID")},
                            InitPreconfiguredComponents(), FindPreconfiguredComponent,
                            QStringLiteral("Preconfigured Component "), details) ||
             needed;
    return needed;
}
