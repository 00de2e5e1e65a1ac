/*
 * Checks what ConvertConfigOptions does to a database: it adds missing Config rows, adds an
 * administrator to Users, and replaces bars that belong to no program with a copy for each
 * program. Each test creates an empty database from the schema in a test home, inserts the rows
 * that matter, runs the step on a ConversionState and reads the tables back. Rows that are already
 * there must survive unchanged, so they are seeded with values that differ from what the step
 * would write.
 */
#include "schema/ConversionConfigOptions.h"

#include "common/AppPaths.h"
#include "common/PasswordHash.h"
#include "common/Variant.h"
#include "engine/Database.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QDate>
#include <QSettings>
#include <QTest>

namespace {

// The Config rows as name, description and value, in the order they were added.
QList<QStringList> configRows(Database &db)
{
    QList<QStringList> rows;
    for (Recordset rs = db.openRecordset(QStringLiteral("select * from Config order by rowid"));
         !rs.eof(); rs.moveNext()) {
        rows.append({rs.value(QStringLiteral("ConfigName")).toString(),
                     rs.value(QStringLiteral("ConfigDescription")).toString(),
                     rs.value(QStringLiteral("ConfigValue")).toString()});
    }
    return rows;
}

// Program 0 marks a bar as shared by all programs. Plate 1 is in use with the given weight, and
// plate 2 is not in use but still has a weight, so a copy that skipped unused plates would be
// noticed. The weights used in the tests are exact in binary, which keeps their text short, as in
// "1.25".
qint64 addBar(TestDatabase &file, qint64 programID, const QString &description, float plate1)
{
    return file.insert(QStringLiteral("Bars"), {{QStringLiteral("BarProgramID"), programID},
                                                {QStringLiteral("BarDescription"), description},
                                                {QStringLiteral("BarBarWeight"), 45},
                                                {QStringLiteral("BarPlateInUse1"), true},
                                                {QStringLiteral("BarPlateWeight1"), plate1},
                                                {QStringLiteral("BarPlateInUse2"), false},
                                                {QStringLiteral("BarPlateWeight2"), 2.5f}});
}

// Returns the key of the new row, which the tests use as the bars' program ID.
qint64 addProgram(TestDatabase &file, const QString &description)
{
    return file.insert(QStringLiteral("Programs"),
                       {{QStringLiteral("ProgramDescription"), description},
                        {QStringLiteral("ProgramExpanded"), false}});
}

// Each bar as "program:description:weight:in use 1:plate 1:in use 2:plate 2", by BarID.
QStringList bars(Database &db)
{
    // Joining the columns into text lets one comparison cover content, order and number of bars. A
    // bar of program 1 reads "1:Own bar:45:true:10:false:2.5". BarID itself is left out, so only
    // the order of the keys counts and not their values.
    QStringList out;
    for (Recordset rs = db.openRecordset(QStringLiteral("select * from Bars order by BarID"));
         !rs.eof(); rs.moveNext()) {
        QStringList parts;
        for (const char *column :
             {"BarProgramID", "BarDescription", "BarBarWeight", "BarPlateInUse1", "BarPlateWeight1",
              "BarPlateInUse2", "BarPlateWeight2"})
            parts << rs.value(QLatin1String(column)).toString();
        out << parts.join(QLatin1Char(':'));
    }
    return out;
}

} // namespace

