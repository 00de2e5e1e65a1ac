#pragma once

#include <QDialog>

class QTableWidget;

// The bar configurations of the current training program: new, edit (also by
// a double click) and delete. Every change is stored at once; the list is
// rebuilt from the file after each.
class frmBars : public QDialog
{
    Q_OBJECT

public:
    explicit frmBars(QWidget *parent = nullptr);

    // The number of heading rows above the bars.
    static constexpr int HeadingRows = 2;

private:
    void RefreshBarGrid();
    int currentBarID() const;
    void makeCurrent(int barID);
    void newBar();
    void editBar();
    void deleteBar();

    QTableWidget *m_flxBars;
};
