#pragma once

#include "views/HighlightRegistry.h"

class ViewGridView;

// A detail pane's grid as the highlighted-cell registry sees it: its object
// name, its contents' size and back colours, and its current cell.
class ViewGridHighlight final : public HighlightGrid
{
public:
    explicit ViewGridHighlight(ViewGridView &view) : m_view(view) {}

    QString name() const override;
    int rowCount() const override;
    int columnCount() const override;
    int currentRow() const override;
    int currentColumn() const override;
    qint64 cellBackColour(int row, int column) const override;
    void setCellBackColour(int row, int column, qint64 colour) override;

private:
    ViewGridView &m_view;
};
