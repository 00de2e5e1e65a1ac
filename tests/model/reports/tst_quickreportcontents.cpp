/*
 * Checks that the contents of a quick report can be stored as one text and read back unchanged. A
 * definition is split at back quotes into sections, a section at backslashes into items, and a
 * field item at semicolons into its text and keys. Whole definitions are tried first; the splitter
 * and the section parsers are then called directly, because an absent section, an empty one and an
 * unreadable item have different outcomes. The slots share nothing but a constant, so their order
 * does not matter.
 */
#include "model/reports/QuickReportContents.h"

#include <QTest>

namespace {

// Six sections: the flag, the titles, three fonts and the field list. The titles section is two
// backslashes, which part three empty titles. Each font has seven items: name, size, four flags
// and colour. The closing back quote leaves an empty last section, which stands for no fields.
const QString DefaultDefinition =
    QStringLiteral("True`\\\\`Times New Roman\\10\\False\\False\\False\\False\\0`"
                   "Times New Roman\\10\\False\\False\\False\\False\\0`"
                   "Times New Roman\\10\\False\\False\\False\\False\\0`");

// Leaves the other members at their defaults, so a test sets just what it is about.
ReportFieldSettings field(const QString &text)
{
    ReportFieldSettings f;
    f.text = text;
    return f;
}

} // namespace

