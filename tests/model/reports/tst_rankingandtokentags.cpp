/*
 * Checks how the tags embedded in report texts are found and understood. Listing functions cut tag
 * bodies out of a text by their opening and closing marks, and separate parsers turn a body into a
 * ranking request or a special tag key. Ranking tags are also written and read back, so the two
 * directions must agree. The listing and parsing steps are tested apart, each with literal input.
 */
#include "model/reports/RankingTag.h"
#include "model/reports/TagList.h"
#include "model/reports/TokenTag.h"

#include <QSet>
#include <QTest>

namespace {

// The defaults describe a plain rank: no score, no rounding and ranking type 0. The arguments
// follow the member order that the aggregate return relies on.
ParsedRankingTag ranking(const QString &name, bool score = false, qint16 roundingType = 0,
                         float roundingValue = 0, qint16 rankingType = 0)
{
    return {name, score, roundingType, roundingValue, rankingType};
}

} // namespace

class TestRankingAndSpecialTags : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rankingBodiesAreReadIntoTheirParts_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<ParsedRankingTag>("expected");
        QTest::newRow("name alone") << "Strength" << ranking("Strength");
        QTest::newRow("text after the dollar is ignored")
            << "Strength$extra" << ranking("Strength", true);
        // The parts are split at commas: "Strength$" gives the name and the score, "~<5" gives
        // rounding type 3 with multiple 5, and "P" gives ranking type 1.
        QTest::newRow("score rounded down, position rank")
            << "Strength$,~<5,P" << ranking("Strength", true, 3, 5, 1);
        QTest::newRow("escaped as grid contents store it")
            << "Strength$,~&lt;5,P" << ranking("Strength", true, 3, 5, 1);
        QTest::newRow("only the first character counts")
            << "Strength,Position" << ranking("Strength", false, 0, 0, 1);
        QTest::newRow("rank letters are case-sensitive") << "Strength,p" << ranking("Strength");
        // P sets type 1 and the S after it replaces that with 2.
        QTest::newRow("later part wins") << "Strength,P,S" << ranking("Strength", false, 0, 0, 2);
        QTest::newRow("escaped ampersand in the name")
            << "Speed &amp; Agility" << ranking("Speed & Agility");
        // The rounding type 2 from "~>" is kept although its multiple falls back to 0.
        QTest::newRow("rounding multiple not a number")
            << "Strength$,~>x" << ranking("Strength", true, 2, 0);
        // Nine commas make ten parts, the largest number these tests expect to be read; the empty
        // parts in between change nothing. The refused body below has ten commas and so eleven
        // parts.
        QTest::newRow("nine commas still read")
            << "Strength,,,,,,,,,S" << ranking("Strength", false, 0, 0, 2);
    }
    void rankingBodiesAreReadIntoTheirParts()
    {
        QFETCH(QString, body);
        const RankingTagReading reading = ParseRankingTag(body);
        QVERIFY(reading.ok);
        QTEST(reading.tag, "expected");
    }

    void rankingBodyWithTooManyPartsIsRefused()
    {
        const RankingTagReading reading = ParseRankingTag(QStringLiteral("Strength,,,,,,,,,,"));
        QVERIFY(!reading.ok);
        QVERIFY(!reading.error.isEmpty());
    }

    // The text is compared as well as the tag read back, since a matching mistake in writer and
    // parser would otherwise cancel out.
    void writtenRankingTagsReadBackWhole_data()
    {
        QTest::addColumn<ParsedRankingTag>("tag");
        QTest::addColumn<QString>("body");
        QTest::newRow("rank") << ranking("Strength") << "Strength";
        QTest::newRow("position rank") << ranking("Strength", false, 0, 0, 1) << "Strength,P";
        QTest::newRow("score") << ranking("Strength", true) << "Strength$";
        QTest::newRow("rounded score, sport rank")
            << ranking("Strength", true, 2, 5, 2) << "Strength$,~>5,S";
        // Rounding type 1 is written as a bare "~", while type 2 adds ">" before the multiple.
        QTest::newRow("nearest half")
            << ranking("Power Index", true, 1, 0.5f) << "Power Index$,~0.5";
    }
    void writtenRankingTagsReadBackWhole()
    {
        QFETCH(ParsedRankingTag, tag);
        const QString body = WriteRankingTag(tag);
        QTEST(body, "body");
        const RankingTagReading reading = ParseRankingTag(body);
        QVERIFY(reading.ok);
        QCOMPARE(reading.tag, tag);
    }

    void specialTagsAreMatchedWithoutCase_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<SpecialTagKey>("key");
        QTest::newRow("as offered") << "FirstName" << SpecialTagKey::FirstName;
        QTest::newRow("upper case") << "FIRSTNAME" << SpecialTagKey::FirstName;
        // Case is ignored but blanks are not trimmed, so a leading blank makes the tag unknown.
        QTest::newRow("blanks count") << " firstname" << SpecialTagKey::NotFound;
        QTest::newRow("age in years and months") << "ageym" << SpecialTagKey::AgeYM;
        QTest::newRow("last in the list") << "EmergPhone" << SpecialTagKey::EmergPhone;
        QTest::newRow("unknown") << "Nickname" << SpecialTagKey::NotFound;
        QTest::newRow("with a second part") << "FirstName,x" << SpecialTagKey::NotFound;
    }
    void specialTagsAreMatchedWithoutCase()
    {
        QFETCH(QString, body);
        QTEST(ParseSpecialTag(body), "key");
    }

    void everySpecialTagIsOfferedOnce()
    {
        const auto tokens = SpecialTagTokens();
        QCOMPARE(tokens.size(), std::size_t(33));
        QSet<int> orders;
        for (const SpecialTagToken &token : tokens) {
            // Parsing each offered tag must give back its own key, so two tokens with the same
            // text but different keys would fail here.
            QCOMPARE(ParseSpecialTag(QString::fromLatin1(token.tag)), token.key);
            orders.insert(token.order);
        }
        // With 33 distinct orders, a smallest of 1 and a largest of 33, the orders must be 1 to 33
        // without gaps or repeats.
        QCOMPARE(orders.size(), 33);
        QCOMPARE(*std::min_element(orders.begin(), orders.end()), 1);
        QCOMPARE(*std::max_element(orders.begin(), orders.end()), 33);
    }

    void tagBodiesAreListedInOrder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("logTags");
        QTest::addColumn<QStringList>("rankingTags");
        QTest::newRow("two log tags")
            << "[[a]] text [[b]]" << QStringList{"a", "b"} << QStringList();
        QTest::newRow("empty body") << "[[]]" << QStringList{""} << QStringList();
        QTest::newRow("opener without closer") << "[[a" << QStringList() << QStringList();
        QTest::newRow("kinds are told apart")
            << "((a)) [[b]]" << QStringList{"b"} << QStringList{"a"};
        // A body runs from the first opener to the next closer, so a second opener in between is
        // just part of the body.
        QTest::newRow("no nesting") << "[[a[[b]]" << QStringList{"a[[b"} << QStringList();
        // The first two brackets form the opener and the third falls into the body.
        QTest::newRow("extra opening bracket")
            << "(((Squat))" << QStringList() << QStringList{"(Squat"};
        // A closer with no opener before it is skipped, and the final opener has no closer and
        // adds nothing.
        QTest::newRow("closer before opener") << "]] [[x]] [[" << QStringList{"x"} << QStringList();
    }
    void tagBodiesAreListedInOrder()
    {
        QFETCH(QString, text);
        QTEST(ListLogTags(text), "logTags");
        QTEST(ListRankingTags(text), "rankingTags");
    }

    void tagsBeyondSixteenBitPositionsAreFound()
    {
        // The first tag starts at 40000, above the signed 16-bit limit of 32767. The second starts
        // at 40000 + 9 + 40000 = 80009, above the unsigned limit of 65535.
        const QString text =
            QString(40000, u'x') + u"[[Squat]]" + QString(40000, u'y') + u"((Strength))";
        QCOMPARE(ListLogTags(text), QStringList{"Squat"});
        QCOMPARE(ListRankingTags(text), QStringList{"Strength"});
    }

    void escapedSpecialTagsAreFoundInGridText()
    {
        // The grid text is searched in its escaped form, with the marks escaped to match. The
        // single "&lt;1&gt;" must not be taken for a tag, since an opener needs two.
        const QString grid = QStringLiteral("<text>&lt;&lt;FullName&gt;&gt; is &lt;1&gt;</text>");
        QCOMPARE(ListTagBodies(grid, u"&lt;&lt;", u"&gt;&gt;"), QStringList{"FullName"});
    }
};

QTEST_GUILESS_MAIN(TestRankingAndSpecialTags)
#include "tst_rankingandtokentags.moc"
