/*
 * Filters the key presses of its date picker, so that Enter and Esc are dealt with before the
 * picker sees them. Both record the outcome before hiding the window, so it is ready once the
 * caller looks.
 */
#include "files/ui/frmDate.h"

#include "common/Today.h"

#include <QDateEdit>
#include <QKeyEvent>

frmDate::frmDate(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmDate"));
    // Twips at 15 to the pixel: 102 by 20 pixels.
    setFixedSize(1530 / 15, 300 / 15);
    m_dtpDate = new QDateEdit(Today(), this);
    m_dtpDate->setObjectName(QStringLiteral("dtpDate"));
    m_dtpDate->setCalendarPopup(true);
    m_dtpDate->setGeometry(0, 0, 1515 / 15, 285 / 15);
    m_dtpDate->installEventFilter(this);
}

bool frmDate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dtpDate && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_cancelled = false;
            m_returnedDate = m_dtpDate->date();
            hide();
            return true;
        }
        if (key == Qt::Key_Escape) {
            // Set again because an earlier Enter may have left it false.
            m_cancelled = true;
            hide();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
