/*
 * Shows a grid's contents in a table view and turns user input into changes of those contents.
 * View indexes start at 0 and leave out the headings, so grid numbers are one higher. Operations
 * read the selection, change the contents through the model's edit and then select a block again;
 * a model reset leads to applyLayout, which copies sizes, spans and colours into the view. Keys
 * and mouse buttons on the watched child widgets pass through eventFilter, which delivers them
 * itself so that signals come in a fixed order around the widget's own reaction.
 */
#include "platform/ui/GridEditor.h"

#include "platform/ColourNumberToQColor.h"
#include "platform/ControlKeys.h"
#include "platform/GridPainter.h"
#include "platform/GridTableModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Draws each cell or merged block with the grid painter, the selection as a
// see-through layer of the grid's selection colour on top.
class GridCellDelegate : public QStyledItemDelegate
{
public:
    GridCellDelegate(const GridTableModel &model, QObject *parent)
        : QStyledItemDelegate(parent), m_model(model)
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const GridContents &grid = m_model.grid().contents();
        // The +1 goes from view index to grid number. For a merged cell the whole block is
        // painted, from the top left of the rectangle the view gives.
        const GridRange block = GridEdits::blockAt(grid, index.row() + 1, index.column() + 1);
        GridPainter::paint(*painter, grid, block, option.rect.topLeft(), 1.0, option.palette);
        if (option.state & QStyle::State_Selected) {
            QColor selection = ColourNumberToQColor(grid.selectionBackColour, option.palette);
            // 80 of 255 leaves the cell's text readable under the tint.
            selection.setAlpha(80);
            painter->fillRect(option.rect, selection);
        }
    }

private:
    const GridTableModel &m_model;
};

} // namespace

// The cells draw themselves one by one, each over the border lines its
// neighbours share with it; the lines of the cells in view are drawn again on top.
void GridEditor::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    const QRect area = viewport()->rect();
    int firstRow = rowAt(area.top());
    int firstColumn = columnAt(area.left());
    if (firstRow < 0 || firstColumn < 0)
        return;
    int lastRow = rowAt(area.bottom());
    int lastColumn = columnAt(area.right());
    // -1 means the cells end before the viewport does, so the last row or column closes the range.
    lastRow = lastRow < 0 ? model()->rowCount() - 1 : lastRow;
    lastColumn = lastColumn < 0 ? model()->columnCount() - 1 : lastColumn;
    QPainter painter(viewport());
    const QPoint corner(columnViewportPosition(firstColumn), rowViewportPosition(firstRow));
    GridPainter::paintEdges(painter, contents(),
                            {firstRow + 1, firstColumn + 1, lastRow + 1, lastColumn + 1}, corner,
                            1.0);
}

GridEditor::GridEditor(QWidget *parent) : QTableView(parent), m_model(new GridTableModel(this))
{
    setModel(m_model);
    setItemDelegate(new GridCellDelegate(*m_model, this));
    setShowGrid(false);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    connect(m_model, &GridTableModel::contentsChanged, this, &GridEditor::contentsChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this, &GridEditor::applyLayout);
    // One signal per change, naming the top left cell even when the change covers more.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &topLeft) {
        Q_EMIT cellChanged(topLeft.row() + 1, topLeft.column() + 1);
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                // applyLayout resizes sections too; without this test its sizes would be written
                // back to the model and told as new ones.
                if (m_applying)
                    return;
                m_model->setLineSize(Qt::Horizontal, section + 1, size);
                Q_EMIT columnWidthChanged(section + 1, size);
            });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                if (m_applying)
                    return;
                m_model->setLineSize(Qt::Vertical, section + 1, size);
                Q_EMIT rowHeightChanged(section + 1, size);
            });
    // Mouse events go to these viewports and not to the grid widget, so they are filtered there;
    // tracking brings moves without a pressed button.
    for (QWidget *watched :
         {viewport(), horizontalHeader()->viewport(), verticalHeader()->viewport()}) {
        watched->setMouseTracking(true);
        watched->installEventFilter(this);
    }
    // The reset signal was not yet connected when the model got its starting contents.
    applyLayout();
}

