/*
 * Runs ConvertSpecialTags directly, apart from the rest of the conversion, on files that hold the
 * schema and few rows or none. Two effects are checked: Tokens ends as one fixed list of 33 rows,
 * and a file said to have no password gets the database password. The tests wrap an open file in a
 * ConversionState, run the step, then read the outcome from the state's failure flag and text and
 * from the file itself.
 */
#include "schema/ConversionTokens.h"

#include "common/DatabasePassword.h"
#include "common/NumberedError.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QTest>

namespace {

// The Tokens rows as "order|description|tag", by TokenOrder.
QStringList tokens(Database &db)
{
    QStringList out;
    for (Recordset rs =
             db.openRecordset(QStringLiteral("select * from Tokens order by TokenOrder, TokenID"));
         !rs.eof(); rs.moveNext()) {
        // TokenID is left out of the text, so lists taken before and after the rows are written
        // anew can still be equal.
        out << rs.value(QStringLiteral("TokenOrder")).toString() + QLatin1Char('|') +
                   rs.value(QStringLiteral("TokenDescription")).toString() + QLatin1Char('|') +
                   rs.value(QStringLiteral("TokenTag")).toString();
    }
    return out;
}

// An open that fails throws out of this helper, which the password test below relies on.
std::unique_ptr<Database> openExclusive(const QString &path, const QString &password = {})
{
    Database::OpenOptions options;
    options.exclusive = true;
    options.password = password;
    return Database::open(path, options);
}

} // namespace

class TestConversionSpecialTags : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tokensEndAsExactlyTheSpecialTags()
    {
        TestHome home;
        TestDatabase file = TestDatabase::createSchemaOnly(home.file(QStringLiteral("a.mdb")));
        // Edited, missing and extra rows of an older file.
        file.insert(QStringLiteral("Tokens"), {{QStringLiteral("TokenDescription"), "First Name"},
                                               {QStringLiteral("TokenTag"), "First"},
                                               {QStringLiteral("TokenOrder"), 1}});
        file.insert(QStringLiteral("Tokens"), {{QStringLiteral("TokenDescription"), "Locker"},
                                               {QStringLiteral("TokenTag"), "Locker"},
                                               {QStringLiteral("TokenOrder"), 40}});
        // This row goes in last, so its key is the upper bound of the old rows' keys and serves to
        // look for survivors further down.
        const qint64 lastOld =
            file.insert(QStringLiteral("Tokens"), {{QStringLiteral("TokenDescription"), "City"},
                                                   {QStringLiteral("TokenTag"), "City"},
                                                   {QStringLiteral("TokenOrder"), 19}});
        ConversionState state{file.db(), {}, false, false};
        ConvertSpecialTags(state);
        QVERIFY(!state.ConversionFailed);

        const QStringList first = tokens(file.db());
        QCOMPARE(first.size(), 33);
        QCOMPARE(first.first(), QStringLiteral("1|First Name|FirstName"));
        // The list counts from 0 and the orders from 1, so index 10 holds order 11 and index 32
        // the last, 33.
        QCOMPARE(first.at(10), QStringLiteral("11|Height (ft & inches)|Height"));
        QCOMPARE(first.at(13), QStringLiteral("14|Schwartz BWT Coeffecient|Schwartz"));
        QCOMPARE(first.last(), QStringLiteral("33|Current Time|Time"));
        // No old key is left, so even the First Name row was replaced and not edited in place.
        QCOMPARE(
            file.db()
                .openRecordset(QStringLiteral("select * from Tokens where TokenID<=?"), {lastOld})
                .recordCount(),
            0);

        // A second run over its own result must change nothing that tokens() shows.
        ConvertSpecialTags(state);
        QCOMPARE(tokens(file.db()), first);
    }

    void fileWithoutPasswordGetsTheDatabasePassword()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("a.mdb"));
        TestDatabase::createSchemaOnly(path).close();
        {
            // The block ends the exclusive connection before the file is opened again below.
            auto db = openExclusive(path);
            ConversionState state{*db, {}, false, true};
            ConvertSpecialTags(state);
            QVERIFY(!state.ConversionFailed);
        }
        QVERIFY_THROWS_EXCEPTION(NumberedError, openExclusive(path));
        QVERIFY(openExclusive(path, DatabasePassword())->hasPassword());
    }

    void protectedFileKeepsItsPassword()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("a.mdb"));
        TestDatabase::createSchemaOnly(path).setPassword(QStringLiteral("own")).close();
        auto db = openExclusive(path, QStringLiteral("own"));
        // The last flag is false here, so the step must leave the existing password in place.
        ConversionState state{*db, {}, false, false};
        ConvertSpecialTags(state);
        QVERIFY(!state.ConversionFailed);
        // The exclusive handle has to go before the same file can be opened afresh.
        db.reset();
        QVERIFY(openExclusive(path, QStringLiteral("own"))->hasPassword());
    }

    void passwordThatCannotBeSetIsRecorded()
    {
        TestHome home;
        const QString path = home.file(QStringLiteral("a.mdb"));
        TestDatabase::createSchemaOnly(path).setPassword(QStringLiteral("own")).close();
        auto db = openExclusive(path, QStringLiteral("own"));
        // Told the file has no password, the change from none is refused.
        ConversionState state{*db, QStringLiteral("Earlier item\r\n"), false, true};
        ConvertSpecialTags(state);
        QVERIFY(state.ConversionFailed);
        // The failure is appended: the earlier text stays in front, and the new line ends with the
        // error number in brackets and a line break.
        QVERIFY(state.DetailsText.startsWith(QStringLiteral("Earlier item\r\n")));
        QVERIFY(state.DetailsText.endsWith(
            QStringLiteral(" (%1)\r\n").arg(DbErrors::NotValidPassword)));
        // The refused password does not cost the file its tags; the full list is there.
        QCOMPARE(tokens(*db).size(), 33);
    }
};

QTEST_GUILESS_MAIN(TestConversionSpecialTags)
#include "tst_conversiontokens.moc"
