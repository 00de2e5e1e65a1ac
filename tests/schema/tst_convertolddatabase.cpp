/*
 * Runs ConvertDatabase with its own data phases on one file that needs many of its repairs at
 * once. A single test goes through three rounds on the same path: the old file is converted, the
 * next opening proposes nothing, and a conversion forced by a deleted option gives the same rows
 * again. The rounds build on each other, so their order matters, and the rows noted after the
 * first are the measure for the last.
 */
#include "common/DatabasePassword.h"
#include "common/NumberedError.h"
#include "common/PasswordHash.h"
#include "engine/DbErrors.h"
#include "schema/ConvertDatabase.h"
#include "schema/PreconfiguredTemplates.h"
#include "support/FakeConsent.h"
#include "support/OldReportLayout.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QTest>

namespace {

// An older file: no Config rows, users, special tags of an older set, bars
// shared by all programs, a report template of the old layout, no
// preconfigured templates and no database password.
void makeOldFile(const QString &path)
{
    TestDatabase file = TestDatabase::createSchemaOnly(path);
    OldReportLayout::addColumns(file.db());
    // The key is kept so that the second bar can belong to this program, while the first one has
    // program 0 and is shared.
    const qint64 program =
        file.insert(QStringLiteral("Programs"), {{QStringLiteral("ProgramDescription"), "Football"},
                                                 {QStringLiteral("ProgramExpanded"), false}});
    file.insert(QStringLiteral("Bars"), {{QStringLiteral("BarProgramID"), 0},
                                         {QStringLiteral("BarDescription"), "Olympic"},
                                         {QStringLiteral("BarBarWeight"), 45}});
    file.insert(QStringLiteral("Bars"), {{QStringLiteral("BarProgramID"), program},
                                         {QStringLiteral("BarDescription"), "Own"},
                                         {QStringLiteral("BarBarWeight"), 35}});
    // The sheet text is looked for later, word for word, in a row of Pages.
    file.insert(QStringLiteral("Workouts"),
                {{QStringLiteral("WorkoutDescription"), "Card"},
                 {QStringLiteral("WorkoutSportID"), 1},
                 {QStringLiteral("WorkoutSheetContents"), "{\\rtf1 <<FirstName>>'s card}"}});
    file.insert(QStringLiteral("Tokens"), {{QStringLiteral("TokenDescription"), "Locker"},
                                           {QStringLiteral("TokenTag"), "Locker"},
                                           {QStringLiteral("TokenOrder"), 1}});
    // Stored as plain text on purpose, to see the conversion turn it into a hash.
    file.insert(QStringLiteral("Users"), {{QStringLiteral("UserID"), "coach"},
                                          {QStringLiteral("Password"), "Varsity!"},
                                          {QStringLiteral("AccessLevel"), 1}});
}

int convert(const QString &path, FakeConsent &consent)
{
    QString errorText;
    int status = 0;
    ConvertDatabase(path, errorText, status, consent);
    return status;
}

// The rows the conversion writes, table by table, without the keys the
// engine gives afresh.
QStringList convertedRows(Database &db)
{
    // Each table comes with the column that fixes its row order. Tokens goes by TokenOrder, since
    // its keys change from one conversion to the next.
    const QList<std::pair<QString, QString>> tables = {
        {QStringLiteral("Config"), QStringLiteral("ConfigName")},
        {QStringLiteral("Users"), QStringLiteral("UserID")},
        {QStringLiteral("Bars"), QStringLiteral("BarID")},
        {QStringLiteral("Pages"), QStringLiteral("PageID")},
        {QStringLiteral("Tokens"), QStringLiteral("TokenOrder")},
        {QStringLiteral("Skills"), QStringLiteral("SkillID")},
        {QStringLiteral("Components"), QStringLiteral("ComponentID")},
    };
    QStringList out;
    for (const auto &[table, order] : tables) {
        for (Recordset rs = db.openRecordset(QStringLiteral("select * from ") + table +
                                             QStringLiteral(" order by ") + order);
             !rs.eof(); rs.moveNext()) {
            QStringList values;
            for (const QString &column : rs.columns()) {
                // These two keys may differ between conversions. BarID, PageID and SkillID stay in
                // the text, so those must remain the same, and so must the stored password hashes.
                if (column != QLatin1String("TokenID") && column != QLatin1String("ComponentID"))
                    values << rs.value(column).toString();
            }
            // The table's name in front keeps rows of different tables apart and shows in a
            // failure where the difference lies.
            out << table + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    return out;
}

int count(Database &db, const QString &sql, const QVariantList &params = {})
{
    return db.openRecordset(sql, params).recordCount();
}

} // namespace

class TestConvertOldDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oldFileConvertsToCurrentAndStaysCurrent()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("vantrl.mdb"));
        makeOldFile(path);

