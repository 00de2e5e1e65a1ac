/*
 * Checks RichTextBox through its public calls, its signals and simulated keys and clicks. Most
 * cases load the Sample RTF, pick a piece of it by its text with select(), and compare a property
 * of the selection, where an empty optional means that the selected characters or paragraphs
 * differ. The first test runs from a table: a row names a Query, read() turns it into the matching
 * call, and toVariant() brings results of different types into a QVariant that can be compared.
 * The tests build their own boxes, so none depends on what another left behind.
 */
#include "platform/ui/RichTextBox.h"

#include "support/WindowGrabs.h"

#include <QAbstractTextDocumentLayout>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// "plain bold it ul times big red" / "centred" / "right", each word but the
// first formatted differently, the paragraphs aligned left, centre, right.
const QString Sample = QStringLiteral(
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
    "{\\colortbl;\\red255\\green0\\blue0;}\n"
    "\\pard\\ql\\f0\\fs24 plain \\b bold\\b0  \\i it\\i0  \\ul ul\\ulnone  \\f1 times\\f0  "
    "\\fs40 big\\fs24  \\cf1 red\\cf0\\par\\pard\\qc centred\\par\\pard\\qr right}");

// Stands for a property in a data row, since the calls behind it return different types and could
// not share a column themselves.
enum class Query
{
    FontName,
    FontSize,
    Bold,
    Italic,
    Underline,
    Colour,
    Alignment
};

} // namespace

// Lets a Query travel in a test data column. The macro specialises a Qt template and has to stand
// in the global namespace, which is why the unnamed namespace is closed before it and opened again
// after it.
Q_DECLARE_METATYPE(Query)

namespace {

// An empty optional becomes an invalid QVariant, which keeps a mixed selection apart from a
// property that is plainly false or 0.
template <typename T> QVariant toVariant(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

QVariant read(const RichTextBox &box, Query query)
{
    // There is no default label, so a compiler can warn when Query gains a value without a case
    // here.
    switch (query) {
    case Query::FontName:
        return toVariant(box.SelFontName());
    case Query::FontSize:
        return toVariant(box.SelFontSize());
    case Query::Bold:
        return toVariant(box.SelBold());
    case Query::Italic:
        return toVariant(box.SelItalic());
    case Query::Underline:
        return toVariant(box.SelUnderline());
    case Query::Colour:
        return toVariant(box.SelColor());
    case Query::Alignment:
        return toVariant(box.SelAlignment());
    }
    return {};
}

// Selects the first place where the text occurs: "red" finds the word of its own, not the end of
// "centred" further on. Text() joins paragraphs with a line feed, so "red\ncen" reaches across two
// of them. A text that is not found fails the running test and leaves the old selection.
void select(RichTextBox &box, const QString &text)
{
    const int start = box.Text().indexOf(text);
    QVERIFY2(start >= 0, qPrintable(text));
    box.setSelStart(start);
    box.setSelLength(int(text.size()));
}

// Counts the lines as laid out, wrapped ones included: one long paragraph broken into three lines
// gives 3.
int lineCount(const QTextDocument &document)
{
    int lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    return lines;
}

} // namespace

class TestRichTextBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void selectionFormatReadsAsNullWhenMixed_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("caretOffset"); // -1 selects the text, else caret in it
        QTest::addColumn<Query>("query");
        QTest::addColumn<QVariant>("expected");