QString GridEditor::LoadContents(const QString &text)
{
    QString problem;
    m_model->edit([&](Grid &grid) { problem = grid.LoadContents(text); });
    return problem;
}

QString GridEditor::SaveContents() const
{
    return m_model->grid().SaveContents();
}

const GridContents &GridEditor::contents() const
{
    return m_model->grid().contents();
}

// Gives the rectangle around the selection, including unselected cells in between: indexes (1, 2)
// and (3, 0) become rows 2 to 4 and columns 1 to 3. Without a current cell either, it is cell 1,
// 1.
GridRange GridEditor::selectedRange() const
{
    const QModelIndexList indexes = selectionModel()->selectedIndexes();
    if (indexes.isEmpty()) {
        const QModelIndex current = currentIndex();
        const int row = current.isValid() ? current.row() + 1 : 1;
        const int column = current.isValid() ? current.column() + 1 : 1;
        return {row, column, row, column};
    }
    GridRange range{indexes.first().row(), indexes.first().column(), indexes.first().row(),
                    indexes.first().column()};
    for (const QModelIndex &index : indexes) {
        range.firstRow = std::min(range.firstRow, index.row());
        range.lastRow = std::max(range.lastRow, index.row());
        range.firstColumn = std::min(range.firstColumn, index.column());
        range.lastColumn = std::max(range.lastColumn, index.column());
    }
    return {range.firstRow + 1, range.firstColumn + 1, range.lastRow + 1, range.lastColumn + 1};
}

// Cuts the block to the cells that exist. With 4 rows left, a request for row 5 gives lastRow =
// min(5, 4) - 1 = 3 and firstRow = clamp(4, 0, 3) = 3, which is grid row 4.
void GridEditor::selectRange(const GridRange &range)
{
    const int lastRow = std::min(range.lastRow, m_model->rowCount()) - 1;
    const int lastColumn = std::min(range.lastColumn, m_model->columnCount()) - 1;
    // std::clamp needs an upper bound not below the lower one, and lastRow is -1 without rows.
    const int firstRow = std::clamp(range.firstRow - 1, 0, std::max(lastRow, 0));
    const int firstColumn = std::clamp(range.firstColumn - 1, 0, std::max(lastColumn, 0));
    if (lastRow < 0 || lastColumn < 0) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex topLeft = m_model->index(firstRow, firstColumn);
    selectionModel()->setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(topLeft, m_model->index(lastRow, lastColumn)),
                             QItemSelectionModel::ClearAndSelect);
}

// Callers read the selection beforehand, because a model reset during the edit drops it. The block
// is cut to the new grid size only after the change.
void GridEditor::changeAndSelect(const std::function<void(GridContents &)> &change,
                                 const GridRange &after)
{
    m_model->edit([&change](Grid &grid) { change(grid.contents()); });
    selectRange(after);
}

void GridEditor::insertRows()
{
    const GridRange range = selectedRange();
    const int count = range.lastRow - range.firstRow + 1;
    changeAndSelect([&](GridContents &grid) { GridEdits::insertRows(grid, range.firstRow, count); },
                    range);
}

// Leaves one row selected where the deleted ones began; if they were the last rows, selectRange
// falls back to the last one remaining.
void GridEditor::deleteRows()
{
    const GridRange range = selectedRange();
    changeAndSelect(
        [&](GridContents &grid) { GridEdits::deleteRows(grid, range.firstRow, range.lastRow); },
        {range.firstRow, range.firstColumn, range.firstRow, range.lastColumn});
}

void GridEditor::insertColumns()
{
    const GridRange range = selectedRange();
    const int count = range.lastColumn - range.firstColumn + 1;
    changeAndSelect(
        [&](GridContents &grid) { GridEdits::insertColumns(grid, range.firstColumn, count); },
        range);
}

void GridEditor::deleteColumns()
{
    const GridRange range = selectedRange();
    changeAndSelect(
        [&](GridContents &grid) {
            GridEdits::deleteColumns(grid, range.firstColumn, range.lastColumn);
        },
        {range.firstRow, range.firstColumn, range.lastRow, range.firstColumn});
}

