#pragma once

#include "views/MergedSpans.h"
#include "views/ViewGrid.h"

#include <QFont>
#include <QTableView>

#include <functional>

class ViewGridModel;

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
    // Shows changed contents of the same grid (colours painted, rows
    // sorted), keeping the scroll position and the current cell.
    void updateGrid(const ViewGrid &grid);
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
    // A mouse button pressed on a cell, with the keys held.
    void cellPressed(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers keys);
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void changeEvent(QEvent *event) override;

private:
    void applySizes(QTableView &view) const;
    int headingHeight() const;
    // The columns' widths in pixels, 0 for hidden ones.
    QList<int> shownWidths(const QList<CellSpan> &spans) const;
    // The room a column keeps beside its widest line.
    int padding() const;
    void placeHeadings();
    void showContents(const ViewGrid &grid);
    // Shows the tip of the cell under a help event of a table's viewport.
    void showToolTip(QTableView &table, const QHelpEvent &help) const;
    // Keeps the button and keys of a press for the cellPressed signal.
    void notePress(const QEvent &event);

    ViewGridModel *m_model;
    // The heading rows, drawn over the top of the grid.
    QTableView *m_headings;
    QList<int> m_columnPixels;
    // What the widths were measured for: with the same texts and these, a
    // grid shown again keeps them.
    struct Measured
    {
        QList<int> designed;
        QList<CellSpan> spans;
        QFont font;
        int dotsPerInch = 0;
        int padding = 0;
        bool operator==(const Measured &) const = default;
    };
    Measured m_measured;
    std::function<QString(int, int)> m_toolTips;
    Qt::MouseButton m_pressButton = Qt::NoButton;
    Qt::KeyboardModifiers m_pressKeys;
};
