#pragma once

#include "views/ui/SelectionDialog.h"

class QCheckBox;

// "Print Selection": whether to print a view's log table, its graphs or both,
// and whether the graph pages start a new page for each athlete. The box
// starts cleared when the dialog is made and keeps its state while it lives.
class frmPrintSelection final : public SelectionDialog
{
    Q_OBJECT

public:
    static constexpr qint16 LogTable = 1;
    static constexpr qint16 Graphs = 2;
    static constexpr qint16 Both = 3;

    explicit frmPrintSelection(QWidget *parent = nullptr);

    // LogTable, Graphs or Both; 0 until a print button has been pressed.
    qint16 PrintSelection = 0;
    // Whether the box was checked when the last print button was pressed.
    bool GroupByAthlete = false;

private:
    void choose(qint16 selection);

    QCheckBox *m_chkNewPage;
};
