/*
 * Draws a ViewGrid with two tables on one model and one selection model: the view itself shows the
 * rows below the headings, and a child table in the margin above its viewport shows the heading
 * rows. New contents pass through showContents, which fills the model, settles the column widths,
 * sizes both tables, sets the merged cells and then places the headings. Horizontal scrolling is
 * passed on to the child, and clicks in either table come out as the same signals. The button and
 * keys of a press are noted from the raw mouse event, before the table turns it into its pressed
 * signal.
 */
#include "views/ui/ViewGridView.h"

#include "views/MergedSpans.h"
#include "views/ui/ViewGridModel.h"

#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStringTokenizer>
#include <QStyle>
#include <QToolTip>

namespace {

void setUpTable(QTableView &table)
{
    table.horizontalHeader()->hide();
    table.verticalHeader()->hide();
    // Without a minimum of 0 the style's own minimum would widen narrow columns and raise low rows
    // beyond the grid's sizes.
    table.horizontalHeader()->setMinimumSectionSize(0);
    table.verticalHeader()->setMinimumSectionSize(0);
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.setSelectionMode(QAbstractItemView::SingleSelection);
    table.setSelectionBehavior(QAbstractItemView::SelectItems);
    table.setWordWrap(true);
    // The value of one table's bar is handed unchanged to the other's, so both must count it in
    // the same unit.
    table.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

} // namespace

ViewGridView::ViewGridView(QWidget *parent)
    : QTableView(parent), m_model(new ViewGridModel(this)), m_headings(new QTableView(this))
{
    setUpTable(*this);
    m_model->setPalette(palette());
    setModel(m_model);

    setUpTable(*m_headings);
    m_headings->setModel(m_model);
    // Must follow setModel on both tables, since setModel gives a view a selection model of its
    // own. Sharing one makes the current cell the same in both.
    m_headings->setSelectionModel(selectionModel());
    m_headings->setFocusPolicy(Qt::NoFocus);
    m_headings->setFrameShape(QFrame::NoFrame);
    m_headings->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_headings->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The headings share the current cell but never scroll to it.
    m_headings->setAutoScroll(false);
    m_headings->hide();
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_headings->horizontalScrollBar(),
            &QScrollBar::setValue);

    // Makes a slot that emits the given signal with the index's row and column, so that heading
    // cells and data cells are reported alike.
    const auto report = [this](void (ViewGridView::*signal)(int, int)) {
        return [this, signal](const QModelIndex &index) {
            if (index.isValid())
                Q_EMIT(this->*signal)(index.row(), index.column());
        };
    };
    connect(this, &QAbstractItemView::clicked, this, report(&ViewGridView::cellClicked));
    connect(this, &QAbstractItemView::doubleClicked, this,
            report(&ViewGridView::cellDoubleClicked));
    // Connected before reportPress below: Qt calls slots in the order of connection, so a pressed
    // heading cell is already current when cellPressed goes out.
    connect(m_headings, &QAbstractItemView::pressed, this,
            [this](const QModelIndex &index) { setCurrentIndex(index); });
    const auto reportPress = [this](const QModelIndex &index) {
        if (index.isValid())
            Q_EMIT cellPressed(index.row(), index.column(), m_pressButton, m_pressKeys);
    };
    connect(this, &QAbstractItemView::pressed, this, reportPress);
    connect(m_headings, &QAbstractItemView::pressed, this, reportPress);
    // The filter lets notePress see a press on the headings before their table handles it and
    // emits pressed.
    m_headings->viewport()->installEventFilter(this);
    connect(m_headings, &QAbstractItemView::clicked, this, report(&ViewGridView::cellClicked));
    connect(m_headings, &QAbstractItemView::doubleClicked, this,
            report(&ViewGridView::cellDoubleClicked));
}

void ViewGridView::setGrid(const ViewGrid &grid)
{
    const RedrawSuspended off(*this);
    showContents(grid);
    verticalScrollBar()->setValue(0);
    // The heading's first cell is current, shown without a selection.
    if (grid.rowCount() > 0 && grid.columnCount() > 0)
        selectionModel()->setCurrentIndex(m_model->index(0, 0), QItemSelectionModel::Clear);
}

void ViewGridView::updateGrid(const ViewGrid &grid)
{
    const RedrawSuspended off(*this);
    // The cell is kept by position, not by content: after a sort, row 5 stays current whatever it
    // now shows. If the new grid no longer has that cell, none is made current here.
    const int row = currentRow();
    const int column = currentColumn();
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();
    showContents(grid);
    if (row >= 0 && row < grid.rowCount() && column >= 0 && column < grid.columnCount())
        selectionModel()->setCurrentIndex(m_model->index(row, column), QItemSelectionModel::Clear);
    verticalScrollBar()->setValue(top);
    horizontalScrollBar()->setValue(left);
}

