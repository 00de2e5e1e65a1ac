/*
 * Gives QTextEdit an interface of plain-text positions, RTF in and out, and formatting of the
 * selection. RichTextSelection reads and changes the formatting on a copy of the text cursor, and
 * the formatting setters go through format(), which puts that cursor back. Qt's caret and
 * selection signals both lead to noteSelection(), which raises SelChange only when start or length
 * differs from the pair last noted. setTextRtf() silences that path while it loads and raises its
 * signals by hand.
 */
#include "platform/ui/RichTextBox.h"

#include "platform/ControlKeys.h"
#include "platform/RichTextSelection.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

constexpr double TwipsPerPixel = 15.0;

// A paragraph end or a line break of the document as one line feed.
QString withLineFeeds(QString text)
{
    // One character is swapped for one, so positions in the result stay equal to cursor positions
    // in the document.
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

} // namespace

RichTextBox::RichTextBox(QWidget *parent) : QTextEdit(parent)
{
    // Pasted or dropped rich text comes in as plain text, and the Tab key types a tab instead of
    // moving the focus.
    setAcceptRichText(false);
    setTabChangesFocus(false);
    connect(this, &QTextEdit::textChanged, this, &RichTextBox::Change);
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::noteSelection);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::noteSelection);
}

QStringList RichTextBox::setTextRtf(const QString &rtf)
{
    RtfReading reading;
    {
        // Loading would raise Qt's text and caret signals again and again. The blocker must be
        // gone before the two signals below are emitted, or it would swallow them as well; hence
        // the inner block.
        const QSignalBlocker blocker(this);
        reading = ReadRtf(rtf, *document());
        document()->clearUndoRedoStacks();
        QTextCursor cursor(document());
        setTextCursor(cursor);
        // noteSelection() does not run while signals are blocked. With the old pair left in place,
        // the next caret move could happen to match it and raise no SelChange.
        m_lastStart = 0;
        m_lastLength = 0;
    }
    Q_EMIT Change();
    Q_EMIT SelChange();
    return reading.problems;
}

QString RichTextBox::TextRtf() const
{
    return WriteRtf(*document());
}

QString RichTextBox::Text() const
{
    // toRawText() keeps non-breaking spaces, which toPlainText() would turn into ordinary ones.
    return withLineFeeds(document()->toRawText());
}

int RichTextBox::SelStart() const
{
    return textCursor().selectionStart();
}

void RichTextBox::setSelStart(int position)
{
    QTextCursor cursor = textCursor();
    // characterCount() includes the closing paragraph separator Qt keeps in every document, so the
    // last caret position is one less: "abc" counts 4 and allows 0 to 3.
    cursor.setPosition(std::clamp(position, 0, document()->characterCount() - 1));
    setTextCursor(cursor);
}

int RichTextBox::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void RichTextBox::setSelLength(int length)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    // The first move drops the old selection and sets the anchor at its start; the second moves
    // only the caret. A negative length selects backwards: start 5 with length -2 selects 3 to 5.
    cursor.setPosition(start);
    cursor.setPosition(std::clamp(start + length, 0, document()->characterCount() - 1),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString RichTextBox::SelText() const
{
    return withLineFeeds(textCursor().selectedText());
}

void RichTextBox::setSelText(const QString &text)
{
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
}

std::optional<QString> RichTextBox::SelFontName() const
{
    return RichTextSelection::fontName(textCursor());
}

std::optional<double> RichTextBox::SelFontSize() const
{
    return RichTextSelection::fontSize(textCursor());
}

std::optional<bool> RichTextBox::SelBold() const
{
    return RichTextSelection::bold(textCursor());
}

std::optional<bool> RichTextBox::SelItalic() const
{
    return RichTextSelection::italic(textCursor());
}

std::optional<bool> RichTextBox::SelUnderline() const
{
    return RichTextSelection::underline(textCursor());
}

std::optional<qint64> RichTextBox::SelColor() const
{
    return RichTextSelection::colour(textCursor());
}

std::optional<int> RichTextBox::SelAlignment() const
{
    return RichTextSelection::alignment(textCursor());
}

void RichTextBox::format(const std::function<void(QTextCursor &)> &change)
{
    // textCursor() returns a copy. Edits through it reach the document at once, but its caret,
    // selection and format for the next typed text take effect in the box only with
    // setTextCursor().
    QTextCursor cursor = textCursor();
    change(cursor);
    setTextCursor(cursor);
}

void RichTextBox::setSelFontName(const QString &name)
{
    format([&](QTextCursor &cursor) { RichTextSelection::setFontName(cursor, name); });
}

void RichTextBox::setSelFontSize(double points)
{
    format([&](QTextCursor &cursor) { RichTextSelection::setFontSize(cursor, points); });
}

void RichTextBox::setSelBold(bool on)
{
    format([&](QTextCursor &cursor) { RichTextSelection::setBold(cursor, on); });
}

void RichTextBox::setSelItalic(bool on)
{
    format([&](QTextCursor &cursor) { RichTextSelection::setItalic(cursor, on); });
}

void RichTextBox::setSelUnderline(bool on)
{
    format([&](QTextCursor &cursor) { RichTextSelection::setUnderline(cursor, on); });
}

void RichTextBox::setSelColor(qint64 colourNumber)
{
    format([&](QTextCursor &cursor) { RichTextSelection::setColour(cursor, colourNumber); });
}

void RichTextBox::setSelAlignment(int alignment)
{
    format([&](QTextCursor &cursor) { RichTextSelection::setAlignment(cursor, alignment); });
}

int RichTextBox::RightMargin() const
{
    return m_rightMargin;
}

void RichTextBox::setRightMargin(int twips)
{
    // A negative margin counts as 0. Otherwise 1500 twips wrap at 100 pixels, while 5 twips would
    // round to 0 and are raised to 1.
    m_rightMargin = std::max(twips, 0);
    if (m_rightMargin == 0) {
        setLineWrapMode(QTextEdit::WidgetWidth);
        return;
    }
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(std::max(1, int(std::lround(m_rightMargin / TwipsPerPixel))));
}

void RichTextBox::keyPressEvent(QKeyEvent *event)
{
    int keyCode = ControlKeys::keyCode(event->key(), event->modifiers());
    // keyCode goes out by reference, so a directly connected handler can change it before the test
    // below.
    Q_EMIT KeyDown(keyCode, ControlKeys::shiftState(event->modifiers()));
    if (keyCode == 0) {
        // Accepting the event keeps a discarded key from travelling on to the parent widget.
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT Click();
}

void RichTextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base class selects the word first, so a DblClick handler already finds it selected.
    QTextEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT DblClick();
}

void RichTextBox::noteSelection()
{
    const int start = SelStart();
    const int length = SelLength();
    if (start == m_lastStart && length == m_lastLength)
        return;
    // Noted before the signal goes out, so a handler that moves the caret itself is compared with
    // the new pair and not with the old one.
    m_lastStart = start;
    m_lastLength = length;
    Q_EMIT SelChange();
}
