#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

// Counts the events of one type that reach a widget while it lives (its mouse
// presses, the times it is hidden).
class EventCount final : public QObject
{
public:
    EventCount(QWidget &widget, QEvent::Type type) : m_type(type)
    {
        widget.installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++count;
        return false;
    }

private:
    const QEvent::Type m_type;
};