void GridEditor::mergeSelection()
{
    const GridRange range = selectedRange();
    changeAndSelect([&](GridContents &grid) { GridEdits::merge(grid, range); }, range);
}

void GridEditor::unmergeSelection()
{
    const GridRange range = selectedRange();
    changeAndSelect([&](GridContents &grid) { GridEdits::unmerge(grid, range); }, range);
}

void GridEditor::copySelection()
{
    QGuiApplication::clipboard()->setText(GridEdits::copyText(contents(), selectedRange()));
}

void GridEditor::cutSelection()
{
    copySelection();
    clearContents();
}

// Only the top left cell of the selection sets where the text goes. The block to select is known
// only after the edit, so changeAndSelect cannot be used.
void GridEditor::pasteAtSelection()
{
    const GridRange range = selectedRange();
    const QString text = QGuiApplication::clipboard()->text();
    GridRange filled = range;
    m_model->edit([&](Grid &grid) {
        filled = GridEdits::pasteText(grid.contents(), range.firstRow, range.firstColumn, text);
    });
    selectRange(filled);
}

void GridEditor::clearContents()
{
    const GridRange range = selectedRange();
    changeAndSelect([&](GridContents &grid) { GridEdits::clearText(grid, range); }, range);
}

void GridEditor::formatSelection(const std::function<void(GridCell &)> &change)
{
    const GridRange range = selectedRange();
    changeAndSelect([&](GridContents &grid) { GridEdits::forEachCell(grid, range, change); },
                    range);
}

void GridEditor::setSelectionBorder(int edge, qint8 style)
{
    const GridRange range = selectedRange();
    changeAndSelect([&](GridContents &grid) { GridEdits::setBorder(grid, range, edge, style); },
                    range);
}

void GridEditor::changeContents(const std::function<void(GridContents &)> &change)
{
    const GridRange range = selectedRange();
    changeAndSelect(change, range);
}

// Runs at construction and after each model reset. m_applying stays set throughout, because
// default sizes, single sizes and the stretched last section can all make the headers report a
// resize.
void GridEditor::applyLayout()
{
    const GridContents &grid = contents();
    m_applying = true;
    clearSpans();
    for (const GridMerge &merge : grid.merges) {
        // A merge that starts in a heading has no view cell to span from. Rows 2 to 3 with columns
        // 1 to 4 become setSpan(1, 0, 2, 4).
        if (merge.firstRow >= 1 && merge.firstColumn >= 1)
            setSpan(merge.firstRow - 1, merge.firstColumn - 1, merge.lastRow - merge.firstRow + 1,
                    merge.lastColumn - merge.firstColumn + 1);
    }
    verticalHeader()->setDefaultSectionSize(std::max(grid.defaultRowHeight, 1));
    horizontalHeader()->setDefaultSectionSize(std::max(grid.defaultColumnWidth, 1));
    // grid.rows counts the heading row, so 5 rows give view rows 0 to 3.
    for (int row = 1; row < grid.rows; ++row) {
        const int height = grid.rowHeight(row);
        // Height 0 means hidden; a row that has a height again is shown here.
        setRowHidden(row - 1, height == 0);
        if (height > 0)
            setRowHeight(row - 1, height);
    }
    for (int column = 1; column < grid.columns; ++column) {
        const int width = grid.columnWidth(column);
        setColumnHidden(column - 1, width == 0);
        if (width > 0)
            setColumnWidth(column - 1, width);
    }
    horizontalHeader()->setVisible(grid.rowHeight(0) > 0);
    horizontalHeader()->setFixedHeight(grid.rowHeight(0));
    verticalHeader()->setVisible(grid.showRowHeadings && grid.columnWidth(0) > 0);
    verticalHeader()->setFixedWidth(grid.columnWidth(0));
    horizontalHeader()->setStretchLastSection(grid.extendLastColumn);

    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, ColourNumberToQColor(grid.selectionBackColour, colours));
    colours.setColor(QPalette::HighlightedText,
                     ColourNumberToQColor(grid.selectionForeColour, colours));
    setPalette(colours);
    m_applying = false;
}

