#pragma once

#include "model/reports/GridEdits.h"

#include <QTableView>

#include <functional>

class GridTableModel;

// The grid editor of grid-style report sections: a table of cells whose
// heading row and column are the view's headers, drawn by the grid painter
// so that it looks as the printout does. Its operations act on the
// selection, counted in the grid's numbering (row 0 and column 0 are the
// headings).
class GridEditor : public QTableView
{
    Q_OBJECT

public:
    explicit GridEditor(QWidget *parent = nullptr);

    // Replaces the whole grid; returns what could not be read (empty when
    // the text was read whole).
    QString LoadContents(const QString &text);
    QString SaveContents() const;
    const GridContents &contents() const;

    // The selected block, or the current cell when nothing is selected.
    GridRange selectedRange() const;
    void selectRange(const GridRange &range);

    void insertRows();
    void deleteRows();
    void insertColumns();
    void deleteColumns();
    void mergeSelection();
    void unmergeSelection();

    // Clipboard text: cells separated by a tab, rows by CR LF.
    void copySelection();
    void cutSelection();
    void pasteAtSelection();
    void clearContents();

    // Changes every cell of the selection (font, alignment, colours, wrap ...).
    void formatSelection(const std::function<void(GridCell &)> &change);
    // Sets a border edge (0 to 7) on the selection as one block.
    void setSelectionBorder(int edge, qint8 style);
    // Changes grid-wide settings or anything else of the contents.
    void changeContents(const std::function<void(GridContents &)> &change);

Q_SIGNALS:
    // The contents changed, by the user or by one of the operations.
    void contentsChanged();

private:
    // Spans, row heights, column widths, headers and colours from the contents.
    void applyLayout();
    // Applies a change and selects the given block afterwards.
    void changeAndSelect(const std::function<void(GridContents &)> &change, const GridRange &after);

    GridTableModel *m_model;
    bool m_applying = false;
};
