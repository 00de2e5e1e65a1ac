/*
 * Checks the conversion of plain text to RTF and back. The first table fixes the exact escapes and
 * what they read back as, which differs from the input where line breaks are unified or control
 * characters dropped. The second feeds the reader forms that the escaper itself does not produce
 * in the first table.
 */
#include "common/RtfText.h"

#include <QTest>

class TestRtfText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textIsEscapedAndReadBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("readBack");

        QTest::newRow("plain") << "Squat 225"
                               << "Squat 225"
                               << "Squat 225";
        QTest::newRow("braces and backslash") << "{a}\\b"
                                              << "\\{a\\}\\\\b"
                                              << "{a}\\b";
        // Characters in code page 1252 become hex bytes: ë is EB and € is 80.
        QTest::newRow("code page 1252") << "Zoë €"
                                        << "Zo\\'eb \\'80"
                                        << "Zoë €";
        // Ł and ź lie outside the code page and are written as decimal code units 321 and 378. The
        // question mark is the fallback for older readers and must be skipped on reading, while ó
        // still fits as F3.
        QTest::newRow("beyond the code page") << "Łódź"
                                              << "\\u321?\\'f3d\\u378?"
                                              << "Łódź";
        // RTF takes a signed 16-bit number here: 0xFB01 is 64257, and 64257 - 65536 = -1279.
        QTest::newRow("beyond 16 bits signed")
            << QString(QChar(0xFB01)) << "\\u-1279?" << QString(QChar(0xFB01));
        // The pair counts as one break and comes back as a single LF.
        QTest::newRow("CR LF") << "200\r\n225"
                               << "200\\line 225"
                               << "200\n225";
        QTest::newRow("LF and CR") << "a\nb\rc"
                                   << "a\\line b\\line c"
                                   << "a\nb\nc";
        QTest::newRow("tab, no-break space and hyphen")
            << QString("a\tb") + QChar(0xA0) + QChar(0x2011) << "a\\tab b\\~\\_"
            << QString("a\tb") + QChar(0xA0) + QChar(0x2011);
        QTest::newRow("other control characters") << QString("a") + QChar(7) + "b"
                                                  << "ab"
                                                  << "ab";
    }
    void textIsEscapedAndReadBack()
    {
        QFETCH(QString, text);
        QFETCH(QString, rtf);
        QCOMPARE(EscapeRtfText(text), rtf);
        QTEST(UnescapeRtfText(rtf), "readBack");
    }

    void otherWritersTextIsRead_data()
    {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("text");

        // One blank ends a control word and belongs to it. Of the two after \b0 only the second is
        // text.
        QTest::newRow("groups and control words dropped") << "{\\b Bench}\\b0  Press"
                                                          << "Bench Press";
        QTest::newRow("raw line breaks dropped") << "Bench\r\n Press"
                                                 << "Bench Press";
        // The hex escape as a whole is the one fallback character to skip, so x survives.
        QTest::newRow("hex fallback of a unicode escape") << "\\u321\\'3fx"
                                                          << "Łx";
        QTest::newRow("optional hyphen dropped") << "Bench\\-press"
                                                 << "Benchpress";
        QTest::newRow("trailing backslash dropped") << "Bench\\"
                                                    << "Bench";
        // A single digit cannot form a byte and stays as ordinary text.
        QTest::newRow("short hex escape") << "a\\'4"
                                          << "a4";
    }
    void otherWritersTextIsRead()
    {
        QFETCH(QString, rtf);
        QTEST(UnescapeRtfText(rtf), "text");
    }
};

QTEST_GUILESS_MAIN(TestRtfText)
#include "tst_rtftext.moc"