void ViewGridView::showContents(const ViewGrid &grid)
{
    // Spans belong to the tables, not to the model, and would otherwise lie over the new contents.
    clearSpans();
    m_headings->clearSpans();
    // Painting a selection shows the same texts again: their widths stand
    // while the columns, spans and font they were measured for do.
    const bool sameTexts = m_model->grid().sameTexts(grid);
    m_model->setGrid(grid);
    const QList<CellSpan> spans = MergedSpans(grid);
    // Everything besides the texts that the widths depend on. A changed font or screen density is
    // therefore noticed the next time contents are shown.
    Measured measured{{}, spans, font(), logicalDpiX(), padding()};
    for (int c = 0; c < grid.columnCount(); ++c)
        measured.designed.append(grid.columnWidth(c));
    if (!sameTexts || measured != m_measured) {
        // Reads the grid from the model, so it must come after setGrid; applySizes in turn reads
        // the widths stored here.
        m_columnPixels = shownWidths(spans);
        m_measured = std::move(measured);
    }
    applySizes(*this);
    applySizes(*m_headings);
    for (const CellSpan &span : spans) {
        setSpan(span.row, span.column, span.rows, span.columns);
        if (span.row < grid.fixedRows())
            m_headings->setSpan(span.row, span.column, span.rows, span.columns);
    }
    placeHeadings();
}

const ViewGrid &ViewGridView::grid() const
{
    return m_model->grid();
}

void ViewGridView::setCellBackColour(int row, int column, qint64 colour)
{
    m_model->setCellBackColour(row, column, colour);
}

// Hides what a table must not show and sizes the rest. Heading rows are hidden in the main table,
// while the headings table is just tall enough for them.
void ViewGridView::applySizes(QTableView &view) const
{
    const ViewGrid &grid = m_model->grid();
    // The grid itself shows the rows below the headings; the headings show
    // above it.
    const int firstRow = &view == this ? grid.fixedRows() : 0;
    QHeaderView *rows = view.verticalHeader();
    rows->setDefaultSectionSize(qMax(1, pixels(grid.defaultRowHeight())));
    for (int r = 0; r < grid.rowCount(); ++r) {
        const int height = grid.rowHeight(r);
        view.setRowHidden(r, height <= 0 || r < firstRow);
        // Rows of the default height are covered by the header's default section size. With a
        // default of 300 twips, 20 pixels, a row of 450 gets its own 30.
        if (height > 0 && height != grid.defaultRowHeight())
            view.setRowHeight(r, pixels(height));
    }
    for (int c = 0; c < grid.columnCount(); ++c) {
        const int width = m_columnPixels.value(c);
        view.setColumnHidden(c, width <= 0);
        if (width > 0)
            view.setColumnWidth(c, width);
    }
}

QList<int> ViewGridView::shownWidths(const QList<CellSpan> &spans) const
{
    // The grid's widths were chosen for a narrow system font; a column is
    // widened to its longest line where this screen's font needs more room.
    // Texts spanning several columns leave the widths alone.
    const ViewGrid &grid = m_model->grid();
    QList<int> widths(grid.columnCount());
    // One flag a cell, row after row: with 4 columns, cell (2, 1) is entry 2 * 4 + 1 = 9. The cast
    // comes before the product so that it is not worked out in int.
    QList<bool> acrossColumns(qsizetype(grid.rowCount()) * grid.columnCount());
    for (const CellSpan &span : spans)
        if (span.columns > 1)
            for (int r = span.row; r < span.row + span.rows; ++r)
                for (int c = span.column; c < span.column + span.columns; ++c)
                    acrossColumns[qsizetype(r) * grid.columnCount() + c] = true;
    const QFontMetrics metrics = fontMetrics();
    const int padding = this->padding();
    // A grid repeats the same marks, dates and names many times over: each
    // distinct line is measured once. The lines are views of the grid's own
    // texts, which outlive the table.
    QHash<QStringView, int> measured;
    const auto advance = [&](QStringView line) {
        auto known = measured.constFind(line);
        if (known == measured.cend())
            known = measured.insert(line, metrics.horizontalAdvance(line.toString()));
        return *known;
    };
    for (int c = 0; c < grid.columnCount(); ++c) {
        const int designed = grid.columnWidth(c);
        // The width stays 0, and applySizes hides such a column.
        if (designed <= 0)
            continue;
        int widest = 0;
        for (int r = 0; r < grid.rowCount(); ++r) {
            if (acrossColumns.at(qsizetype(r) * grid.columnCount() + c))
                continue;
            for (const QStringView line : QStringTokenizer(grid.cell(r, c).text, u'\n'))
                widest = qMax(widest, advance(line) + padding);
        }
        // A column of 900 twips is 60 pixels; if its longest line takes 62 and the padding is 8,
        // it becomes 70. A column is never narrower than designed.
        widths[c] = qMax(pixels(designed), widest);
    }
    return widths;
}

