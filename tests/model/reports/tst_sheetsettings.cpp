/*
 * Checks the sheet arithmetic behind card layouts: paper sizes looked up by code, lengths turned
 * into text and back, and the card size or margin that fits a sheet. Lengths are in inches. Most
 * expectations can be worked out by hand from the row, and the tests cover refused sizes,
 * unreadable texts and exact halves as well as plain cases.
 */
#include "model/reports/SheetSettings.h"

#include <QTest>

// The designer's paper list, the card size texts and Auto Size.
class TestSheetSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void papersHaveTheirStandardSizes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("height");
        QTest::newRow("Letter") << 1 << 8.5f << 11.f;
        QTest::newRow("Executive") << 7 << 7.25f << 10.5f;
        QTest::newRow("A3") << 8 << 11.69f << 16.54f;
        QTest::newRow("A4") << 9 << 8.27f << 11.69f;
        QTest::newRow("B4") << 12 << 9.84f << 13.94f;
        QTest::newRow("B5") << 13 << 7.17f << 10.12f;
        QTest::newRow("Envelope #14") << 23 << 5.f << 11.5f;
        QTest::newRow("U.S. Fanfold") << 39 << 14.875f << 11.f;
    }

    void papersHaveTheirStandardSizes()
    {
        QFETCH(int, code);
        QFETCH(float, width);
        QFETCH(float, height);
        const auto papers = SheetSettings::papers();
        // Pins the length of the list, although the rows look at just eight of the eleven papers.
        // The search goes by code, so the order of the list is free.
        QCOMPARE(papers.size(), std::size_t(11));
        const auto paper = std::find_if(papers.begin(), papers.end(),
                                        [code](const auto &p) { return p.code == code; });
        // Must come before the iterator is used, as the end iterator cannot be dereferenced.
        QVERIFY(paper != papers.end());
        QCOMPARE(paper->width, width);
        QCOMPARE(paper->height, height);
    }

    void sizesAreWrittenAndReadAsTheListsShowThem()
    {
        // The text has no zero before the decimal point, and the whole length below has no
        // decimals.
        QCOMPARE(SheetSettings::customText(0.75f, 10.5f), QStringLiteral("Custom .75 x 10.5"));
        QCOMPARE(SheetSettings::lengthText(11), QStringLiteral("11"));
        const SheetSettings::SizeText custom =
            SheetSettings::readSize(QStringLiteral("Custom 3.75 x 10.5"));
        QVERIFY(custom.twoParts);
        QCOMPARE(*custom.width, 3.75f);
        QCOMPARE(*custom.height, 10.5f);
        QVERIFY(!SheetSettings::readSize(QStringLiteral("Custom")).twoParts);
        // Exact halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
        QCOMPARE(*SheetSettings::readCount(QStringLiteral("2.5")), qint16(2));
        QCOMPARE(*SheetSettings::readCount(QStringLiteral("3.5")), qint16(4));
        QVERIFY(!SheetSettings::readNumber(QStringLiteral("abc")));
    }

    void autoSizeFillsTheSheet_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<float>("margin");
        QTest::addColumn<int>("across");
        QTest::addColumn<float>("spacing");
        QTest::addColumn<int>("allowance");
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("height");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("letter portrait") << 0 << 0.5f << 1 << 0.f << 0 << 7.5f << 10.f << "";
        // Landscape swaps the sheet's sides before the margins come off: 11 - 1 = 10 wide and 8.5
        // - 1 = 7.5 high.
        QTest::newRow("letter landscape") << 1 << 0.5f << 1 << 0.f << 0 << 10.f << 7.5f << "";
        // Two cards have one gap between them: (8.5 - 0.25 - 0.25 - 0.5) / 2 = 3.75 wide.
        QTest::newRow("two across") << 0 << 0.25f << 2 << 0.5f << 0 << 3.75f << 10.5f << "";
        // The allowance comes off the height alone: 11 - 1 - 2 = 8.
        QTest::newRow("heading rows") << 0 << 0.5f << 1 << 0.f << 2 << 7.5f << 8.f << "";
        // 8.5 - 10 leaves -1.5 for the width, so the size is refused with this title.
        QTest::newRow("margins wider than the sheet")
            << 0 << 5.f << 1 << 0.f << 0 << -1.5f << 1.f << "Invalid Card Width";
        QTest::newRow("no cards across counts as one")
            << 0 << 0.5f << 0 << 0.f << 0 << 7.5f << 10.f << "";
    }

    void autoSizeFillsTheSheet()
    {
        QFETCH(int, orientation);
        QFETCH(float, margin);
        QFETCH(int, across);
        QFETCH(float, spacing);
        QFETCH(int, allowance);
        QFETCH(float, width);
        QFETCH(float, height);
        QFETCH(QString, refusal);
        // Designated initialisers must stay in the order in which the members are declared.
        const auto size = SheetSettings::autoSize({.orientation = qint16(orientation),
                                                   .sheetWidth = 8.5f,
                                                   .sheetHeight = 11,
                                                   .marginTop = margin,
                                                   .marginBottom = margin,
                                                   .marginLeft = margin,
                                                   .marginRight = margin,
                                                   .horizontalSpace = spacing,
                                                   .columns = qint16(across),
                                                   .rows = 1,
                                                   .headerAllowance = allowance});
        QCOMPARE(size.refusalTitle, refusal);
        // For a refused size just the title is compared, so the width and height in that row are
        // not tested.
        if (refusal.isEmpty()) {
            QCOMPARE(size.width, width);
            QCOMPARE(size.height, height);
        }
    }

    void headingRowsTakeWholeInches()
    {
        QCOMPARE(SheetSettings::headerAllowance({}, 15), 0);
        // An inch is 1440 twips. 345 twips are about 0.24 inch and give 0, so a started inch is
        // not rounded up; 1.6 inches give 2, so the fraction is not simply cut off either.
        QCOMPARE(SheetSettings::headerAllowance({21}, 15), 0);  // 345 twips
        QCOMPARE(SheetSettings::headerAllowance({150}, 15), 2); // 1.6 inches
    }

    void centringSplitsWhatTheCardsLeave_data()
    {
        QTest::addColumn<float>("sheet");
        QTest::addColumn<int>("cards");
        QTest::addColumn<float>("card");
        QTest::addColumn<float>("margin");
        QTest::newRow("one card on Letter") << 8.5f << 1 << 7.5f << 0.5f;
        QTest::newRow("two cards across") << 11.0f << 2 << 5.0f << 0.5f;
        // 8.5 - 3 × 2.6 leaves 0.7, and half of that is 0.35.
        QTest::newRow("to hundredths") << 8.5f << 3 << 2.6f << 0.35f;
        // The exact half of 0.25 is 0.125, which goes to the even hundredth 0.12 and not to 0.13.
        QTest::newRow("half a hundredth to even") << 8.5f << 1 << 8.25f << 0.12f;
        // The margin may be negative: (8.5 - 10) / 2 = -0.75 is returned as it is, with no clamp
        // to zero.
        QTest::newRow("cards wider than the sheet") << 8.5f << 2 << 5.0f << -0.75f;
        // Zero cards take up no room, so the margin is half the sheet; Auto Size, by contrast,
        // counts zero across as one.
        QTest::newRow("no cards") << 8.5f << 0 << 7.5f << 4.25f;
    }

    void centringSplitsWhatTheCardsLeave()
    {
        QFETCH(float, sheet);
        QFETCH(int, cards);
        QFETCH(float, card);
        QFETCH(float, margin);
        QCOMPARE(SheetSettings::centredMargin(sheet, qint16(cards), card), margin);
    }
};

QTEST_GUILESS_MAIN(TestSheetSettings)
#include "tst_sheetsettings.moc"
