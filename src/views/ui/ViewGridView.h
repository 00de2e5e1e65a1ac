#pragma once

#include "views/ViewGrid.h"

#include <QTableView>

#include <functional>

class ViewGridModel;
struct CellSpan;

// The one grid of every detail view: shows a ViewGrid with its row heights
// and column widths (15 twips a pixel), hidden width-0 columns and height-0
// rows, alignments, colours and merged cells, and its heading rows standing
// at the top while the rows below scroll. A click or double-click reports
// the cell; the current cell is what the pane's commands read.
class ViewGridView : public QTableView
{
    Q_OBJECT

public:
    explicit ViewGridView(QWidget *parent = nullptr);

    // Shows the contents; the heading row's first cell becomes current.
    void setGrid(const ViewGrid &grid);
    const ViewGrid &grid() const;
    // Repaints one cell on another back colour, keeping the current cell.
    void setCellBackColour(int row, int column, qint64 colour);

    // The current cell; -1 when the grid is empty.
    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int row, int column);
    // The first data row shown below the headings, and scrolling to it.
    int topRow() const;
    void setTopRow(int row);

    // The tip for a cell (row, column); shown only when it is not empty.
    void setToolTipSource(std::function<QString(int, int)> source);

    // Switches the grid's painting off while contents are written and on
    // again however the writing ends.
    class RedrawSuspended
    {
    public:
        explicit RedrawSuspended(QWidget &widget)
            : m_widget(widget), m_wasEnabled(widget.updatesEnabled())
        {
            m_widget.setUpdatesEnabled(false);
        }
        ~RedrawSuspended() { m_widget.setUpdatesEnabled(m_wasEnabled); }
        RedrawSuspended(const RedrawSuspended &) = delete;
        RedrawSuspended &operator=(const RedrawSuspended &) = delete;

    private:
        QWidget &m_widget;
        bool m_wasEnabled;
    };

    static int pixels(int twips) { return twips / 15; }

Q_SIGNALS:
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void changeEvent(QEvent *event) override;

private:
    void applySizes(QTableView &view) const;
    int headingHeight() const;
    // The columns' widths in pixels, 0 for hidden ones.
    QList<int> shownWidths(const QList<CellSpan> &spans) const;
    void placeHeadings();

    ViewGridModel *m_model;
    // The heading rows, drawn over the top of the grid.
    QTableView *m_headings;
    QList<int> m_columnPixels;
    std::function<QString(int, int)> m_toolTips;
};
