#pragma once

#include "views/QuickViewState.h"

#include <QObject>

#include <functional>
#include <optional>

class QWidget;

// A click handed to the QuickView's selection: the grid cell with the
// grid's fixed-row count as the caller saw it, or no cell to repeat the
// last one given (a refresh). Button 1 left, 2 right; shift as the grid
// reports modifiers (1 Shift, 2 Ctrl, 4 Alt, added); userClick false for
// refreshes.
struct QuickViewClick
{
    struct Cell
    {
        int row = 0;
        int column = 0;
        int fixedRows = 0;
    };
    std::optional<Cell> cell;
    int button = 1;
    int shift = 0;
    bool userClick = true;
};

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

private:
    explicit QuickViewSelectionHook(QWidget &frame);

    Handler m_handler;
    QuickViewState m_state;
};
