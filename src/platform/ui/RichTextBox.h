#pragma once

#include <QTextEdit>

#include <functional>
#include <optional>

// The rich-text box of rich-text report sections: the text as rich text (the
// stored form) and as plain text, the selection and its formatting, and a
// right margin. Positions count characters of the plain text, in which a
// paragraph end or line break is one line feed, so a position found in the
// plain text is a caret position. Key codes, shift states and the events' names are
// the designer's (see ControlKeys).
class RichTextBox : public QTextEdit
{
    Q_OBJECT

public:
    explicit RichTextBox(QWidget *parent = nullptr);

    // Replaces the whole text; returns what could not be read (empty when the
    // text was read whole). Raises Change once, and puts the caret first.
    QStringList setTextRtf(const QString &rtf);
    QString TextRtf() const;
    QString Text() const;

    int SelStart() const;
    // Puts the caret at the position, with nothing selected.
    void setSelStart(int position);
    int SelLength() const;
    // Selects that many characters from the selection's start.
    void setSelLength(int length);
    QString SelText() const;
    // Replaces the selection (or inserts at the caret) with text in the
    // formatting at the caret; the caret then stands after it.
    void setSelText(const QString &text);

    std::optional<QString> SelFontName() const;
    std::optional<double> SelFontSize() const;
    std::optional<bool> SelBold() const;
    std::optional<bool> SelItalic() const;
    std::optional<bool> SelUnderline() const;
    std::optional<qint64> SelColor() const;  // colour number
    std::optional<int> SelAlignment() const; // 0 left, 1 right, 2 centre
    void setSelFontName(const QString &name);
    void setSelFontSize(double points);
    void setSelBold(bool on);
    void setSelItalic(bool on);
    void setSelUnderline(bool on);
    void setSelColor(qint64 colourNumber);
    void setSelAlignment(int alignment);

    // In twips from the box's left edge; 0 wraps at the box's width.
    int RightMargin() const;
    void setRightMargin(int twips);

Q_SIGNALS:
    // The text or its formatting changed, by the user or by the program.
    void Change();
    void Click();
    void DblClick();
    // Before the box acts on a key; a handler that sets keyCode to 0
    // discards the key.
    void KeyDown(int &keyCode, int shift);
    // The selection moved or changed.
    void SelChange();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // Applies a formatting change to the selection, or to the text typed
    // next when nothing is selected.
    void format(const std::function<void(QTextCursor &)> &change);
    void noteSelection();

    int m_rightMargin = 0;
    int m_lastStart = 0;
    int m_lastLength = 0;
};
