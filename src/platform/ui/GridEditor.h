#pragma once

#include "model/reports/GridEdits.h"

#include <QTableView>

#include <functional>

class GridTableModel;
class QLineEdit;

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

    // The in-cell editor's text, caret (characters before it) and selection;
    // nothing when no cell is being edited. Setting them does nothing then.
    QString editorText() const;
    int editorCaret() const;
    void setEditorCaret(int position);
    int editorSelectionStart() const;
    int editorSelectionLength() const;
    QString editorSelectedText() const;
    void setEditorSelection(int start, int length);

    // Drawing stops until as many resumes as suspends have been made; the
    // grid is then drawn once.
    void suspendDrawing();
    void resumeDrawing();

    // The grid's row and column at a point of this widget, headings
    // included (row 0 the heading row, column 0 the heading column); -1 off
    // the grid. mouseRow() and mouseColumn() are those of the pointer at the
    // last mouse event in the grid.
    QPoint cellAt(const QPoint &position) const;
    int mouseRow() const;
    int mouseColumn() const;

Q_SIGNALS:
    // The contents changed, by the user or by one of the operations.
    void contentsChanged();

    // Cells are in the grid's numbering; key codes, shift states and mouse
    // buttons in the numbering of ControlKeys. Keys typed into the in-cell
    // editor are notified as keys of the grid.
    void currentCellMoved(int row, int column);
    void cellChanged(int row, int column);
    // The user has ended an edit of the cell's text that changed it.
    void editCommitted(int row, int column);
    // The current cell is being left for another one (after its edit was
    // committed, before currentCellMoved).
    void leavingCell(int row, int column);
    // A left click in a cell, a heading or the in-cell editor.
    void gridClicked();
    // Before the grid acts on the key; a handler that sets keyCode to 0
    // cancels the key.
    void keyDown(int &keyCode, int shift);
    void keyUp(int &keyCode, int shift);
    // A mouse button pressed; x and y in pixels from this widget's top left.
    void mouseDown(int button, int shift, int x, int y);
    void rowHeightChanged(int row, int pixels);
    void columnWidthChanged(int column, int pixels);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    using QTableView::edit;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    QLineEdit *cellEditor() const;
    // Enter takes the current cell one row down, as in a spreadsheet.
    void moveDown();
    // Tells the handlers of a key; true when one of them cancelled it.
    bool keyCancelled(QKeyEvent *event);
    // Lets a watched widget act on the event as if it were not watched.
    void deliverUnwatched(QObject *watched, QEvent *event);
    // Records the pointer and tells of a pressed button or a click, after
    // the watched widget has acted on it.
    bool mouseEvent(QObject *watched, QMouseEvent *event);

    // Spans, row heights, column widths, headers and colours from the contents.
    void applyLayout();
    // Applies a change and selects the given block afterwards.
    void changeAndSelect(const std::function<void(GridContents &)> &change, const GridRange &after);

    GridTableModel *m_model;
    bool m_applying = false;
    int m_drawingSuspended = 0;
    QPoint m_mousePosition{-1, -1};
    // The last key already told from the in-cell editor, so that a key the
    // editor passes on to the grid is not told twice.
    const QKeyEvent *m_toldKey = nullptr;
};