// Qt Test runs a slot once per row of the slot that has the same name plus _data. Row values must
// match the column type exactly, hence 0.f for a float column and qint64(0) for a qint64 one; a
// plain 0 there would fail at run time.
class TestQuickReportContents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultDefinitionReadsAsANewSection()
    {
        const auto read = ReadQuickReportContents(DefaultDefinition);
        QVERIFY(read);
        QCOMPARE(*read, QuickReportContents());
        // Pins the written text character for character. A round trip alone would miss a change of
        // spelling made in both the reader and the writer.
        QCOMPARE(BuildQuickReportContents(QuickReportContents()), DefaultDefinition);
    }

    void definitionSurvivesARoundTrip()
    {
        QuickReportContents contents;
        contents.showColumnHeadings = false;
        contents.leftTitle = QStringLiteral("Team \"A\"");
        contents.rightTitle = QStringLiteral("<<Date>>");
        // A fractional size and alternating flags, so that a lost decimal or two swapped
        // neighbouring flags would show in the comparison.
        contents.pageHeadingFont = {QStringLiteral("Arial"), 12.5f, true, false, true, false, 255};
        // The colour is negative, so the minus sign has to survive the trip through text.
        contents.bodyFont.colour = -2147483643; // a system colour
        ReportFieldSettings squat = field(QStringLiteral("Squat Log"));
        squat.heading = QStringLiteral("Squat");
        // widthKind gives the number its meaning: 1.5 with kind 1 is in inches, while 50 with kind
        // 2 below is a percentage.
        squat.width = 1.5f;
        squat.widthKind = 1;
        squat.hAlign = 1;
        squat.wrapText = false;
        squat.tag = QStringLiteral("[[Squat]]");
        ReportFieldSettings score = field(QStringLiteral("Strength Ranking"));
        score.width = 50;
        score.widthKind = 2;
        score.hAlign = 3;
        score.vAlign = 2;
        score.verticalBorders = true;
        score.tag = QStringLiteral("((Strength$,~<5))");
        // The middle field has nothing but its text, so its other settings must come back as
        // defaults although no key mentions them.
        contents.fields = {squat, field(QStringLiteral("Blank column")), score};

        // An empty result means accepted. This comes first because the round trip can hold only
        // for contents free of the separators.
        QCOMPARE(CheckQuickReportContents(contents), QString());
        const QString text = BuildQuickReportContents(contents);
        const auto read = ReadQuickReportContents(text);
        QVERIFY(read);
        QCOMPARE(*read, contents);
    }

    // Sections are recognised by their number, counted from the back. One is the field list, two
    // put the body font before it, five begin with the titles, and six have the flag in front of
    // those. Parts that are absent are expected to come back as defaults.
    void olderLayoutsLackSectionsAtTheFront_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("leftTitle");
        QTest::addColumn<QString>("bodyFont");
        QTest::addColumn<int>("fields");
        QTest::newRow("empty text reads nothing")
            << QString() << true << QString() << "Times New Roman" << 0;
        QTest::newRow("one section is only the fields")
            << "A\\B" << true << QString() << "Times New Roman" << 2;
        QTest::newRow("two sections: body font and fields")
            << "Arial\\12\\True\\False\\False\\False\\255`A; Tag=<<FullName>>" << true << QString()
            << "Arial" << 1;
        QTest::newRow("five sections begin with the titles")
            << "Left\\\\`F1`F2`Body`X" << true << "Left"
            << "Body" << 1;
        QTest::newRow("six sections with an empty field list")
            << "False`L\\C\\R`a`b`c`" << true << "L"
            << "c" << 0;
        QTest::newRow("seven sections are not read")
            << "True`L`a`b`c`d`e" << false << QString() << QString() << 0;
        // Seven back quotes part eight sections, the last being a single blank.
        QTest::newRow("eight sections are not read")
            << "``````` " << false << QString() << QString() << 0;
    }
    void olderLayoutsLackSectionsAtTheFront()
    {
        QFETCH(QString, definition);
        QFETCH(bool, readable);
        const auto read = ReadQuickReportContents(definition);
        QCOMPARE(bool(read), readable);
        QCOMPARE(bool(SplitQuickReportContents(definition)), readable);
        // An unreadable definition gives no value to dereference, so the expectations in those
        // rows are mere fillers.
        if (!readable)
            return;
        QTEST(read->leftTitle, "leftTitle");
        QTEST(read->bodyFont.name, "bodyFont");
        QTEST(int(read->fields.size()), "fields");
    }

    void twoSectionDefinitionKeepsTheCallersFlagAndTitles()
    {
        const auto sections = SplitQuickReportContents(
            QStringLiteral("Arial\\12\\True\\False\\False\\False\\255`A; Tag=<<FullName>>"));
        QVERIFY(sections);
        // An absent section is distinct from an empty one. The parsers below accept the absent
        // state and leave the caller's variables as they were, which is why "kept" must survive.
        QVERIFY(!sections->flag && !sections->titles);
        bool flag = false;
        QString left = QStringLiteral("kept"), centre, right;
        ParseQuickReportFlag(sections->flag, flag);
        ParseQuickReportTitles(sections->titles, left, centre, right);
        QCOMPARE(flag, false);
        QCOMPARE(left, QStringLiteral("kept"));
        // An absent font section gives the default font with colour 0, unlike the empty list in
        // the next test, which gives 255.
        QCOMPARE(ParseQuickReportFont(sections->pageHeadingFont), QuickReportFont());
        const QuickReportFont body = ParseQuickReportFont(sections->bodyFont);
        QCOMPARE(body,
                 (QuickReportFont{QStringLiteral("Arial"), 12, true, false, false, false, 255}));
        QCOMPARE(sections->fields->size(), 1);
    }

    void fontListsTakeDefaultsItemByItem_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("name");
        QTest::addColumn<float>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<qint64>("colour");
        QTest::newRow("name and size only") << "Arial\\9"
                                            << "Arial" << 9.f << false << qint64(0);
        QTest::newRow("present but empty is colour 255")
            << ""
            << "Times New Roman" << 10.f << false << qint64(255);
        // Each bad item falls back alone: "big" becomes 10, "yes" becomes false and "red" becomes
        // 0, while the name Arial is still used.
        QTest::newRow("unreadable size and flag take defaults")
            << "Arial\\big\\yes\\False\\False\\False\\red"
            << "Arial" << 10.f << false << qint64(0);
        QTest::newRow("flags in any case") << "Arial\\8.5\\TRUE"
                                           << "Arial" << 8.5f << true << qint64(0);
        // A comma is not taken as a decimal mark, so the expected size is 10 and not 10.5.
        QTest::newRow("size read with a point whatever the locale")
            << "Arial\\10,5"
            << "Arial" << 10.f << false << qint64(0);
    }
    void fontListsTakeDefaultsItemByItem()
    {
        QFETCH(QString, section);
        // Splitting an empty string would give a list with one empty item, so the list without
        // items has to be made by hand to reach the colour 255 case.
        const QStringList items = section.isEmpty() ? QStringList() : section.split(u'\\');
        const QuickReportFont font = ParseQuickReportFont(items);
        QTEST(font.name, "name");
        QTEST(font.size, "size");
        QTEST(font.bold, "bold");
        QTEST(font.colour, "colour");
    }

    void titlesChangeOnlyTheItemsGiven()
    {
        QString left = QStringLiteral("l"), centre = QStringLiteral("c"),
                right = QStringLiteral("r");
        // An empty item counts as given: the middle title "c" is overwritten with "". In the
        // shorter list that follows, the third item is missing, so "Date" stays.
        ParseQuickReportTitles(QStringList{"Team", "", "Date"}, left, centre, right);
        QCOMPARE(QStringList({left, centre, right}), QStringList({"Team", "", "Date"}));
        ParseQuickReportTitles(QStringList{"A", "B"}, left, centre, right);
        QCOMPARE(QStringList({left, centre, right}), QStringList({"A", "B", "Date"}));
    }

    void flagKeepsTheCallersValueWhenUnreadable()
    {
        // Starts as true so that a fallback to false on "maybe" would be noticed.
        bool flag = true;
        ParseQuickReportFlag(QStringList{"maybe"}, flag);
        QCOMPARE(flag, true);
        ParseQuickReportFlag(QStringList{"false"}, flag);
        QCOMPARE(flag, false);
        ParseQuickReportFlag(QStringList(), flag);
        QCOMPARE(flag, false);
    }

    void fieldItemsAreRead_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<float>("width");
        QTest::addColumn<int>("widthKind");
        QTest::addColumn<int>("hAlign");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<QString>("tag");
        QTest::newRow("text alone") << "Score"
                                    << "" << 0.f << 0 << 0 << true << "";
        QTest::newRow("percent width") << "Score; Width=50%"
                                       << "" << 50.f << 2 << 0 << true << "";
        QTest::newRow("inch width") << "Score; Width=0.75"
                                    << "" << 0.75f << 1 << 0 << true << "";
        // A bad number drops the kind along with the width, so the field counts as having no width
        // set.
        QTest::newRow("width not a number") << "Score; Width=abc"
                                            << "" << 0.f << 0 << 0 << true << "";
        QTest::newRow("bare percent") << "Score; Width=%"
                                      << "" << 0.f << 0 << 0 << true << "";
        QTest::newRow("keys and values in any case") << "Score; halign=JUSTIFY; NOWRAPTEXT"
                                                     << "" << 0.f << 0 << 3 << false << "";
        // The accepted spelling is "Center", as the writer puts it; an unknown word leaves the
        // alignment at 0.
        QTest::newRow("unknown alignment word") << "Score; HAlign=Centre"
                                                << "" << 0.f << 0 << 0 << true << "";
        // What follows the second equals sign is lost, which is why a heading containing one is
        // refused by the check.
        QTest::newRow("second equals sign ends the value") << "Score; Heading=A=B; Tag=a=b"
                                                           << "A" << 0.f << 0 << 0 << true << "a";
        QTest::newRow("blank after the equals sign stays") << "Score; Heading= Max"
                                                           << " Max" << 0.f << 0 << 0 << true << "";
        QTest::newRow("later key wins") << "Score; HAlign=Right; halign=left"
                                        << "" << 0.f << 0 << 0 << true << "";
        QTest::newRow("key without a value") << "Score; Heading; Tag"
                                             << "" << 0.f << 0 << 0 << true << "";
        // The key is compared with its trailing blank, so "Tag " is not "Tag" and the value is
        // dropped.
        QTest::newRow("blank before equals is an unknown key") << "Score; Tag =[[x]]"
                                                               << "" << 0.f << 0 << 0 << true << "";
    }
    void fieldItemsAreRead()
    {
        QFETCH(QString, item);
        const ReportFieldSettings f = ParseReportFieldSettings(item);
        QCOMPARE(f.text, QStringLiteral("Score"));
        QTEST(f.heading, "heading");
        QTEST(f.width, "width");
        QTEST(int(f.widthKind), "widthKind");
        QTEST(int(f.hAlign), "hAlign");
        QTEST(f.wrapText, "wrap");
        QTEST(f.tag, "tag");
    }

    void fieldItemIsWrittenInTheFixedOrder()
    {
        // Settings at their defaults are not written, so nothing but the text remains.
        QCOMPARE(BuildReportFieldSettings(field(QStringLiteral("Squat Log"))),
                 QStringLiteral("Squat Log"));
        ReportFieldSettings squat = field(QStringLiteral("Squat Log"));
        // The members are set in the reverse of the written order, to show that the order in the
        // text comes from the writer.
        squat.tag = QStringLiteral("[[Squat]]");
        squat.wrapText = false;
        squat.hAlign = 1;
        squat.widthKind = 1;
        squat.width = 1.5f;
        squat.heading = QStringLiteral("Squat");
        const QString item = BuildReportFieldSettings(squat);
        QCOMPARE(item,
                 QStringLiteral("Squat Log; Heading=Squat; Width=1.5; HAlign=Center; NoWrapText; "
                                "Tag=[[Squat]]"));
        QCOMPARE(ParseReportFieldSettings(item), squat);
        // Reading ignores case and writing restores the standard spelling, so an item can change
        // its text here without changing its meaning.
        QCOMPARE(BuildReportFieldSettings(ParseReportFieldSettings("Score; halign=JUSTIFY")),
                 QStringLiteral("Score; HAlign=Justify"));
        QCOMPARE(ParseReportFieldSettings(QString()), ReportFieldSettings());
    }

    // Each row breaks one rule in otherwise default contents, so a refusal can have no other
    // cause.
    void reservedCharactersAreRefused_data()
    {
        QTest::addColumn<QuickReportContents>("contents");
        QuickReportContents title;
        title.centreTitle = QStringLiteral("A`B");
        QuickReportContents font;
        font.bodyFont.name = QStringLiteral("Odd\\Font");
        QuickReportContents heading;
        heading.fields = {field(QStringLiteral("Score"))};
        heading.fields[0].heading = QStringLiteral("a=b");
        QuickReportContents text;
        text.fields = {field(QStringLiteral("Score; x"))};
        QuickReportContents nameless;
        // An empty last section reads as no fields, so a lone field without a text could not be
        // told from an empty list.
        nameless.fields = {field(QString())};
        QTest::newRow("back quote in a title") << title;
        QTest::newRow("backslash in a font name") << font;
        QTest::newRow("equals sign in a heading") << heading;
        QTest::newRow("semicolon in a field's text") << text;
        QTest::newRow("field without a text") << nameless;
    }
    void reservedCharactersAreRefused()
    {
        QFETCH(QuickReportContents, contents);
        QVERIFY(!CheckQuickReportContents(contents).isEmpty());
    }
};

// Supplies a main function without a GUI application. The moc include after it is needed because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestQuickReportContents)
#include "tst_quickreportcontents.moc"