        FakeConsent consent;
        QCOMPARE(convert(path, consent), ConversionStatuses::Converted);
        QCOMPARE(consent.asked, 1);

        // Protected by the database password now.
        QVERIFY_THROWS_EXCEPTION(NumberedError, TestDatabase::open(path));
        // Declared outside the block because it is compared at the very end, while the connection
        // must be closed before the next conversion.
        QStringList first;
        {
            TestDatabase file = TestDatabase::open(path, DatabasePassword());
            Database &db = file.db();
            QCOMPARE(count(db, QStringLiteral("select * from Config")), 4);
            // The old file has only the user coach, so this one was added by the conversion.
            const Recordset admin = db.openRecordset(
                QStringLiteral("select * from Users where UserID=?"), {QStringLiteral("quink")});
            QCOMPARE(admin.recordCount(), 1);
            QVERIFY(PasswordHash::verify(admin.value(QStringLiteral("Password")).toString(),
                                         QStringLiteral("quink")));
            // A password the old file kept in the clear is kept only as its hash.
            const QString coach = db.openRecordset(QStringLiteral("select Password from Users "
                                                                  "where UserID=?"),
                                                   {QStringLiteral("coach")})
                                      .value(0)
                                      .toString();
            // Checked apart from verify(), so that the test itself demands the stored form to be a
            // hash.
            QVERIFY(PasswordHash::isHash(coach));
            QVERIFY(PasswordHash::verify(coach, QStringLiteral("Varsity!")));
            QCOMPARE(count(db, QStringLiteral("select * from Bars where BarProgramID=0")), 0);
            // The shared bar becomes one bar for each program: 1 shared x 1 program + 1 own = 2.
            // With a second program in the old file it would be 3.
            QCOMPARE(count(db, QStringLiteral("select * from Bars")), 2);
            // The old template's text has become a page named Section 1, unchanged and exactly
            // once.
            QCOMPARE(count(db,
                           QStringLiteral("select * from Pages where PageDescription=? and "
                                          "PageSheetContents=?"),
                           {QStringLiteral("Section 1"),
                            QStringLiteral("{\\rtf1 <<FirstName>>'s card}")}),
                     1);
            QVERIFY(!OldReportLayout::hasAnyColumn(db));
            // The old set's only tag, Locker, is not among the 33 and must be gone.
            QCOMPARE(count(db, QStringLiteral("select * from Tokens")), 33);
            QCOMPARE(count(db, QStringLiteral("select * from Tokens where TokenTag='Locker'")), 0);
            // The old file had no templates, so these counts are what the conversion added.
            QCOMPARE(count(db, QStringLiteral("select * from Skills where SkillLogID=0")), 19);
            QCOMPARE(count(db, QStringLiteral("select * from Components where "
                                              "ComponentRankingID=0")),
                     23);
            first = convertedRows(db);
        }

        // Opened again, the file proposes nothing.
        FakeConsent again;
        // The file is protected by now and convert() passes no password, so the conversion has to
        // open it with the one it set.
        QCOMPARE(convert(path, again), ConversionStatuses::NothingToConvert);
        QCOMPARE(again.asked, 0);

        // A second conversion (here for a Config option gone missing) gives the
        // same rows.
        TestDatabase::open(path, DatabasePassword())
            .deleteRows(QStringLiteral("Config"), QStringLiteral("ConfigName=?"),
                        {QStringLiteral("BackupPath")})
            .close();
        FakeConsent second;
        QCOMPARE(convert(path, second), ConversionStatuses::Converted);
        QCOMPARE(second.asked, 1);
        // The first conversion set the password, so the question no longer mentions it.
        QVERIFY(!second.shownDetails.contains(QStringLiteral("not password-protected")));
        TestDatabase file = TestDatabase::open(path, DatabasePassword());
        // Equality covers the restored option as well as the rows that were already right: nothing
        // is doubled, lost or hashed a second time.
        QCOMPARE(convertedRows(file.db()), first);
    }
};

QTEST_GUILESS_MAIN(TestConvertOldDatabase)
#include "tst_convertolddatabase.moc"