// In each test the TestHome is declared before the TestDatabase, so the database is destroyed
// first, while the home that its path came from still exists.
class TestConversionConfigOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missingConfigOptionsAreAddedInOrder_data()
    {
        // Each row lists the options that the file already has before the step runs.
        QTest::addColumn<QStringList>("present");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("only ForceLogins") << QStringList{QStringLiteral("ForceLogins")};
        // The missing option belongs in the middle of the usual order, but as a new row it has to
        // come last.
        QTest::newRow("all but BackupPath")
            << QStringList{QStringLiteral("ForceLogins"), QStringLiteral("BackupOnStartup"),
                           QStringLiteral("BackupDaysToKeep")};
    }
    void missingConfigOptionsAreAddedInOrder()
    {
        QFETCH(QStringList, present);
        TestHome home;
        TestDatabase file = TestDatabase::createSchemaOnly(home.file(QStringLiteral("a.mdb")));
        for (const QString &name : present) {
            // The name doubles as the description and the value is "kept", neither of which the
            // step writes itself, so an overwritten row shows up in the comparison.
            file.insert(QStringLiteral("Config"), {{QStringLiteral("ConfigName"), name},
                                                   {QStringLiteral("ConfigDescription"), name},
                                                   {QStringLiteral("ConfigValue"), "kept"}});
        }
        ConversionState state{file.db(), {}, false, false};
        ConvertConfigOptions(state);
        QVERIFY(!state.ConversionFailed);

        // The order matters here: missing options are expected to be added in this sequence.
        const QList<QStringList> expected = {
            {"ForceLogins", "Set to 0 to disable logins, 1 to enable", "1"},
            {"BackupOnStartup", "Set to 0 to disable, 1 to enable", "1"},
            {"BackupPath", "Folder path where backups will be stored", ""},
            {"BackupDaysToKeep", "Number of days backups will be kept", "30"},
        };
        // Rows already present come first, in the order they were inserted, followed by the
        // missing ones in the order of the list above. With only ForceLogins present, that is its
        // kept row, then BackupOnStartup, BackupPath and BackupDaysToKeep. Comparing whole lists
        // also catches duplicates and extra rows.
        QList<QStringList> want;
        for (const QString &name : present)
            want.append({name, name, QStringLiteral("kept")});
        for (const QStringList &row : expected) {
            if (!present.contains(row.first()))
                want.append(row);
        }
        QCOMPARE(configRows(file.db()), want);

        // Null and empty text look the same once configRows has turned them into strings, so the
        // stored value is read again to show that the new path is empty and not null.
        const Recordset path = file.db().openRecordset(
            QStringLiteral("select ConfigValue from Config where ConfigName='BackupPath'"));
        if (!present.contains(QStringLiteral("BackupPath")))
            QVERIFY(!Variant::isNull(path.value(0)));
    }

    void administratorIsAddedWithAHashOfTheSettingsPassword_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("password");
        // An empty setting means that no settings file is written, so the step has to fall back on
        // its own default.
        QTest::newRow("built-in default") << QString() << QStringLiteral("quink");
        QTest::newRow("changed in the settings file")
            << QStringLiteral("other start") << QStringLiteral("other start");
    }
    void administratorIsAddedWithAHashOfTheSettingsPassword()
    {
        QFETCH(QString, setting);
        QFETCH(QString, password);
        TestHome home;
        if (!setting.isEmpty()) {
            // The QSettings object lives only in this block. Its destructor writes the value to
            // disk, so the file is complete before the step runs.
            QSettings ini(AppPaths::configFolder() + QStringLiteral("/VL.ini"),
                          QSettings::IniFormat);
            ini.setValue(QStringLiteral("Vantrel/AdministratorPassword"), setting);
        }
        TestDatabase file = TestDatabase::createSchemaOnly(home.file(QStringLiteral("a.mdb")));
        // Another user is already there, so the administrator must be added because that one
        // account is missing and not because the table is empty.
        file.insert(QStringLiteral("Users"),
                    {{QStringLiteral("UserID"), "coach"}, {QStringLiteral("AccessLevel"), 0}});
        ConversionState state{file.db(), {}, false, false};
        ConvertConfigOptions(state);
        QVERIFY(!state.ConversionFailed);

        Recordset rs = file.db().openRecordset(QStringLiteral("select * from Users where UserID=?"),
                                               {QStringLiteral("quink")});
        QCOMPARE(rs.recordCount(), 1);
        const QString stored = rs.value(QStringLiteral("Password")).toString();
        // The column must hold a hash and not the password itself. As a hash cannot be compared
        // with an expected text, the checks go through verify.
        QVERIFY(PasswordHash::isHash(stored));
        QVERIFY(PasswordHash::verify(stored, password));
        // A password with one more character has to be refused; otherwise a verify that accepts
        // everything would pass the line above.
        QVERIFY(!PasswordHash::verify(stored, password + QLatin1Char('x')));
        QCOMPARE(rs.value(QStringLiteral("AccessLevel")).toInt(), 0);
        QCOMPARE(rs.value(QStringLiteral("UserName")).toString(), QStringLiteral("Administrator"));
        QCOMPARE(rs.value(QStringLiteral("Disabled")).toInt(), 0);
        QCOMPARE(rs.value(QStringLiteral("PasswordEditableByUser")).toInt(), 1);
        QCOMPARE(rs.value(QStringLiteral("PasswordCanExpire")).toInt(), 0);
        QCOMPARE(rs.value(QStringLiteral("PasswordExpiresAfter")).toInt(), 0);
        QCOMPARE(rs.value(QStringLiteral("PasswordDate")).toString(), QStringLiteral("1899-12-30"));
    }

    void existingAdministratorStaysAsItIs()
    {
        TestHome home;
        TestDatabase file = TestDatabase::createSchemaOnly(home.file(QStringLiteral("a.mdb")));
        // The hash, access level and disabled flag all differ from what a newly added
        // administrator gets, so replacing or updating the row would change at least one of them.
        const QString own = PasswordHash::hash(QStringLiteral("changed"));
        file.insert(QStringLiteral("Users"), {{QStringLiteral("UserID"), "quink"},
                                              {QStringLiteral("Password"), own},
                                              {QStringLiteral("AccessLevel"), 1},
                                              {QStringLiteral("Disabled"), true}});
        ConversionState state{file.db(), {}, false, false};
        ConvertConfigOptions(state);

        // The query takes the whole table, so a second account added next to the existing one
        // would also fail the count.
        Recordset rs = file.db().openRecordset(QStringLiteral("select * from Users"));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.value(QStringLiteral("Password")).toString(), own);
        QCOMPARE(rs.value(QStringLiteral("AccessLevel")).toInt(), 1);
        QCOMPARE(rs.value(QStringLiteral("Disabled")).toInt(), 1);
    }

    void sharedBarsAreCopiedToEveryProgramAndRemoved()
    {
        TestHome home;
        TestDatabase file = TestDatabase::createSchemaOnly(home.file(QStringLiteral("a.mdb")));
        const qint64 first = addProgram(file, QStringLiteral("Football"));
        const qint64 second = addProgram(file, QStringLiteral("Track"));
        addBar(file, 0, QStringLiteral("Olympic"), 45.0f);
        // A bar that already belongs to a program sits between the shared ones. It must neither be
        // removed nor be copied to the other program.
        addBar(file, first, QStringLiteral("Own bar"), 10.0f);
        // The apostrophe would break an SQL statement that had the description pasted into it.
        addBar(file, 0, QStringLiteral("Coach's bar"), 1.25f);
        addBar(file, 0, QStringLiteral("Curl"), 5.0f);

        ConversionState state{file.db(), {}, false, false};
        ConvertConfigOptions(state);
        QVERIFY(!state.ConversionFailed);

        const QString p1 = QString::number(first);
        const QString p2 = QString::number(second);
        // Three shared bars for two programs make six copies, and with the program's own bar that
        // is seven rows. The own bar keeps its old, lower key and so comes first. The copies
        // follow program by program, each group in the order of the shared bars, and no row with
        // program 0 is left.
        QCOMPARE(bars(file.db()), (QStringList{
                                      p1 + ":Own bar:45:true:10:false:2.5",
                                      p1 + ":Olympic:45:true:45:false:2.5",
                                      p1 + ":Coach's bar:45:true:1.25:false:2.5",
                                      p1 + ":Curl:45:true:5:false:2.5",
                                      p2 + ":Olympic:45:true:45:false:2.5",
                                      p2 + ":Coach's bar:45:true:1.25:false:2.5",
                                      p2 + ":Curl:45:true:5:false:2.5",
                                  }));
    }

    void sharedBarsWithoutProgramsAreRemoved()
    {
        TestHome home;
        TestDatabase file = TestDatabase::createSchemaOnly(home.file(QStringLiteral("a.mdb")));
        // With no program to copy to, the shared bar still has to go, so removal must not depend
        // on a copy having been made.
        addBar(file, 0, QStringLiteral("Olympic"), 45.0f);
        ConversionState state{file.db(), {}, false, false};
        ConvertConfigOptions(state);
        QVERIFY(bars(file.db()).isEmpty());
    }
};

// Nothing here shows a widget, so a main without a GUI is enough.
QTEST_GUILESS_MAIN(TestConversionConfigOptions)
#include "tst_conversionconfigoptions.moc"
