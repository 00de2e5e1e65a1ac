/*
 * Adapts a ViewGridView to the HighlightGrid interface by forwarding to the view or its grid, with
 * no state of its own. It holds a plain reference, so the view must outlive it.
 */
#include "views/ui/ViewGridHighlight.h"

#include "views/ui/ViewGridView.h"

QString ViewGridHighlight::name() const
{
    return m_view.objectName();
}

int ViewGridHighlight::rowCount() const
{
    return m_view.grid().rowCount();
}

int ViewGridHighlight::columnCount() const
{
    return m_view.grid().columnCount();
}

int ViewGridHighlight::currentRow() const
{
    return m_view.currentRow();
}

int ViewGridHighlight::currentColumn() const
{
    return m_view.currentColumn();
}

qint64 ViewGridHighlight::cellBackColour(int row, int column) const
{
    return m_view.grid().cell(row, column).backColour;
}

void ViewGridHighlight::setCellBackColour(int row, int column, qint64 colour)
{
    m_view.setCellBackColour(row, column, colour);
}
