/*
 * Fills template texts for the fixture's athletes and compares the result, the error flag and the
 * messages or errors raised. TagsFixture::fill serves the tables of expected texts and leaves the
 * flag in lastErrorFlag; faultOf calls ExpandTemplateTags itself where error and flag are examined
 * together. Three outcomes are kept apart: a value or a not-found text replaces the tag,
 * unbalanced brackets give a message and flag -1, and a fault during evaluation is thrown with the
 * flag at 0. Tests that alter an athlete of the shared fixture put the old fields back for those
 * that follow.
 */
#include "model/reports/TagsFixture.h"

#include "common/NumberedError.h"
#include "common/Today.h"
#include "model/organisation/PositionClass.h"
#include "model/rankings/formula/FormulaErrors.h"
#include "model/rankings/formula/GradeTable.h"
#include "model/reports/TagValueText.h"
#include "support/FakePrompter.h"
#include "support/RegionalSettings.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The error a filling raised, or none; errorFlag as the filling left it.
std::optional<NumberedError> faultOf(TagsFixture &f, const AthleteClass &athlete,
                                     const QString &text, qint16 &errorFlag)
{
    // 99 is neither the 0 of a normal filling nor the -1 of unbalanced brackets, so a 0 read
    // afterwards was written by the filling.
    errorFlag = 99;
    try {
        ExpandTemplateTags(athlete, *f.weekly, *f.page, text, TagTarget::PlainText, errorFlag);
    } catch (const NumberedError &error) {
        // Only a NumberedError counts as the expected fault; an exception of another type passes
        // through and fails the test.
        return error;
    }
    return std::nullopt;
}

} // namespace

