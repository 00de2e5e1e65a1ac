/*
 * Checks access levels, access list splitting, and the parsing and building of node keys. Most
 * tests are table-driven: Qt Test calls the slot ending in _data first, then runs the slot of the
 * same name once for each row. The access tests share the level held in Global(), so they create a
 * TestHome and a FakePrompter and set the level before calling CheckAccess, then read the prompter
 * to see what the user would have been shown. The list and key tests need no such setup, as they
 * compare only return values, output arguments and error numbers.
 */
#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "common/NodeKey.h"
#include "common/NumberedError.h"
#include "support/ErrorNumberOf.h"
#include "support/FakePrompter.h"
#include "support/TestHome.h"

#include <QTest>

#include <limits>

class TestAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A lower number means more rights: the check passes when the user's level is not above the
    // required one. Level 0 passes a requirement of 1, while level 1 fails a requirement of 0.
    // Level 99 stands for nobody and fails both requirements.
    void accessPassesUpToTheRequiredLevel_data()
    {
        QTest::addColumn<int>("userLevel");
        QTest::addColumn<int>("required");
        QTest::addColumn<bool>("passes");
        QTest::newRow("full, admin command") << 0 << 0 << true;
        QTest::newRow("full, edit command") << 0 << 1 << true;
        QTest::newRow("edit, admin command") << 1 << 0 << false;
        QTest::newRow("edit, edit command") << 1 << 1 << true;
        QTest::newRow("view all, edit command") << 2 << 1 << false;
        QTest::newRow("view me, edit command") << 3 << 1 << false;
        QTest::newRow("nobody, admin command") << 99 << 0 << false;
        QTest::newRow("nobody, edit command") << 99 << 1 << false;
    }
    void accessPassesUpToTheRequiredLevel()
    {
        QFETCH(int, userLevel);
        QFETCH(int, required);
        QFETCH(bool, passes);
        TestHome home;
        FakePrompter prompter;
        // CheckAccess takes no user level as an argument, so it has to be in the global state
        // before the call.
        Global().AccessLevel = userLevel;
        QCOMPARE(CheckAccess(required, false, QStringLiteral("Sorry, you cannot edit log data.")),
                 passes);
        if (passes) {
            QVERIFY(prompter.shown().isEmpty());
        } else {
            // QCOMPARE leaves the test function on failure, so this size check also keeps at(0)
            // from reading an empty list.
            QCOMPARE(prompter.shown().size(), 1);
            QCOMPARE(prompter.shown().at(0).kind, QStringLiteral("error"));
            QCOMPARE(prompter.shown().at(0).title, QStringLiteral("Access Denied"));
            QCOMPARE(prompter.shown().at(0).text,
                     QStringLiteral("Sorry, you cannot edit log data."));
        }
    }

    void refusalWithoutAMessageShowsTheDefaultText()
    {
        TestHome home;
        FakePrompter prompter;
        Global().AccessLevel = AccessLevels::ViewAll;
        // Level 0 is required here because a view-all user is certain to be refused it; with no
        // message passed, the default text must appear.
        QVERIFY(!CheckAccess(0));
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().at(0).text,
                 QStringLiteral("Your account has not been set up for access to this area."));
    }

    void silentRefusalShowsNothing()
    {
        TestHome home;
        FakePrompter prompter;
        prompter.allowMessages = false;
        Global().AccessLevel = AccessLevels::ViewMe;
        QVERIFY(!CheckAccess(1, true));
        QVERIFY(prompter.shown().isEmpty());
    }

    // A list that is empty or only blanks gives no entries at all, but once a plus sign is present
    // the empty pieces count: "A++B" gives three entries, the middle one empty.
    void accessListSplitsIntoTrimmedEntries_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("blank") << QStringLiteral("   ") << QStringList();
        QTest::newRow("one entry")
            << QStringLiteral("HS - Football - Varsity") << QStringList{"HS - Football - Varsity"};
        // Only the blanks at the ends of an entry go; those around the dashes inside it stay.
        QTest::newRow("blanks around") << QStringLiteral("  A - B - C +  D - E - F  ")
                                       << QStringList{"A - B - C", "D - E - F"};
        QTest::newRow("two plus signs in a row")
            << QStringLiteral("A++B") << QStringList{"A", "", "B"};
        QTest::newRow("leading plus") << QStringLiteral("+A") << QStringList{"", "A"};
    }
    void accessListSplitsIntoTrimmedEntries()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, entries);
        QCOMPARE(SplitAccessList(list), entries);
    }

    // The two-letter prefix picks the type and is case-sensitive: "wo3" is a folder, "WO8" a
    // report template, and "Wo5" matches neither.
    void nodeKeyGivesTypeAndId_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("nodeType");
        QTest::addColumn<int>("id"); // -1: left as it was
        QTest::newRow("root") << "RR1" << NodeType::Root << 1;
        QTest::newRow("program") << "PR12" << NodeType::Program << 12;
        QTest::newRow("sport") << "SP3" << NodeType::Sport << 3;
        QTest::newRow("templates folder") << "ta3" << NodeType::TemplatesFolder << 3;
        QTest::newRow("report templates folder") << "wo3" << NodeType::ReportTemplatesFolder << 3;
        QTest::newRow("report template") << "WO8" << NodeType::ReportTemplate << 8;
        QTest::newRow("log groups folder") << "lo3" << NodeType::LogGroupsFolder << 3;
        QTest::newRow("log group") << "LO4" << NodeType::LogGroup << 4;
        QTest::newRow("log template") << "SK5" << NodeType::LogTemplate << 5;
        QTest::newRow("book") << "BO6" << NodeType::Book << 6;
        QTest::newRow("sheet") << "SH7" << NodeType::Sheet << 7;
        QTest::newRow("ranking groups folder") << "ra3" << NodeType::RankingGroupsFolder << 3;
        QTest::newRow("ranking group") << "RA9" << NodeType::RankingGroup << 9;
        QTest::newRow("ranking template") << "CO10" << NodeType::RankingTemplate << 10;
        QTest::newRow("measure") << "ME11" << NodeType::Measure << 11;
        QTest::newRow("reading") << "RE13" << NodeType::Reading << 13;
        QTest::newRow("teams folder") << "te3" << NodeType::TeamsFolder << 3;
        QTest::newRow("team") << "TE17" << NodeType::Team << 17;
        QTest::newRow("athlete") << "AT250" << NodeType::Athlete << 250;
        // In an assigned key the id is the number after the colon, so "TW17:8" gives 8 and the 17
        // is not returned.
        QTest::newRow("team report template") << "TW17:8" << NodeType::TeamReportTemplate << 8;
        QTest::newRow("team log group") << "TL17:42" << NodeType::TeamLogGroup << 42;
        QTest::newRow("team ranking group") << "TR17:9" << NodeType::TeamRankingGroup << 9;
        // A missing colon is not an error for this prefix: the id becomes 0, not 17.
        QTest::newRow("assigned without colon") << "TL17" << NodeType::TeamLogGroup << 0;
        QTest::newRow("reports folder") << "tw17" << NodeType::TeamReportsFolder << 17;
        QTest::newRow("logs folder") << "tl17" << NodeType::TeamLogsFolder << 17;
        QTest::newRow("rankings folder") << "tr17" << NodeType::TeamRankingsFolder << 17;
        QTest::newRow("athletes folder") << "aa17" << NodeType::AthletesFolder << 17;
        // An unknown prefix raises no error; it sets the type to Unknown and leaves the caller's
        // id alone.
        QTest::newRow("drill prefix unknown") << "DR5" << NodeType::Unknown << -1;
        QTest::newRow("case matters") << "Wo5" << NodeType::Unknown << -1;
        QTest::newRow("empty key") << "" << NodeType::Unknown << -1;
    }
    void nodeKeyGivesTypeAndId()
    {
        QFETCH(QString, key);
        QFETCH(int, nodeType);
        QFETCH(int, id);
        // No key in the table holds -1 as its number, so finding it afterwards shows the id was
        // not written.
        int parsedId = -1;
        int parsedType = 0;
        ParseNodeKey(key, parsedId, parsedType);
        QCOMPARE(parsedType, nodeType);
        QCOMPARE(parsedId, id);
    }

    void madeNodeKeyIsPrefixAndDecimalId_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("key");
        // The cast is needed because Qt Test requires a row value to have exactly its column's
        // type, and a plain 7 is an int.
        QTest::newRow("one digit") << "SH" << qint64(7) << "SH7";
        QTest::newRow("zero") << "PO" << qint64(0) << "PO0";
        QTest::newRow("many digits") << "AT" << qint64(2147483647) << "AT2147483647";
        QTest::newRow("negative") << "TE" << qint64(-42) << "TE-42";
        // This value has no positive counterpart in 64 bits, so code that negated it before
        // writing the digits would overflow.
        QTest::newRow("smallest") << "RE" << std::numeric_limits<qint64>::min()
                                  << "RE-9223372036854775808";
        QTest::newRow("lower-case prefix") << "ta" << qint64(3) << "ta3";
    }
    void madeNodeKeyIsPrefixAndDecimalId()
    {
        QFETCH(QString, prefix);
        QFETCH(qint64, id);
        QFETCH(QString, key);
        QCOMPARE(MakeNodeKey(prefix, id), key);
    }

    // The type is written before the number is read, so a failed parse leaves the new type beside
    // the old id. Callers that catch the error must not treat the two as a pair.
    void badNumberInANodeKeyFailsAfterTheTypeIsSet_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("nodeType");
        QTest::addColumn<int>("error");
        QTest::newRow("no number") << "TE" << NodeType::Team << RuntimeErrors::TypeMismatch;
        QTest::newRow("not a number") << "ATx1" << NodeType::Athlete << RuntimeErrors::TypeMismatch;
        // The text after the first colon, "2:3", is not a number; taking the part after the last
        // colon would have wrongly given 3.
        QTest::newRow("second colon")
            << "TL1:2:3" << NodeType::TeamLogGroup << RuntimeErrors::TypeMismatch;
        // 9999999999 is all digits but above 2147483647, hence Overflow and not TypeMismatch.
        QTest::newRow("beyond 32 bits")
            << "PR9999999999" << NodeType::Program << RuntimeErrors::Overflow;
    }
    void badNumberInANodeKeyFailsAfterTheTypeIsSet()
    {
        QFETCH(QString, key);
        QFETCH(int, nodeType);
        QFETCH(int, error);
        int id = 5;
        int type = 0;
        // Capturing by reference lets the values ParseNodeKey left in id and type be examined
        // after the error.
        QCOMPARE(errorNumberOf([&] { ParseNodeKey(key, id, type); }), error);
        QCOMPARE(type, nodeType);
        QCOMPARE(id, 5);
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The moc output is included
// below because a Q_OBJECT class defined in a .cpp file needs it in the same translation unit,
// after the class.
QTEST_GUILESS_MAIN(TestAccess)
#include "tst_access.moc"
