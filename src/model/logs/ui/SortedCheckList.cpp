/*
 * Keeps rows in order as they are added and turns a click or the space bar into one toggle. Both
 * inputs go through toggle(), the only place that emits rowToggled, so changes made with
 * setChecked() or setAllChecked() stay silent.
 */
#include "model/logs/ui/SortedCheckList.h"

#include <QShortcut>

SortedCheckList::SortedCheckList(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are not user-checkable items, so that a click anywhere on the row
    // toggles it exactly once.
    connect(this, &QListWidget::itemClicked, this, &SortedCheckList::toggle);
    // WidgetShortcut limits the key to the time when the list itself has the focus.
    auto *space =
        new QShortcut(QKeySequence(Qt::Key_Space), this, nullptr, nullptr, Qt::WidgetShortcut);
    connect(space, &QShortcut::activated, this, [this] {
        if (currentItem())
            toggle(currentItem());
    });
}

QListWidgetItem *SortedCheckList::addRow(const QString &text, int data)
{
    int at = 0;
    // Passing over equal texts puts a new row after them: "guard" added to "Center", "Guard" goes
    // in at index 2.
    while (at < count() && QString::compare(item(at)->text(), text, Qt::CaseInsensitive) <= 0)
        ++at;
    // Made without a parent, as that would append it at the end; insertItem() places it and takes
    // ownership.
    auto *row = new QListWidgetItem(text);
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    row->setData(Qt::UserRole, data);
    row->setCheckState(Qt::Unchecked);
    insertItem(at, row);
    return row;
}

int SortedCheckList::rowData(const QListWidgetItem *row)
{
    return row->data(Qt::UserRole).toInt();
}

bool SortedCheckList::isChecked(const QListWidgetItem *row)
{
    return row->checkState() == Qt::Checked;
}

void SortedCheckList::setChecked(QListWidgetItem *row, bool checked)
{
    row->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void SortedCheckList::setAllChecked(bool checked)
{
    for (int i = 0; i < count(); ++i)
        setChecked(item(i), checked);
}

QList<QListWidgetItem *> SortedCheckList::checkedRows() const
{
    QList<QListWidgetItem *> rows;
    for (int i = 0; i < count(); ++i)
        if (isChecked(item(i)))
            rows.append(item(i));
    return rows;
}

void SortedCheckList::toggle(QListWidgetItem *row)
{
    setChecked(row, !isChecked(row));
    // Sent after the change, so a receiver reads the new state.
    Q_EMIT rowToggled(row);
}
