/*
 * Wires a grid and four buttons to the decisions in ListPaneActions. showView puts a ready-made
 * list view on screen; after that, New, Edit, Delete and a double-click read the node type from
 * Global() at that moment, Edit and Delete also the grid's current cell, and the resulting action
 * is emitted, not run here. The pane keeps no node type itself, so Global() has to match the view
 * shown, or the actions would be decided for another kind of list.
 */
#include "views/ui/ListPane.h"

#include "common/GlobalState.h"
#include "views/ui/ViewGridView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Built anew for each decision, so that it carries the program and sport current at that time; the
// programs are passed by address, not copied.
ListPaneContext currentContext()
{
    GlobalState &g = Global();
    return {&g.AllPrograms(), g.CurrentProgram, g.CurrentSport};
}

} // namespace

ListPane::ListPane(QWidget *parent) : QGroupBox(QStringLiteral("Logs/Rankings/Teams"), parent)
{
    setObjectName(QStringLiteral("fraLogsRankings"));
    m_grid = new ViewGridView(this);
    m_grid->setObjectName(QStringLiteral("flxLogsRankings"));
    auto *box = new QVBoxLayout(this);
    box->addWidget(m_grid, 1);
    auto *row = new QHBoxLayout;
    row->addStretch();
    const std::pair<const char *, const char *> buttons[] = {
        {"cmdNewLogsRankings", "New Group..."},
        {"cmdDeleteLogsRankings", "Delete Selection..."},
        {"cmdEditLogsRankings", "Edit Selection..."},
        {"cmdPrintLogsRankings", "Print Groups"}};
    // The table above must stand in the order of ListView::Button, because the connections below
    // and showView index m_buttons by that enum.
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        auto *button = new QPushButton(QLatin1String(buttons[i].second), this);
        button->setObjectName(QLatin1String(buttons[i].first));
        button->setAutoDefault(false);
        // The buttons keep their designed width of 1455 twips.
        button->setMinimumWidth(ViewGridView::pixels(1455));
        row->addWidget(button);
        m_buttons[i] = button;
    }
    box->addLayout(row);

    connect(m_buttons[ListView::New], &QPushButton::clicked, this,
            [this] { Q_EMIT actionChosen(newAction()); });
    connect(m_buttons[ListView::Edit], &QPushButton::clicked, this,
            [this] { Q_EMIT actionChosen(editAction()); });
    connect(m_buttons[ListView::Delete], &QPushButton::clicked, this,
            [this] { Q_EMIT actionChosen(deleteAction()); });
    connect(m_buttons[ListView::Print], &QPushButton::clicked, this, &ListPane::printRequested);
    connect(m_grid, &ViewGridView::cellDoubleClicked, this,
            [this] { Q_EMIT actionChosen(editAction()); });
    // The grid's current cell is moved only when the wanted column differs from the clicked one;
    // later Edit and Delete decisions then work from the moved cell.
    connect(m_grid, &ViewGridView::cellClicked, this, [this](int row, int column) {
        const int wanted = ListPaneActions::clickedColumn(Global().CurrentNodeType, column);
        if (wanted != column)
            m_grid->setCurrentCell(row, wanted);
    });
    // The switch is read at each request, so changing it takes effect without refilling the grid;
    // an empty string means no tip.
    m_grid->setToolTipSource([this](int row, int column) {
        const GlobalState &g = Global();
        if (!g.DetailTooltipsActive)
            return QString();
        return ListPaneActions::tooltip(g.CurrentNodeType, m_grid->grid(), row, column);
    });
}

void ListPane::showView(const ListView &view)
{
    setTitle(view.caption);
    const GlobalState &g = Global();
    // Captions come from the view, but enabling depends on the node type and access level in
    // Global(), so both must be set before this call.
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setText(view.buttons[i]);
        m_buttons[i]->setEnabled(
            ListPaneActions::buttonEnabled(g.CurrentNodeType, ListView::Button(i), g.AccessLevel));
    }
    m_grid->setGrid(view.grid);
}

ListPaneAction ListPane::newAction() const
{
    return ListPaneActions::newAction(Global().CurrentNodeType);
}

ListPaneAction ListPane::editAction() const
{
    return ListPaneActions::editAction(Global().CurrentNodeType, m_grid->grid(),
                                       m_grid->currentRow(), m_grid->currentColumn(),
                                       currentContext());
}

ListPaneAction ListPane::deleteAction() const
{
    return ListPaneActions::deleteAction(Global().CurrentNodeType, m_grid->grid(),
                                         m_grid->currentRow(), m_grid->currentColumn(),
                                         currentContext());
}
