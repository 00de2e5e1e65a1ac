#pragma once

#include "views/QuickViewState.h"

#include <QObject>

#include <functional>

class QWidget;

// The one way into the QuickView's selection (sorting, selection modes,
// highlights and graphs) from the grid's mouse, the fills and the option
// boxes, and the state it keeps between clicks. It lives on the QuickView
// frame, one per window; a click before a handler is installed selects
// nothing.
class QuickViewSelectionHook : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(const QuickViewClick &)>;

    // The frame's hook, made on first use.
    static QuickViewSelectionHook &of(QWidget &frame);

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Hands the click to the selection.
    void update(const QuickViewClick &click);
    // Draws the current selection again: no cell, userClick false.
    void refresh();

    QuickViewState &state() { return m_state; }

Q_SIGNALS:
    // A click or refresh has been handed to the selection.
    void updated();
    // The grid has been filled afresh, for its node or another one.
    void filled();

private:
    explicit QuickViewSelectionHook(QWidget &frame);

    Handler m_handler;
    QuickViewState m_state;
};
