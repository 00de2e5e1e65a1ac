#pragma once

#include <QLineEdit>

// The designer's cell value box: the grid's current cell as one line of text.
// It tells of a left click once the click has placed the caret, and hands
// Enter on (it never ends a line in the box) instead of acting on it. Its
// selection outlives the focus, so that a tag selected by a click is still
// there for the tag command whose button is clicked next.
class CellValueBox final : public QLineEdit
{
    Q_OBJECT

public:
    explicit CellValueBox(QWidget *parent = nullptr);

Q_SIGNALS:
    void Click();
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