        const QVariant mixed;
        QTest::newRow("one font") << "plain" << -1 << Query::FontName << QVariant("Arial");
        QTest::newRow("two fonts") << "ul times" << -1 << Query::FontName << mixed;
        // RTF gives font sizes in half points: \fs40 is 40 / 2 = 20 points.
        QTest::newRow("one size") << "big" << -1 << Query::FontSize << QVariant(20.0);
        QTest::newRow("two sizes") << "ig re" << -1 << Query::FontSize << mixed;
        QTest::newRow("bold") << "bold" << -1 << Query::Bold << QVariant(true);
        QTest::newRow("not bold") << "plain" << -1 << Query::Bold << QVariant(false);
        QTest::newRow("partly bold") << "n bo" << -1 << Query::Bold << mixed;
        QTest::newRow("italic") << "it" << -1 << Query::Italic << QVariant(true);
        QTest::newRow("partly italic") << "it u" << -1 << Query::Italic << mixed;
        QTest::newRow("underlined") << "ul" << -1 << Query::Underline << QVariant(true);
        QTest::newRow("partly underlined") << "ul t" << -1 << Query::Underline << mixed;
        // Red reads as 255, so the red part is the lowest byte of the colour number.
        QTest::newRow("red") << "red" << -1 << Query::Colour << QVariant(qint64(255));
        QTest::newRow("default colour") << "plain" << -1 << Query::Colour << QVariant(qint64(0));
        QTest::newRow("partly red") << "g red" << -1 << Query::Colour << mixed;
        // Alignment reads 0 for left, 1 for right and 2 for centred.
        QTest::newRow("left") << "plain" << -1 << Query::Alignment << QVariant(0);
        QTest::newRow("centred") << "centred" << -1 << Query::Alignment << QVariant(2);
        QTest::newRow("two paragraphs") << "red\ncen" << -1 << Query::Alignment << mixed;
        QTest::newRow("caret in a right paragraph")
            << "right" << 2 << Query::Alignment << QVariant(1);
        QTest::newRow("caret after bold text") << "bold" << 2 << Query::Bold << QVariant(true);
        // One character in, the letter before the caret is already in the new font; at offset 0 it
        // would still be the Arial space.
        QTest::newRow("caret after the font change")
            << "times" << 1 << Query::FontName << QVariant("Times New Roman");
    }

    void selectionFormatReadsAsNullWhenMixed()
    {
        QFETCH(QString, selected);
        QFETCH(int, caretOffset);
        QFETCH(Query, query);
        QFETCH(QVariant, expected);

        RichTextBox box;
        QCOMPARE(box.setTextRtf(Sample), QStringList());
        select(box, selected);
        if (caretOffset >= 0)
            box.setSelStart(box.SelStart() + caretOffset);
        QCOMPARE(read(box, query), expected);
    }

    void formatIsSetForTheWholeSelectionAndTakenByTypedText()
    {
        RichTextBox box;
        box.setTextRtf(Sample);
        // Takes "n " from the plain run and "bo" from the bold one, so the setters below have to
        // level out a mixed selection.
        select(box, QStringLiteral("n bo"));
        box.setSelBold(true);
        box.setSelFontName(QStringLiteral("Courier New"));
        box.setSelFontSize(14);
        box.setSelColor(65280);
        QCOMPARE(box.SelBold(), std::optional(true));
        QCOMPARE(box.SelFontName(), std::optional(QStringLiteral("Courier New")));
        QCOMPARE(box.SelFontSize(), std::optional(14.0));
        QCOMPARE(box.SelColor(), std::optional(qint64(65280)));
        select(box, QStringLiteral("plai"));
        QCOMPARE(box.SelBold(), std::optional(false));
        select(box, QStringLiteral("plain"));
        // Tests for an empty optional, not for false: "plai" is still not bold, while the "n" now
        // is.
        QVERIFY(!box.SelBold());

        // Covers just part of the second paragraph, but alignment belongs to whole paragraphs, so
        // both turn to 1. The last paragraph is then set to 2, and a selection over "centred" and
        // "right" finds 1 and 2, which is mixed.
        select(box, QStringLiteral("red\ncen"));
        box.setSelAlignment(1);
        QCOMPARE(box.SelAlignment(), std::optional(1));
        select(box, QStringLiteral("right"));
        box.setSelAlignment(2);
        select(box, QStringLiteral("centred\nright"));
        QVERIFY(!box.SelAlignment());

        // Nothing selected: the formatting goes to the text typed next.
        box.setSelStart(0);
        box.setSelItalic(true);
        box.setSelUnderline(true);
        box.setSelText(QStringLiteral("New "));
        QCOMPARE(box.SelStart(), 4);
        QCOMPARE(box.SelLength(), 0);
        QVERIFY(box.Text().startsWith(QStringLiteral("New plain")));
        select(box, QStringLiteral("New "));
        QCOMPARE(box.SelItalic(), std::optional(true));
        QCOMPARE(box.SelUnderline(), std::optional(true));

        // Typed text and a replaced selection take the formatting at the caret.
        select(box, QStringLiteral("bold"));
        box.setSelText(QStringLiteral("heavy"));
        // The caret stands behind the five letters of "heavy", so the key typed next lands there
        // and makes "heavy!".
        QCOMPARE(box.SelStart(), box.Text().indexOf(QStringLiteral("heavy")) + 5);
        QTest::keyClicks(&box, QStringLiteral("!"));
        select(box, QStringLiteral("heavy!"));
        QCOMPARE(box.SelBold(), std::optional(true));
        QCOMPARE(box.SelText(), QStringLiteral("heavy!"));
    }

    void aKeyTheHandlerDiscardsNeverReachesTheText()
    {
        RichTextBox box;
        QList<QPair<int, int>> keys;
        // KeyDown passes the key code by reference, and a handler that sets it to 0 drops the key:
        // here 88, the X, and 9, the Tab. The code is noted first, so dropped keys still appear in
        // the list.
        connect(&box, &RichTextBox::KeyDown, &box, [&keys](int &keyCode, int shift) {
            keys.append({keyCode, shift});
            if (keyCode == 88 || keyCode == 9)
                keyCode = 0;
        });
        QTest::keyClicks(&box, QStringLiteral("aX"));
        QTest::keyClick(&box, Qt::Key_Tab);
        // QTest presses Shift itself ahead of a shifted key, which gives the entry {16, 1} before
        // {66, 1}.
        QTest::keyClick(&box, Qt::Key_B, Qt::ShiftModifier);
        QTest::keyClick(&box, Qt::Key_Left);
        QTest::keyClick(&box, Qt::Key_Backspace);
        // The keys let through make "ab"; Left puts the caret between the letters and Backspace
        // removes the "a".
        QCOMPARE(box.Text(), QStringLiteral("b"));
        QCOMPARE(keys, (QList<QPair<int, int>>{
                           {65, 0}, {88, 0}, {9, 0}, {16, 1}, {66, 1}, {37, 0}, {8, 0}}));
    }

    void storedTextComesBackWithItsCharactersAndFormatting()
    {
        RichTextBox box;
        QSignalSpy changes(&box, &RichTextBox::Change);
        box.setTextRtf(Sample);
        // Loading a whole text counts as one change, and so does replacing the selection below.
        QCOMPARE(changes.count(), 1);
        select(box, QStringLiteral("plain"));
        // The é is in Latin-1, the euro sign in Windows code page 1252 but not in Latin-1, and the
        // omega in neither, so the round trip covers three kinds of character.
        box.setSelText(QStringLiteral("caf\u00e9 \u20ac \u03a9 [[Bench]] <<Name>>"));
        QCOMPARE(changes.count(), 2);
        const QString stored = box.TextRtf();

        RichTextBox again;
        QCOMPARE(again.setTextRtf(stored), QStringList());
        QCOMPARE(again.Text(), box.Text());
        // Storing the reloaded text gives the very same RTF, so loading and storing again does not
        // let it drift.
        QCOMPARE(again.TextRtf(), stored);
        select(again, QStringLiteral("big"));
        QCOMPARE(again.SelFontSize(), std::optional(20.0));
        select(again, QStringLiteral("times"));
        QCOMPARE(again.SelFontName(), std::optional(QStringLiteral("Times New Roman")));
        select(again, QStringLiteral("red"));
        QCOMPARE(again.SelColor(), std::optional(qint64(255)));
        select(again, QStringLiteral("right"));
        QCOMPARE(again.SelAlignment(), std::optional(1));
    }

    void rightMarginWrapsTheTextThere()
    {
        RichTextBox box;
        box.resize(600, 200);
        box.setTextRtf(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "
                                      "one two three four five six seven eight nine ten}"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.RightMargin(), 0);
        QCOMPARE(lineCount(*box.document()), 1);

        // 1440 twips are one inch, or 96 pixels at 15 twips to the pixel. The property keeps the
        // twips, while the document's text width is in pixels.
        box.setRightMargin(1440);
        QCOMPARE(box.RightMargin(), 1440);
        QCOMPARE(box.document()->textWidth(), 96.0);
        QVERIFY(lineCount(*box.document()) > 2);

        // A margin of 0 wraps at the width of the box again: one line at 600 pixels, several at
        // 120.
        box.setRightMargin(0);
        QCOMPARE(lineCount(*box.document()), 1);
        box.resize(120, 200);
        // Polls while events are handled, since the new width may reach the layout a little after
        // resize() returns.
        QTRY_VERIFY(lineCount(*box.document()) > 1);
    }

    void clicksAndSelectionChangesAreTold()
    {
        RichTextBox box;
        box.setTextRtf(Sample);
        box.resize(400, 150);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QSignalSpy clicks(&box, &RichTextBox::Click);
        QSignalSpy doubleClicks(&box, &RichTextBox::DblClick);
        QSignalSpy selections(&box, &RichTextBox::SelChange);

        box.setSelStart(3);
        QCOMPARE(selections.count(), 1);
        box.setSelLength(4);
        QCOMPARE(selections.count(), 2);
        // Setting the length that is already there changes nothing, so no signal may follow.
        box.setSelLength(4);
        QCOMPARE(selections.count(), 2);

        // The caret's own rectangle gives a point in the text whatever font is installed. The
        // clicks go to the viewport, where a scroll area takes its mouse events.
        const QPoint inText = box.cursorRect(box.textCursor()).center();
        QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, inText);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(box.SelLength(), 0);
        QCOMPARE(selections.count(), 3);
        QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, inText);
        QCOMPARE(doubleClicks.count(), 1);

        box.setSelStart(0);
        select(box, QStringLiteral("times"));
        // Nothing is compared from here on: the box is put into a state with replaced, selected
        // text and handed over for a picture.
        box.setSelText(QStringLiteral("[[Bench]]"));
        select(box, QStringLiteral("[[Bench]]"));
        WindowGrabs::save(box, QStringLiteral("rich-text-box"));
    }
};

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestRichTextBox)
#include "tst_richtextbox.moc"
