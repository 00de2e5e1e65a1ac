/*
 * Gives a text box an event filter that selects its whole text each time it gains the focus;
 * newLineEdit builds a box with the filter already in place.
 */
#include "files/ui/SelectAllOnFocus.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

void SelectAllOnFocus::install(QLineEdit *edit)
{
    // The box is the filter's parent, so the filter is deleted with it.
    edit->installEventFilter(new SelectAllOnFocus(edit));
}

QLineEdit *SelectAllOnFocus::newLineEdit(const char *objectName, QWidget *parent,
                                         QLineEdit::EchoMode echo)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->setEchoMode(echo);
    install(edit);
    return edit;
}

bool SelectAllOnFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // After the focus change, which would otherwise place the cursor.
        auto *edit = static_cast<QLineEdit *>(watched);
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    }
    return false;
}