// Null outside the editing state or when the editor is not a line edit; the accessors below then
// answer empty or 0.
QLineEdit *GridEditor::cellEditor() const
{
    return state() == EditingState ? qobject_cast<QLineEdit *>(indexWidget(currentIndex()))
                                   : nullptr;
}

QString GridEditor::editorText() const
{
    const QLineEdit *editor = cellEditor();
    return editor ? editor->text() : QString();
}

int GridEditor::editorCaret() const
{
    const QLineEdit *editor = cellEditor();
    return editor ? editor->cursorPosition() : 0;
}

void GridEditor::setEditorCaret(int position)
{
    if (QLineEdit *editor = cellEditor())
        editor->setCursorPosition(position);
}

int GridEditor::editorSelectionStart() const
{
    const QLineEdit *editor = cellEditor();
    // QLineEdit gives -1 as the start when nothing is selected, so the caret is used.
    return editor && editor->hasSelectedText() ? editor->selectionStart() : editorCaret();
}

int GridEditor::editorSelectionLength() const
{
    const QLineEdit *editor = cellEditor();
    return editor ? editor->selectionLength() : 0;
}

QString GridEditor::editorSelectedText() const
{
    const QLineEdit *editor = cellEditor();
    return editor ? editor->selectedText() : QString();
}

void GridEditor::setEditorSelection(int start, int length)
{
    if (QLineEdit *editor = cellEditor())
        editor->setSelection(start, length);
}

void GridEditor::suspendDrawing()
{
    if (m_drawingSuspended++ == 0)
        setUpdatesEnabled(false);
}

void GridEditor::resumeDrawing()
{
    // A resume without a suspend ends at the first test, so the count never falls below 0. After
    // two suspends, the first resume goes from 2 to 1 and returns.
    if (m_drawingSuspended == 0 || --m_drawingSuspended > 0)
        return;
    setUpdatesEnabled(true);
    viewport()->update();
}

// Headings are found from the headers' geometry, cells from viewport coordinates. The result has
// the column in x and the row in y: the heading above the third column gives (3, 0).
QPoint GridEditor::cellAt(const QPoint &position) const
{
    const QHeaderView *columns = horizontalHeader();
    const QHeaderView *rows = verticalHeader();
    const QPoint inViewport = viewport()->mapFrom(this, position);
    const bool inHeadingRow = columns->isVisible() && position.y() >= columns->y() &&
                              position.y() < columns->y() + columns->height();
    const bool inHeadingColumn =
        rows->isVisible() && position.x() >= rows->x() && position.x() < rows->x() + rows->width();
    // rowAt gives -1 off the cells, which becomes 0, the heading's number. The test below
    // therefore accepts 0 only for a point in a heading.
    const int row = inHeadingRow ? 0 : rowAt(inViewport.y()) + 1;
    const int column = inHeadingColumn ? 0 : columnAt(inViewport.x()) + 1;
    if (row < 0 || column < 0 || (!inHeadingRow && row == 0) || (!inHeadingColumn && column == 0))
        return {-1, -1};
    return {column, row};
}

int GridEditor::mouseRow() const
{
    return cellAt(m_mousePosition).y();
}

int GridEditor::mouseColumn() const
{
    return cellAt(m_mousePosition).x();
}

// The signal carries a reference to the local keyCode, so a handler must run before the emit
// returns to change it. Any new number other than 0 is ignored.
bool GridEditor::keyCancelled(QKeyEvent *event)
{
    int keyCode = ControlKeys::keyCode(event->key(), event->modifiers());
    const int shift = ControlKeys::shiftState(event->modifiers());
    if (event->type() == QEvent::KeyPress)
        Q_EMIT keyDown(keyCode, shift);
    else
        Q_EMIT keyUp(keyCode, shift);
    if (keyCode != 0)
        return false;
    event->accept();
    return true;
}

