#include "common/ui/RowScrollArea.h"

#include <QEvent>
#include <QScrollBar>

RowScrollArea::RowScrollArea(QWidget *row, QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setWidget(row);
    // The row shows on the pane's own background.
    row->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    row->installEventFilter(this);
    for (QObject *control : row->children())
        control->installEventFilter(this);
    fit();
}

bool RowScrollArea::event(QEvent *event)
{
    const bool handled = QScrollArea::event(event);
    if (event->type() == QEvent::LayoutRequest)
        fit();
    return handled;
}

bool RowScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    // A control shown or hidden changes the room the row needs, also while
    // the pane is hidden (the next view sets its controls before it shows);
    // so does a control's new text.
    const QEvent::Type type = event->type();
    if (watched == widget()) {
        if (type == QEvent::ChildAdded)
            static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
        else if (type == QEvent::LayoutRequest)
            fit();
    } else if (type == QEvent::ShowToParent || type == QEvent::HideToParent) {
        fit();
    }
    return QScrollArea::eventFilter(watched, event);
}

void RowScrollArea::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    fit();
}

void RowScrollArea::fit()
{
    QWidget *row = widget();
    if (!row)
        return;
    // Every control at the width it asks for, not at its smallest.
    const QSize wanted = row->sizeHint();
    row->setMinimumWidth(wanted.width());
    const bool narrow = wanted.width() > width();
    setHorizontalScrollBarPolicy(narrow ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int bar = narrow ? horizontalScrollBar()->sizeHint().height() : 0;
    setFixedHeight(wanted.height() + bar);
}