class TestTagExpansion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textsOutsideTagsStayAsTheyAre_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("no tags") << "Squat day {\\b bold}"
                                 << "Squat day {\\b bold}";
        // The first tag gives 225 and the second 200; nothing is put between them.
        QTest::newRow("adjacent tags") << "[[Bench Press]][[Bench Press,!W]]"
                                       << "225200";
        // The escaped brackets open and close a special tag just as << and >> do.
        QTest::newRow("adjacent escaped special tags at the start")
            << "&lt;&lt;FirstName&gt;&gt;&lt;&lt;LastName&gt;&gt;!"
            << "AnnLee!";
        QTest::newRow("opener without closer") << "Total: [[Squat"
                                               << "Total: [[Squat";
        // An opener without a closer stays as text and does not end the filling: the search goes
        // on behind it and still finds <<FirstName>>.
        QTest::newRow("opener without closer, later tag filled")
            << "Total: [[Squat and <<FirstName>>."
            << "Total: [[Squat and Ann.";
        QTest::newRow("lone closers") << "a]] b>> c))"
                                      << "a]] b>> c))";
        QTest::newRow("single brackets") << "[a] (b) <c> &lt;d&gt;"
                                         << "[a] (b) <c> &lt;d&gt;";
    }
    void textsOutsideTagsStayAsTheyAre()
    {
        QFETCH(QString, text);
        TagsFixture &f = fixtures.shared();
        // QTEST fetches the "expected" column itself, so that column needs no QFETCH.
        QTEST(f.fill(f.ann(), text), "expected");
        QCOMPARE(f.lastErrorFlag, 0);
    }

    // An opener inside the tag before it: the message of the opener's kind,
    // the flag set and nothing returned.
    void unbalancedBracketsStopTheFilling_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("example");

        QTest::newRow("log tag") << "Max [[[Bench Press%80]] <<FirstName>>"
                                 << "[[[Squat%80]]";
        QTest::newRow("ranking tag") << "(((Dash Score))"
                                     << "(((Squat))";
        QTest::newRow("special tag") << "<<<FullName>>"
                                     << "<<<FullName>>";
        // The example in the message has plain brackets even when the template has escaped ones.
        QTest::newRow("escaped special tag") << "&lt;&lt;&lt;&lt;FullName&gt;&gt;"
                                             << "<<<FullName>>";
        // The inner opener decides the kind: (( inside a log tag brings up the ranking example.
        QTest::newRow("ranking opener inside a log tag") << "[[Squat((]]"
                                                         << "(((Squat))";
    }
    void unbalancedBracketsStopTheFilling()
    {
        QFETCH(QString, text);
        QFETCH(QString, example);
        TagsFixture &f = fixtures.shared();
        // The prompter is not passed to fill but still collects its message, so it has to exist
        // before the filling starts.
        FakePrompter prompter;
        // The whole result is dropped, including <<FirstName>> in the first row, which could have
        // been filled.
        QCOMPARE(f.fill(f.ann(), text), QString());
        QCOMPARE(f.lastErrorFlag, -1);
        QCOMPARE(prompter.shown().size(), 1);
        const FakePrompter::Shown &box = prompter.shown().first();
        QCOMPARE(box.kind, QStringLiteral("information"));
        QCOMPARE(box.title, QStringLiteral("Report Template Error"));
        // The message has four paragraphs with a blank line between them; the second is the
        // example of a wrong tag.
        const QStringList parts = box.text.split(QStringLiteral("\r\n\r\n"));
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts.at(1), example);
        QVERIFY(parts.at(0).startsWith(QStringLiteral("Report template error.")));
    }

    void theFlagIsClearedByTheNextFilling()
    {
        // Both fillings use one fixture, so the -1 of the first would still be seen if the second
        // did not report its own 0.
        TagsFixture &f = fixtures.shared();
        FakePrompter prompter;
        f.fill(f.ann(), "<<<FullName>>");
        QCOMPARE(f.lastErrorFlag, -1);
        QCOMPARE(f.fill(f.ann(), "<<FullName>>"), QStringLiteral("Ann Lee"));
        QCOMPARE(f.lastErrorFlag, 0);
    }

    void rankingTagsShowRanksAndScores_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        // The fixture's ranks 3, 1 and 12 and scores 87.5, 80 and 70.25 all differ, so a result
        // shows which group, team, position or sport, was read.
        QTest::newRow("team rank") << "((Dash Score))"
                                   << "3";
        QTest::newRow("position rank") << "((Dash Score,P))"
                                       << "1";
        QTest::newRow("only the first letter counts") << "((Dash Score,Position))"
                                                      << "1";
        QTest::newRow("sport rank") << "((Dash Score,S))"
                                    << "12";
        // Parts are applied from left to right and a later group replaces an earlier one: P would
        // give 1, S then makes it 12.
        QTest::newRow("later part wins") << "((Dash Score,P,S))"
                                         << "12";
        QTest::newRow("score") << "((Dash Score$))"
                               << "87.5";
        // 87.5 lies halfway between 85 and 90 and goes up to 90; with ~< it goes down to 85, and
        // with ~>10 up to the next multiple of 10.
        QTest::newRow("score to the nearest 5") << "((Dash Score$,~5))"
                                                << "90";
        QTest::newRow("score down to 5") << "((Dash Score$,~<5))"
                                         << "85";
        QTest::newRow("score up to 10") << "((Dash Score$,~>10))"
                                        << "90";
        QTest::newRow("position score") << "((Dash Score$,P))"
                                        << "80";
        QTest::newRow("sport score") << "((Dash Score$,S))"
                                     << "70.25";
        // The not-found text repeats the body with its $, not just the name that was looked up.
        QTest::newRow("unknown name") << "((Strength$))"
                                      << "((Strength$ ranking not found))";
        // Ranking names must match in letter case, unlike the names of special tags.
        QTest::newRow("name in another letter case") << "((dash score))"
                                                     << "((dash score ranking not found))";
    }
    void rankingTagsShowRanksAndScores()
    {
        QFETCH(QString, text);
        TagsFixture &f = fixtures.shared();
        QTEST(f.fill(f.ann(), text), "expected");
    }

    void rankingTagsWithoutAScoreShowAQuestionMark()
    {
        // A fresh fixture, because the edit of the ranking below would change the values the
        // shared one gives to other tests.
        TagsFixture &f = fixtures.fresh();
        QCOMPARE(f.fill(f.bo(), "((Dash Score)) ((Dash Score$))"), QStringLiteral("? ?"));
        // Either sign of 99999 marks a missing score. Only TeamRank is named in the edit, yet the
        // position rank and the sport score turn into question marks as well.
        for (const qint32 noScore : {99999, -99999}) {
            f.annDash->Edit({.TeamRank = noScore});
            QCOMPARE(f.fill(f.ann(), "((Dash Score)) ((Dash Score,P)) ((Dash Score$,S))"),
                     QStringLiteral("? ? ?"));
        }
    }

    void specialTagsShowTheAthletesFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("first name") << "<<FirstName>>"
                                    << "Ann";
        QTest::newRow("any letter case") << "<<FIRSTNAME>>"
                                         << "Ann";
        // Letter case is ignored but blanks are not: the leading blank makes this an unknown name,
        // and the answer keeps it.
        QTest::newRow("blanks count") << "<< firstname>>"
                                      << "<< firstname not found>>";
        QTest::newRow("last name") << "<<LastName>>"
                                   << "Lee";
        QTest::newRow("full name") << "<<FullName>>"
                                   << "Ann Lee";
        // The same height as in the next row: 70.25 inches are 5 * 12 + 10.25.
        QTest::newRow("height") << "<<Height>>"
                                << "5' 10.25\"";
        QTest::newRow("height in inches") << "<<HeightInches>>"
                                          << "70.25";
        QTest::newRow("weight") << "<<Weight>>"
                                << "170.5";
        QTest::newRow("position") << "<<Position>>"
                                  << "Quarterback";
        QTest::newRow("birthdate") << "<<Birthdate>>"
                                   << "3/4/2009";
        QTest::newRow("grade") << "<<GradeClass>>"
                               << "11th";
        QTest::newRow("ID number") << "<<IDNumber>>"
                                   << "ID-Lee";
        QTest::newRow("report") << "<<ReportName>>"
                                << "Weekly Card";
        QTest::newRow("team") << "<<TeamName>>"
                              << "Varsity";
        QTest::newRow("sport") << "<<SportName>>"
                               << "Football";
        QTest::newRow("program") << "<<ProgramName>>"
                                 << "North High";
        QTest::newRow("section") << "<<SectionName>> <<SectionNumber>>"
                                 << "Section 2 2";
        // An empty contact field is filled with nothing, not with the ? of a missing date of
        // birth; the single brackets belong to the template and show where the value would stand.
        QTest::newRow("empty contact field") << "[<<Email>>]"
                                             << "[]";
        QTest::newRow("unknown") << "<<Nickname>>"
                                 << "<<Nickname not found>>";
        // The not-found text keeps the bracket style of the tag, so escaped text stays escaped.
        QTest::newRow("unknown, escaped") << "&lt;&lt;Nickname&gt;&gt;"
                                          << "&lt;&lt;Nickname not found&gt;&gt;";
    }
    void specialTagsShowTheAthletesFields()
    {
        QFETCH(QString, text);
        TagsFixture &f = fixtures.shared();
        QTEST(f.fill(f.ann(), text), "expected");
    }

    // The athlete's age depends on the day of the run, so the three tags are checked against Age()
    // and each other instead of fixed values.
    void ageTagsAgree()
    {
        TagsFixture &f = fixtures.shared();
        const QStringList ages = f.fill(f.ann(), "<<Age>>|<<AgeY>>|<<AgeYM>>").split(u'|');
        // The -1000 stands for no age, so a missing one fails the comparison below instead of
        // passing as 0.
        const float age = f.ann().Age().value_or(-1000);
        // <<Age>> is rounded to two decimals: an age of 15.237 becomes qRound(1523.7) / 100 =
        // 15.24.
        QCOMPARE(ages.at(0).toFloat(), float(qRound(age * 100)) / 100);
        QCOMPARE(ages.at(1), QString::number(int(age)));
        QVERIFY(ages.at(2).startsWith(ages.at(1) + u'/'));
        // The part after the slash is the months since the last birthday; 12 of them would already
        // be another year.
        const int months = ages.at(2).section(u'/', 1).toInt();
        QVERIFY(months >= 0 && months < 12);
        // The clock moves on during the test, so only the shape of the time is checked.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d\\d [AP]M$"))
                    .match(f.fill(f.ann(), "<<Time>>"))
                    .hasMatch());
    }

    void dateAndAgeTagsFollowTheFixedToday()
    {
        TagsFixture &f = fixtures.shared();
        AthleteClass &ann = f.ann();
        // The athlete belongs to the shared fixture, so her date of birth is kept here and put
        // back at the end.
        const QDate stored = ann.DOB;
        ann.DOB = QDate(2007, 3, 4);
        {
            // The fixed day is bound to this object's block. With it, the birthday on 4 March is
            // ten days past, so 2024 - 2007 gives the full 17 years.
            const FixedToday today(QDate(2024, 3, 14));
            QCOMPARE(f.fill(ann, "<<Date>>"), TagValueText::date(QDate(2024, 3, 14)));
            QCOMPARE(f.fill(ann, "<<AgeY>>"), QStringLiteral("17"));
        }
        // Without a date of birth each of them is a missing value.
        ann.DOB = QDate();
        QCOMPARE(f.fill(ann, "<<Birthdate>>|<<Age>>|<<AgeY>>|<<AgeYM>>"),
                 QStringLiteral("?|?|?|?"));
        ann.DOB = stored;
    }

    // A card writes its dates in the user's short date form, the year whole;
    // settings without a form of their own write month first.
    void datesFollowTheUsersShortDateForm_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("expected");
        QTest::newRow("German") << "de_DE" << "04.03.2007|14.03.2024";
        QTest::newRow("British") << "en_GB" << "04/03/2007|14/03/2024";
        QTest::newRow("Swiss") << "de_CH" << "04.03.2007|14.03.2024";
        QTest::newRow("US") << "en_US" << "3/4/2007|3/14/2024";
        QTest::newRow("no settings of their own") << "C" << "3/4/2007|3/14/2024";
    }
    void datesFollowTheUsersShortDateForm()
    {
        QFETCH(QString, settings);
        // The settings, like the fixed day below, have to be in place before the filling that
        // reads them.
        const RegionalSettings regional(settings);
        TagsFixture &f = fixtures.shared();
        AthleteClass &ann = f.ann();
        const QDate stored = ann.DOB;
        ann.DOB = QDate(2007, 3, 4);
        const FixedToday today(QDate(2024, 3, 14));
        const QString filled = f.fill(ann, "<<Birthdate>>|<<Date>>");
        // Put back before the comparison, because a failing QTEST returns at once and would leave
        // the changed date in the shared fixture.
        ann.DOB = stored;
        QTEST(filled, "expected");
    }

    void anAthleteWithoutPositionShowsNoneSelected()
    {
        TagsFixture &f = fixtures.shared();
        // A missing position has words of its own instead of the question mark.
        QCOMPARE(f.fill(f.bo(), "<<Position>>"), QStringLiteral("none selected"));
    }

    void aSpecialTagThatCannotBeReadShowsObjErrorAndTheRestIsFilled()
    {
        TagsFixture &f = fixtures.shared();
        // This athlete was never put into a team, so <<TeamName>> has nothing to read from, while
        // the first name is there.
        AthleteClass loose;
        loose.FirstName = QStringLiteral("Lu");
        QCOMPARE(f.fill(loose, "<<TeamName>> <<FirstName>>"), QStringLiteral("<<Obj Error>> Lu"));
        // The target decides how the brackets of the error text are written: the tag itself has
        // plain ones here, but for a grid the text comes out escaped.
        QCOMPARE(f.fill(loose, "<<TeamName>> &lt;&lt;FirstName&gt;&gt;", TagTarget::Grid),
                 QStringLiteral("&lt;&lt;Obj Error&gt;&gt; Lu"));
    }

    // A fault while a tag is evaluated is no missing value: it ends the
    // filling and reaches the caller with the tag named, the flag left 0.
    void faultsInsideATagReachTheCaller_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        // Text that the error's description must contain: the tag with its brackets, or for parts
        // that cannot be read the part or the body alone.
        QTest::addColumn<QString>("names");
        const int overflow = RuntimeErrors::Overflow;
        const int mismatch = RuntimeErrors::TypeMismatch;
        QTest::newRow("division by 0")
            << "[[Bench Press/0]]" << int(FormulaErrors::DivisionByZero) << "[[Bench Press/0]]";
        // The entries made below go from 0 to 10, and a gain of 10 in percent of 0 has no value.
        QTest::newRow("improvement percent from 0")
            << "[[Bench Press,!P]]" << int(FormulaErrors::DivisionByZero) << "[[Bench Press,!P]]";
        QTest::newRow("improvement percent from 0 in a place")
            << "[[Bench Press,!P,^]]" << int(FormulaErrors::DivisionByZero)
            << "[[Bench Press,!P,^]]";
        // 10 * 1E38 is 1E39, above the largest single-precision number, about 3.4E38.
        QTest::newRow("overflow") << "[[Bench Press*1E38]]" << overflow << "[[Bench Press*1E38]]";
        QTest::newRow("repetitions beyond 16 bits")
            << "[[Bench Press@m3000000000]]" << overflow << "[[Bench Press@m3000000000]]";
        // 100 years are about 36500 days, more than the 32767 a signed 16-bit number holds.
        QTest::newRow("previous beyond 32767 days")
            << "[[Bench Press,?P100Y]]" << overflow << "[[Bench Press,?P100Y]]";
        QTest::newRow("malformed option") << "[[Bench Press,?Axyz]]" << mismatch << "?Axyz";
        // With the month first there is no month 13, and the slashes rule out the ISO form.
        QTest::newRow("neither an ISO nor a short date")
            << "[[Bench Press,?A13/1/2024]]" << mismatch << "?A13/1/2024";
        QTest::newRow("too many parts")
            << "[[Bench Press,,,,,,,,,,,,]]" << int(RuntimeErrors::SubscriptOutOfRange)
            << "Bench Press,,,,,,,,,,,,";
        QTest::newRow("ranking tag with too many parts")
            << "((Dash Score,,,,,,,,,,))" << int(RuntimeErrors::SubscriptOutOfRange)
            << "Dash Score,,,,,,,,,,";
        // The bracket style matters: a team name that cannot be read becomes <<Obj Error>> in
        // plain brackets, but in escaped brackets it raises error 91.
        QTest::newRow("special tag of grid contents that cannot be read")
            << "&lt;&lt;TeamName&gt;&gt;" << 91 << "<<TeamName>>";
    }
    void faultsInsideATagReachTheCaller()
    {
        QFETCH(QString, text);
        QFETCH(int, number);
        QFETCH(QString, names);
        // Fresh, because the two entries added for Bo would otherwise show up in tests that rely
        // on him having none.
        TagsFixture &f = fixtures.fresh();
        f.enter(f.bo(), *f.bench, QDate(2024, 5, 1), 0);
        f.enter(f.bo(), *f.bench, QDate(2024, 5, 8), 10);
        AthleteClass teamless;
        // Only the row about the team name needs the athlete without a team; the others need Bo's
        // entries of 0 and 10.
        AthleteClass &athlete = text.contains(u"TeamName") ? teamless : f.bo();
        FakePrompter prompter;
        // A fault has to arrive as an error and not as a message box, so messages are not allowed
        // here.
        prompter.allowMessages = false;
        qint16 errorFlag = 0;
        // The faulty tag stands between two good ones, so the fault arises in the middle of a
        // filling already under way.
        const std::optional<NumberedError> fault =
            faultOf(f, athlete, "<<FirstName>> " + text + " [[Bench Press]]", errorFlag);
        QVERIFY(fault);
        QCOMPARE(fault->number(), number);
        QVERIFY2(fault->description().contains(names), qPrintable(fault->description()));
        // The 0 has replaced the 99 set by faultOf, and the -1 stays reserved for unbalanced
        // brackets.
        QCOMPARE(errorFlag, 0);
    }

    // Values are escaped for the text they go into; what the template holds
    // itself is not.
    void valuesAreEscapedForTheirTarget_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        const int rich = int(TagTarget::RichText);
        const int grid = int(TagTarget::Grid);
        const int plain = int(TagTarget::PlainText);
        // Braces and the backslash get a backslash, ë becomes its hexadecimal code eb, and Ł its
        // decimal Unicode number 321 with ? for readers that cannot show it. The template's own
        // {\b } stays a working group.
        QTest::newRow("rich text braces and backslash") << rich << "{\\b <<FirstName>>}"
                                                        << "{\\b A\\{n\\}\\\\ Zo\\'eb \\u321?}";
        // The line break between two log entries becomes \line, since RTF readers ignore a raw
        // one.
        QTest::newRow("rich text line breaks") << rich << "{[[Bench Press,!E]]}"
                                               << "{5/1/2024 200\\line 5/8/2024 225}";
        QTest::newRow("rich text keeps the not-found text as typed")
            << rich << "{<<Nick\\{name\\}>>}"
            << "{<<Nick\\{name\\} not found>>}";
        // Codes in a body are decoded before it is read: \'4e is N, \'25 is % and \'24 is $. The
        // log tag thus means Bench Press%80, and 225 * 0.8 = 180.
        QTest::newRow("rich text bodies are read as the writer escaped them")
            << rich << "{<<First\\'4eame>> [[Bench Press\\'2580]] ((Dash Score\\'24))}"
            << "{A\\{n\\}\\\\ Zo\\'eb \\u321? 180 87.5}";
        QTest::newRow("rich text not-found texts keep the body as stored")
            << rich << "{[[Dead\\{lift\\}]]}"
            << "{[[Dead\\{lift\\} log not found]]}";
        QTest::newRow("grid text") << grid << "&lt;&lt;LastName&gt;&gt;"
                                   << "&lt;O&amp;Neil&gt;";
        QTest::newRow("grid keeps escaped bodies in not-found texts")
            << grid << "[[Deadlift,~&lt;5]]"
            << "[[Deadlift,~&lt;5 log not found]]";
        // 80 percent of 225 is 180; the escaped part is read as ~<25 and takes it down to 175.
        QTest::newRow("grid reads escaped option parts") << grid << "[[Bench Press%80,~&lt;25]]"
                                                         << "175";
        QTest::newRow("plain text as it is") << plain << "<<FirstName>> <<LastName>>"
                                             << "A{n}\\ Zoë Ł <O&Neil>";
    }
    void valuesAreEscapedForTheirTarget()
    {
        QFETCH(int, target);
        QFETCH(QString, text);
        TagsFixture &f = fixtures.shared();
        AthleteClass &ann = f.ann();
        // std::exchange puts in a name full of special characters and hands back the old one,
        // which is restored before the comparison can leave the function.
        const QString first = std::exchange(ann.FirstName, QStringLiteral("A{n}\\ Zoë Ł"));
        const QString last = std::exchange(ann.LastName, QStringLiteral("<O&Neil>"));
        const QString filled = f.fill(ann, text, TagTarget(target));
        ann.FirstName = first;
        ann.LastName = last;
        QTEST(filled, "expected");
    }

    void theGivenTextIsNotChanged()
    {
        TagsFixture &f = fixtures.shared();
        const QString text = QStringLiteral("<<FirstName>> [[Bench Press]]");
        const QString copy = text;
        f.fill(f.ann(), text);
        QCOMPARE(text, copy);
    }

private:
    // shared() serves tests that read or put back what they change; fresh() serves those that edit
    // rankings or add log entries.
    TagsFixtures fixtures;
};

QTEST_GUILESS_MAIN(TestTagExpansion)
#include "tst_tagexpansion.moc"
