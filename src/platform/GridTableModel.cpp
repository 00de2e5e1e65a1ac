/*
 * Presents a Grid to Qt's views, shifting each model index by one to pass over the heading row and
 * column, which headerData reads instead. Changes take three paths: edit resets the whole model,
 * setData reports a single cell, and setLineSize sends no model signal. All three end in
 * contentsChanged, so a listener needs only that signal to learn of a change.
 */
#include "platform/GridTableModel.h"

#include "platform/ColourNumberToQColor.h"

#include <QFont>
#include <QPalette>

void GridTableModel::edit(const std::function<void(Grid &)> &change)
{
    // The change must happen between these two calls, since views drop their indexes and read
    // everything anew after a reset. contentsChanged follows once the model is consistent again.
    beginResetModel();
    change(m_grid);
    endResetModel();
    Q_EMIT contentsChanged();
}

// The line is already in the grid's numbering, so nothing is added to it.
void GridTableModel::setLineSize(Qt::Orientation orientation, int line, int pixels)
{
    if (orientation == Qt::Vertical)
        m_grid.setRowPixelHeight(line, pixels);
    else
        m_grid.setColumnWidth(line, pixels);
    Q_EMIT contentsChanged();
}

int GridTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid.GridRowCount() - 1;
}

int GridTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid.GridColumnCount() - 1;
}

QVariant GridTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const GridCell cell = m_grid.contents().cell(index.row() + 1, index.column() + 1);
    switch (role) {
    case Qt::DisplayRole:
        // Hidden contents show as empty, but EditRole still hands the editor the real text.
        return cell.contentsShown ? cell.text : QString();
    case Qt::EditRole:
        return cell.text;
    case Qt::ToolTipRole:
        return cell.note.isEmpty() ? QVariant() : QVariant(cell.note);
    case Qt::FontRole: {
        QFont font(cell.fontName);
        font.setPointSizeF(cell.fontSize);
        font.setBold(cell.bold);
        font.setItalic(cell.italic);
        font.setUnderline(cell.underline);
        return font;
    }
    case Qt::ForegroundRole:
        return ColourNumberToQColor(cell.textColour, QPalette());
    case Qt::BackgroundRole:
        return ColourNumberToQColor(cell.fillColour, QPalette());
    default:
        return {};
    }
}

bool GridTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const QString text = value.toString();
    Grid::Cell cell = m_grid.CellAt(index.row() + 1, index.column() + 1);
    // An unchanged text counts as success but sends no signal, so closing an editor without typing
    // is not reported as a change.
    if (cell.DisplayText() == text)
        return true;
    cell.setDisplayText(text);
    Q_EMIT dataChanged(index, index);
    Q_EMIT contentsChanged();
    return true;
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const int line = section + 1;
    const QString text = orientation == Qt::Horizontal ? m_grid.contents().cell(0, line).text
                                                       : m_grid.contents().cell(line, 0).text;
    if (!text.isEmpty())
        return text;
    // A heading cell without text falls back to letters for columns and numbers for rows.
    return orientation == Qt::Horizontal ? columnLetters(line) : QString::number(line);
}

QString GridTableModel::columnLetters(int column)
{
    QString letters;
    // There is no zero digit, hence the n - 1 in both places. For 28, 27 % 26 gives B, then 27 /
    // 26 leaves 1, which gives A: "AB". Zero or less gives an empty text.
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}
