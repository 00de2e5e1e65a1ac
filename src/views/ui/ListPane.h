#pragma once

#include "views/ListPaneActions.h"
#include "views/ListView.h"

#include <QGroupBox>

class QPushButton;
class ViewGridView;

// The group list pane (frame "fraLogsRankings"): the grid "flxLogsRankings"
// and the buttons "cmdNewLogsRankings", "cmdDeleteLogsRankings",
// "cmdEditLogsRankings" and "cmdPrintLogsRankings" below it. It shows any
// list view; what its buttons and a double-click do it decides by the
// selected node's type and the current cell, and hands to the window as an
// action to run. A click moves the current column as the view wants; the
// tips invite a double-click while the user's detail tooltips are on.
class ListPane : public QGroupBox
{
    Q_OBJECT

public:
    explicit ListPane(QWidget *parent = nullptr);

    // Caption, button captions and grid of the view.
    void showView(const ListView &view);
    ViewGridView &grid() const { return *m_grid; }
    QPushButton &button(ListView::Button which) const { return *m_buttons.at(which); }

    // The decisions for the current cell, as the buttons make them.
    ListPaneAction newAction() const;
    ListPaneAction editAction() const;
    ListPaneAction deleteAction() const;

Q_SIGNALS:
    // New, Edit, Delete or a double-click chose the action.
    void actionChosen(const ListPaneAction &action);
    void printRequested();

private:
    ViewGridView *m_grid;
    std::array<QPushButton *, 4> m_buttons{};
};