void GridEditor::keyPressEvent(QKeyEvent *event)
{
    // A key the in-cell editor passes on arrives as the same event object, which is how it is
    // recognised.
    if (event != m_toldKey && keyCancelled(event))
        return;
    if (state() != EditingState) {
        if (event->matches(QKeySequence::Copy))
            return copySelection();
        if (event->matches(QKeySequence::Cut))
            return cutSelection();
        if (event->matches(QKeySequence::Paste))
            return pasteAtSelection();
        // Enter on the keypad carries KeypadModifier, so that one is masked out before testing for
        // modifiers.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            !(event->modifiers() & ~Qt::KeypadModifier))
            return moveDown();
    }
    QTableView::keyPressEvent(event);
}

void GridEditor::keyReleaseEvent(QKeyEvent *event)
{
    if (event != m_toldKey && keyCancelled(event))
        return;
    QTableView::keyReleaseEvent(event);
}

bool GridEditor::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        // The editor lies in the viewport, which is watched too, so a passed-on key comes by
        // again.
        if (key == m_toldKey)
            return false;
        if (keyCancelled(key))
            return true;
        // Set only during delivery, since a later event may have the same address.
        m_toldKey = key;
        deliverUnwatched(watched, key);
        m_toldKey = nullptr;
        key->accept();
        return true;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        return mouseEvent(watched, static_cast<QMouseEvent *>(event));
    default:
        return QTableView::eventFilter(watched, event);
    }
}

bool GridEditor::mouseEvent(QObject *watched, QMouseEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    const QPoint position = widget->mapTo(this, event->position().toPoint());
    // Stored before the widget acts, so that handlers of signals raised meanwhile find the new
    // position.
    m_mousePosition = position;
    if (event->type() == QEvent::MouseMove)
        return false;
    // The widget acts on the button first, so that the handlers find the
    // current cell and the editor's caret where the click put them.
    deliverUnwatched(watched, event);
    if (event->type() == QEvent::MouseButtonPress)
        Q_EMIT mouseDown(ControlKeys::mouseButton(event->button()),
                         ControlKeys::shiftState(event->modifiers()), position.x(), position.y());
    else if (event->button() == Qt::LeftButton)
        Q_EMIT gridClicked();
    return true;
}

// With the filter still installed, sendEvent would lead straight back into eventFilter. Handling
// the event may delete the widget, so the guard is checked before the filter goes back.
void GridEditor::deliverUnwatched(QObject *watched, QEvent *event)
{
    const QPointer<QObject> guard(watched);
    watched->removeEventFilter(this);
    QCoreApplication::sendEvent(watched, event);
    if (guard)
        watched->installEventFilter(this);
}

bool GridEditor::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!QTableView::edit(index, trigger, event))
        return false;
    // The editor exists only after the base call. A filter installed last is called first, and
    // installing it again does not double it.
    if (QWidget *editor = indexWidget(index))
        editor->installEventFilter(this);
    return true;
}

// Compares the cell before and after the base class stores the text, so an unchanged edit is not
// told. The editor's centre finds the cell; in a merged block indexAt gives the top left one.
void GridEditor::commitData(QWidget *editor)
{
    const QModelIndex index = indexAt(editor->geometry().center());
    const QVariant before = m_model->data(index, Qt::EditRole);
    QTableView::commitData(editor);
    if (index.isValid() && m_model->data(index, Qt::EditRole) != before)
        Q_EMIT editCommitted(index.row() + 1, index.column() + 1);
}

void GridEditor::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    // The item delegate ends an edit with Enter by submitting it.
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        moveDown();
}

// Stays put when no visible row follows. From view row 1, with rows 2 and 3 hidden, it goes to row
// 4.
void GridEditor::moveDown()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    int row = current.row() + 1;
    while (row < m_model->rowCount() && isRowHidden(row))
        ++row;
    if (row < m_model->rowCount())
        setCurrentIndex(m_model->index(row, current.column()));
}

void GridEditor::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The base class commits an open edit of the cell being left, so it has to run before
    // leavingCell is emitted. With no previous cell, only currentCellMoved follows.
    QTableView::currentChanged(current, previous);
    if (previous.isValid())
        Q_EMIT leavingCell(previous.row() + 1, previous.column() + 1);
    if (current.isValid())
        Q_EMIT currentCellMoved(current.row() + 1, current.column() + 1);
}
