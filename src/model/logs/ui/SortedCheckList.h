#pragma once

#include <QListWidget>

// A list of rows with a check box each, kept in alphabetical order (letter case
// aside). A click or the space bar toggles the row's check box.
class SortedCheckList : public QListWidget
{
    Q_OBJECT

public:
    explicit SortedCheckList(QWidget *parent = nullptr);

    // Adds an unchecked row at its alphabetical place; rows of equal text keep
    // the order they were added in.
    QListWidgetItem *addRow(const QString &text, int data);
    static int rowData(const QListWidgetItem *row);
    static bool isChecked(const QListWidgetItem *row);
    static void setChecked(QListWidgetItem *row, bool checked);

    void setAllChecked(bool checked);
    // The checked rows in list order.
    QList<QListWidgetItem *> checkedRows() const;

Q_SIGNALS:
    // The user toggled the row.
    void rowToggled(QListWidgetItem *row);

private:
    void toggle(QListWidgetItem *row);
};
