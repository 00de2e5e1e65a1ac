/*
 * Checks reading and writing of rich text by passing strings and documents through ReadRtf and
 * WriteRtf. Reading fills a QTextDocument and returns a list of problems, which damaged input
 * makes non-empty while the text that could be read is kept. Some tests start from RTF and inspect
 * the document; others start from a document, write it, and read the result back into a fresh one.
 * The tag tests look into the written RTF itself, since a tag broken up by control words would
 * still read back correctly.
 */
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QGuiApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The position counts through the whole document, with one for each paragraph break. It has to
// name an existing character: Qt refuses a position out of range and the cursor would stay at the
// start.
QTextCharFormat formatAt(QTextDocument &document, int position)
{
    QTextCursor cursor(&document);
    cursor.setPosition(position + 1); // the format of the character before the cursor
    return cursor.charFormat();
}

} // namespace

class TestRtf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsAndRoundTrips_data()
    {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("plainText");
        QTest::addColumn<bool>("complete");

        // One space after a control word belongs to that word, so the doubled spaces leave a
        // single one in the text. A raw line feed in the RTF adds nothing, while \line and \page
        // both show up as line ends in the plain text.
        QTest::newRow("formatting and paragraphs")
            << QStringLiteral(
                   "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman "
                   "Times New Roman;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0"
                   "\\blue255;}\n\\pard\\f1\\fs28\\b Bold\\b0  \\i it\\i0  \\ul u\\ulnone  "
                   "\\strike s\\strike0  \\cf1 red\\cf0  \\highlight2 hi\\par\n\\qc centre"
                   "\\par\\pard\\qr right\\par\\qj just\\line next\\tab t\\page after}")
            << QStringLiteral("Bold it u s red hi\ncentre\nright\njust\nnext\tt\nafter") << true;
        // Byte 0x81 has no character in this code page and comes through as U+0081. Hexadecimal
        // digits are taken in either case.
        QTest::newRow("code page 1252 from 0x80 to 0x9F and above")
            << QStringLiteral("{\\rtf1\\ansi \\'80\\'85\\'93\\'94\\'8a\\'9f\\'81 \\'e9\\'FC}")
            << QString::fromUtf8("€…“”ŠŸ\u0081 éü") << true;
        QTest::newRow("unicode with fallbacks")
            << QStringLiteral(
                   "{\\rtf1 a\\u8364?b{\\uc2\\u916 XYc}{\\uc0\\u-223 d}\\u937\\'4fe\\u99999?}")
            << QString::fromUtf8("a€bΔcＡdΩe\uFFFD") << true;
        QTest::newRow("nested groups") << QStringLiteral("{\\rtf1 a{\\b b{\\i c{{{d}}}}e}f}")
                                       << QStringLiteral("abcdef") << true;
        QTest::newRow("field shows only its result")
            << QStringLiteral("{\\rtf1 x{\\field{\\*\\fldinst HYPERLINK \"http://a\"}{\\fldrslt "
                              "{\\ul link}}}y{\\field{\\fldinst PAGE}{\\fldrslt 3}}}")
            << QStringLiteral("xlinky3") << true;
        // \bin4 takes the next four characters raw, here two closing braces, an opening one and a
        // backslash. The brace after them closes the picture; counting the raw ones would
        // unbalance the groups and lose the "b".
        QTest::newRow("skipped destinations and binary data")
            << QStringLiteral("{\\rtf1 {\\*\\generator Other 1.0;}{\\stylesheet{\\s0 Normal;}}"
                              "{\\info{\\title T}}{\\pict\\pngblip 89504e47}a{\\object\\objemb"
                              "{\\*\\objdata 0102}}{\\pict\\bin4 }}{\\}b{\\*\\unknown{c}d}}")
            << QStringLiteral("ab") << true;
        QTest::newRow("escaped characters")
            << QStringLiteral("{\\rtf1 \\\\ \\{ \\}\\~x}") << QStringLiteral("\\ { } x") << true;
        // Line ends and a NUL behind the last brace are no problem, unlike the extra brace and
        // text two rows further down.
        QTest::newRow("line ends and a NUL after the end")
            << QString(u"{\\rtf1 a}\r\n" + QString(QChar())) << QStringLiteral("a") << true;
        QTest::newRow("unclosed group")
            << QStringLiteral("{\\rtf1 a{\\b b") << QStringLiteral("ab") << false;
        QTest::newRow("closing brace too many")
            << QStringLiteral("{\\rtf1 a}}b") << QStringLiteral("a") << false;
        // The "x" at the bottom is dropped, but the braces are still matched, so the "b" after
        // them is read at the outer level.
        QTest::newRow("groups nested too deeply")
            << u"{\\rtf1 a" + QString(5000, u'{') + u"x" + QString(5000, u'}') + u"b}"
            << QStringLiteral("ab") << false;
        QTest::newRow("binary data past the end")
            << QStringLiteral("{\\rtf1 a{\\pict\\bin99999 xx}}") << QStringLiteral("a") << false;
        // Digits that are not hexadecimal stay in the text as "zz".
        QTest::newRow("damaged hexadecimal and trailing backslash")
            << QStringLiteral("{\\rtf1 a\\'zzb\\") << QStringLiteral("azzb") << false;
        QTest::newRow("not rich text")
            << QStringLiteral("just words") << QStringLiteral("just words") << false;
    }

    void readsAndRoundTrips()
    {
        QFETCH(QString, rtf);
        QFETCH(QString, plainText);
        QFETCH(bool, complete);

        QTextDocument document;
        const RtfReading reading = ReadRtf(rtf, document);
        QCOMPARE(document.toPlainText(), plainText);
        QCOMPARE(reading.problems.isEmpty(), complete);

        // Whatever the input's damage, the RTF written from the document must read without
        // problems.
        const QString written = WriteRtf(document);
        QTextDocument again;
        QCOMPARE(ReadRtf(written, again).problems, QStringList());
        QCOMPARE(again.toPlainText(), plainText);
        // Writing what was read back has to give the identical string, so the writer's output must
        // not depend on how the document came about.
        QCOMPARE(WriteRtf(again), written);
    }

    void formattingIsRead()
    {
        QTextDocument document;
        ReadRtf(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
                               "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                               "\\f1\\fs28\\b B\\b0 n\\i I\\i0\\ul U\\ulnone\\strike S\\strike0"
                               "\\cf1 R\\cf0\\highlight2 H\\par\\qc C\\par\\pard\\qr R\\par\\qj J"
                               "\\page\\plain P}"),
                document);
        QCOMPARE(document.toPlainText(), QStringLiteral("BnIUSRH\nC\nR\nJ\nP"));

        // \fs counts half points, so 28 is 14 points.
        const QTextCharFormat bold = formatAt(document, 0);
        QCOMPARE(bold.fontFamilies().toStringList(), QStringList{"Times New Roman"});
        QCOMPARE(bold.fontPointSize(), 14.0);
        QCOMPARE(bold.fontWeight(), int(QFont::Bold));
        QCOMPARE(formatAt(document, 1).fontWeight(), int(QFont::Normal));
        QVERIFY(formatAt(document, 2).fontItalic());
        QVERIFY(formatAt(document, 3).fontUnderline());
        QVERIFY(!formatAt(document, 3).fontItalic());
        QVERIFY(formatAt(document, 4).fontStrikeOut());
        QCOMPARE(formatAt(document, 5).foreground().color(), QColor(Qt::red));
        // \cf0 takes the colour away again instead of setting black, so no brush is left.
        QCOMPARE(formatAt(document, 6).foreground().style(), Qt::NoBrush);
        // The colour table opens with an empty entry 0, which makes red number 1 and blue number
        // 2.
        QCOMPARE(formatAt(document, 6).background().color(), QColor(Qt::blue));

        QTextBlock block = document.begin();
        QCOMPARE(block.blockFormat().alignment(), Qt::AlignLeft);
        block = block.next();
        QCOMPARE(block.blockFormat().alignment(), Qt::AlignHCenter);
        block = block.next();
        QCOMPARE(block.blockFormat().alignment(), Qt::AlignRight);
        block = block.next();
        QCOMPARE(block.blockFormat().alignment(), Qt::AlignJustify);
        block = block.next();
        // \page starts a new paragraph that carries the break, rather than adding a character.
        QCOMPARE(block.blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
        // \plain returns to the \deff0 font and to RTF's default of 12 points; without it the "P"
        // would keep Times New Roman at 14.
        QCOMPARE(formatAt(document, block.position()).fontFamilies().toStringList(),
                 QStringList{"Arial"});
        QCOMPARE(formatAt(document, block.position()).fontPointSize(), 12.0);
    }

    void writtenFormattingComesBack()
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        QTextCharFormat plain;
        plain.setFontFamilies(QStringList{"Liberation Serif"});
        plain.setFontPointSize(11);
        QTextCharFormat styled = plain;
        styled.setFontFamilies(QStringList{"Liberation Mono"});
        // A half point survives because it is written as a whole number, 37 half points.
        styled.setFontPointSize(18.5);
        styled.setFontWeight(QFont::Bold);
        styled.setFontItalic(true);
        styled.setFontUnderline(true);
        styled.setFontStrikeOut(true);
        styled.setForeground(QColor(10, 20, 30));
        styled.setBackground(QColor(200, 210, 220));
        cursor.insertText(QStringLiteral("plain "), plain);
        cursor.insertText(QString::fromUtf8("€ Δ {\\}\t"), styled);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        // No text goes into this paragraph, so its character format exists only on the block and
        // has to be written from there.
        cursor.insertBlock(centred, styled);
        QTextBlockFormat newPage;
        newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.insertBlock(newPage, plain);
        cursor.insertText(QStringLiteral("last"), plain);

        const QString written = WriteRtf(document);
        QVERIFY(written.contains(QStringLiteral("\\'80 \\u916? \\{\\\\\\}\\tab ")));
        QTextDocument read;
        QCOMPARE(ReadRtf(written, read).problems, QStringList());
        // Raw text keeps Qt's own separator characters, which plain text would turn into line
        // feeds.
        QCOMPARE(read.toRawText(), document.toRawText());
        QCOMPARE(read.blockCount(), 3);

        // "plain " fills positions 0 to 5, so 6 is the euro sign, the first styled character.
        const QTextCharFormat back = formatAt(read, 6);
        QCOMPARE(back.fontFamilies().toStringList(), QStringList{"Liberation Mono"});
        QCOMPARE(back.fontPointSize(), 18.5);
        QCOMPARE(back.fontWeight(), int(QFont::Bold));
        QVERIFY(back.fontItalic() && back.fontUnderline() && back.fontStrikeOut());
        QCOMPARE(back.foreground().color(), QColor(10, 20, 30));
        QCOMPARE(back.background().color(), QColor(200, 210, 220));
        QCOMPARE(formatAt(read, 0).fontFamilies().toStringList(), QStringList{"Liberation Serif"});
        QCOMPARE(formatAt(read, 0).fontPointSize(), 11.0);

        const QTextBlock empty = read.begin().next();
        QCOMPARE(empty.blockFormat().alignment(), Qt::AlignHCenter);
        QCOMPARE(empty.charFormat().fontPointSize(), 18.5);
        QCOMPARE(empty.next().blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
    }

    void tagsStayWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("boldFrom");
        QTest::addColumn<int>("boldTo");
        QTest::addColumn<QString>("tag");

        // Bold covers "h Pr", so it both starts and ends inside the tag.
        QTest::newRow("log tag") << QStringLiteral("x [[Bench Press]] y") << 8 << 12
                                 << QStringLiteral("[[Bench Press]]");
        QTest::newRow("ranking tag")
            << QStringLiteral("((Strength)) y") << 2 << 5 << QStringLiteral("((Strength))");
        QTest::newRow("special tag")
            << QStringLiteral("<<FullName>>") << 0 << 4 << QStringLiteral("<<FullName>>");
        // Bold starts at the "n" and runs to the end of the text. The tag must stay in one piece
        // while " tail" remains bold.
        QTest::newRow("formatting that runs past the tag's end")
            << QStringLiteral("[[Bench]] tail") << 4 << 14 << QStringLiteral("[[Bench]]");
        QTest::newRow("bracketed word")
            << QStringLiteral("[Bench]") << 1 << 4 << QStringLiteral("[Bench]");
    }

    void tagsStayWhole()
    {
        QFETCH(QString, text);
        QFETCH(int, boldFrom);
        QFETCH(int, boldTo);
        QFETCH(QString, tag);

        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(text);
        // Moving with the anchor kept selects from boldFrom up to, but not including, boldTo;
        // merging then changes the weight alone.
        cursor.setPosition(boldFrom);
        cursor.setPosition(boldTo, QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.mergeCharFormat(bold);

        const QString written = WriteRtf(document);
        // A change of format inside the tag would put control words between its letters, and the
        // search for the unbroken tag would fail.
        QVERIFY2(written.contains(tag), qPrintable(written));
        QTextDocument read;
        ReadRtf(written, read);
        QCOMPARE(read.toPlainText(), text);
        // Outside the tag the formatting stays as it was.
        if (!text.endsWith(tag))
            QCOMPARE(formatAt(read, text.size() - 1).fontWeight(),
                     formatAt(document, text.size() - 1).fontWeight());
    }
};

// QTextDocument works with fonts and so needs a QGuiApplication, which the guiless main would not
// create.
QTEST_MAIN(TestRtf)
#include "tst_rtf.moc"