int ViewGridView::padding() const
{
    // The style's focus margin on both sides, plus 4 pixels: a margin of 2 gives 8.
    return 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 4;
}

int ViewGridView::headingHeight() const
{
    const ViewGrid &grid = m_model->grid();
    int height = 0;
    // The smaller count guards against a grid that declares more heading rows than it has rows.
    for (int r = 0; r < qMin(grid.fixedRows(), grid.rowCount()); ++r)
        height += pixels(grid.rowHeight(r));
    return height;
}

void ViewGridView::placeHeadings()
{
    const int height = headingHeight();
    // The margin moves the viewport down and must be set before its geometry is read. Two heading
    // rows of 20 pixels give a margin of 40, which the headings then fill.
    setViewportMargins(0, height, 0, 0);
    m_headings->setVisible(height > 0);
    if (height <= 0)
        return;
    const QRect area = viewport()->geometry();
    m_headings->setGeometry(area.x(), area.y() - height, area.width(), height);
    // The connected bars pass on changes only, so a table just shown or resized is brought level
    // here.
    m_headings->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
}

int ViewGridView::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int ViewGridView::currentColumn() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void ViewGridView::setCurrentCell(int row, int column)
{
    const QModelIndex index = m_model->index(row, column);
    // An index outside the grid is invalid and leaves the current cell alone. Unlike setGrid, this
    // also selects the cell.
    if (index.isValid())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

int ViewGridView::topRow() const
{
    const int row = rowAt(0);
    // No row lies at the viewport's top when no data row is shown; the first row after the
    // headings is given instead.
    return row < 0 ? m_model->grid().fixedRows() : row;
}

void ViewGridView::setTopRow(int row)
{
    if (row >= m_model->grid().fixedRows() && row < m_model->rowCount())
        QTableView::scrollTo(m_model->index(row, 0), PositionAtTop);
}

void ViewGridView::setToolTipSource(std::function<QString(int, int)> source)
{
    m_toolTips = std::move(source);
}

void ViewGridView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    placeHeadings();
}

void ViewGridView::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        m_model->setPalette(palette());
    if (event->type() == QEvent::FontChange)
        m_headings->setFont(font());
}

bool ViewGridView::viewportEvent(QEvent *event)
{
    // Before the base class, whose handling of the press emits pressed and so reads the noted
    // button and keys.
    notePress(*event);
    if (event->type() == QEvent::ToolTip) {
        showToolTip(*this, *static_cast<QHelpEvent *>(event));
        return true;
    }
    return QTableView::viewportEvent(event);
}

bool ViewGridView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_headings->viewport())
        notePress(*event);
    // The heading rows give the tips of their cells too.
    if (watched == m_headings->viewport() && event->type() == QEvent::ToolTip) {
        showToolTip(*m_headings, *static_cast<QHelpEvent *>(event));
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void ViewGridView::notePress(const QEvent &event)
{
    // Qt sends the second press of a double-click as its own event type, so both types count as a
    // press.
    if (event.type() != QEvent::MouseButtonPress && event.type() != QEvent::MouseButtonDblClick)
        return;
    const auto &mouse = static_cast<const QMouseEvent &>(event);
    m_pressButton = mouse.button();
    m_pressKeys = mouse.modifiers();
}

void ViewGridView::showToolTip(QTableView &table, const QHelpEvent &help) const
{
    const QModelIndex index = table.indexAt(help.pos());
    const QString tip =
        m_toolTips && index.isValid() ? m_toolTips(index.row(), index.column()) : QString();
    // An empty tip also takes away one still showing for a neighbouring cell.
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help.globalPos(), tip, table.viewport(), table.visualRect(index));
}

void ViewGridView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // The heading rows never scroll: they stand above the grid.
    if (index.isValid() && index.row() >= m_model->grid().fixedRows())
        QTableView::scrollTo(index, hint);
}
