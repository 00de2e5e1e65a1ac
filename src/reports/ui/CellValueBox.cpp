/*
 * Adds signals and a lasting selection to a line edit by acting before or after the base class
 * handlers.
 */
#include "reports/ui/CellValueBox.h"

#include <QKeyEvent>
#include <QMouseEvent>

CellValueBox::CellValueBox(QWidget *parent) : QLineEdit(parent) {}

void CellValueBox::keyPressEvent(QKeyEvent *event)
{
    // Accepted here, the key does not travel on to a dialog's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        Q_EMIT enterPressed();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CellValueBox::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT Click();
}

void CellValueBox::focusOutEvent(QFocusEvent *event)
{
    // Read first, because the base handler can clear the selection.
    const int start = selectionStart();
    const int length = int(selectedText().size());
    QLineEdit::focusOutEvent(event);
    if (start >= 0 && length > 0 && !hasSelectedText())
        setSelection(start, length);
}
