/*
 * Brings the settings, accounts and bars of the work copy up to date in one transaction. The first
 * two steps look a row up by its key and insert it only when it is absent, so they can run again
 * without touching what is there. An insert that adds no row is recorded in the shared state and
 * the steps go on, while an exception leaves before the commit. Shared bars are copied before
 * their originals are deleted.
 */
#include "schema/ConversionConfigOptions.h"

#include "common/BuiltInAdministrator.h"
#include "common/PasswordHash.h"
#include "engine/Database.h"
#include "schema/InsertStatement.h"

#include <QDate>

namespace {

struct ConfigOption
{
    const char *name;
    const char *description;
    const char *value;
};

// Values are text, numbers included, and are read as Latin-1 when inserted.
constexpr ConfigOption ConfigOptions[] = {
    {"ForceLogins", "Set to 0 to disable logins, 1 to enable", "1"},
    {"BackupOnStartup", "Set to 0 to disable, 1 to enable", "1"},
    {"BackupPath", "Folder path where backups will be stored", ""},
    {"BackupDaysToKeep", "Number of days backups will be kept", "30"},
};

} // namespace

int AddMissingConfigOptions(ConversionState &state)
{
    int added = 0;
    const QString insert =
        InsertStatement(QStringLiteral("Config"),
                        {QStringLiteral("ConfigName"), QStringLiteral("ConfigDescription"),
                         QStringLiteral("ConfigValue")});
    // An option already in the file keeps its value, whatever it is. A file that holds two of
    // these four gets the other two, and the result is 2.
    for (const ConfigOption &option : ConfigOptions) {
        const QString name = QString::fromLatin1(option.name);
        if (state.db
                .openRecordset(QStringLiteral("select * from Config where ConfigName=?"), {name})
                .recordCount() > 0)
            continue;
        // No row inserted counts as a failure, but the loop still tries the remaining options.
        if (state.db.execute(insert, {name, QString::fromLatin1(option.description),
                                      QString::fromLatin1(option.value)}) == 0)
            state.recordFailure(QStringLiteral("Could not initialize the Config table."));
        else
            ++added;
    }
    return added;
}

// The account keeps only the hash of its first password.
bool AddBuiltInAdministrator(ConversionState &state)
{
    const QString userID = QString::fromLatin1(BuiltInAdministrator::UserID);
    if (state.db.openRecordset(QStringLiteral("select * from Users where UserID=?"), {userID})
            .recordCount() > 0)
        return false;
    const QString insert = InsertStatement(
        QStringLiteral("Users"),
        {QStringLiteral("UserID"), QStringLiteral("Password"), QStringLiteral("AccessLevel"),
         QStringLiteral("UserName"), QStringLiteral("Disabled"),
         QStringLiteral("PasswordEditableByUser"), QStringLiteral("PasswordCanExpire"),
         QStringLiteral("PasswordExpiresAfter"), QStringLiteral("PasswordDate")});
    // These values follow the column list above by position, so a new column needs its value at
    // the same place in both.
    const QVariantList values = {userID,
                                 PasswordHash::hash(BuiltInAdministrator::password()),
                                 0,
                                 QString::fromLatin1(BuiltInAdministrator::UserName),
                                 false,
                                 true,
                                 false,
                                 0,
                                 QDate(1899, 12, 30)};
    if (state.db.execute(insert, values) != 0)
        return true;
    // False also means that the account was there already; only the recorded failure tells the two
    // cases apart.
    state.recordFailure(QStringLiteral("Could not add Admin user to Users table"));
    return false;
}

namespace {

// Passwords an older file kept in the clear are replaced by their hashes.
void protectClearPasswords(ConversionState &state)
{
    for (Recordset rs =
             state.db.openRecordset(QStringLiteral("select UserID, Password from Users"));
         !rs.eof(); rs.moveNext()) {
        const QString password = rs.value(QStringLiteral("Password")).toString();
        // Hashing a hash would make the real password useless, so hashed ones are passed over and
        // the step can be repeated. Empty passwords stay empty.
        if (password.isEmpty() || PasswordHash::isHash(password))
            continue;
        state.db.execute(QStringLiteral("update Users set Password=? where UserID=?"),
                         {PasswordHash::hash(password), rs.value(QStringLiteral("UserID"))});
    }
}

// Bars that belong to no program become every program's own: each program
// gets a copy of each, in the order they were made, and the shared rows go.
void distributeSharedBars(ConversionState &state)
{
    const QVariantList shared = {0}; // the program ID of bars that belong to no program
    if (state.db
            .openRecordset(QStringLiteral("select BarID from Bars where BarProgramID=?"), shared)
            .recordCount() == 0)
        return;
    // BarID is left out, so a copy does not take over the ID of its original. The loop adds ten
    // pairs, which makes 22 columns in all.
    QStringList copied = {QStringLiteral("BarDescription"), QStringLiteral("BarBarWeight")};
    for (int n = 1; n <= 10; ++n) {
        copied << QStringLiteral("BarPlateInUse") + QString::number(n)
               << QStringLiteral("BarPlateWeight") + QString::number(n);
    }
    const QString columns = copied.join(QLatin1Char(','));
    // One column list serves both the insert and the select, which keeps the two sides matched.
    // The first parameter is the receiving program, the second the ID to copy from: with three
    // programs and two shared bars the loop below adds six rows.
    const QString copy = QStringLiteral("insert into Bars (BarProgramID,") + columns +
                         QStringLiteral(") select ?,") + columns +
                         QStringLiteral(" from Bars where BarProgramID=? order by BarID");
    Recordset programs =
        state.db.openRecordset(QStringLiteral("select ProgramID from Programs order by ProgramID"));
    for (; !programs.eof(); programs.moveNext())
        state.db.execute(copy, {programs.value(QStringLiteral("ProgramID")), shared.first()});
    // This has to follow the loop, because each copy reads the shared rows again.
    state.db.execute(QStringLiteral("delete from Bars where BarProgramID=?"), shared);
}

} // namespace

void ConvertConfigOptions(ConversionState &state)
{
    Transaction transaction(state.db);
    AddMissingConfigOptions(state);
    AddBuiltInAdministrator(state);
    protectClearPasswords(state);
    distributeSharedBars(state);
    transaction.commit();
}
