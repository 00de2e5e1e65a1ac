#pragma once

#include "views/ui/SelectionDialog.h"

// "Copy Selection": whether to copy a view's data table or the graph shown.
class frmCopySelection final : public SelectionDialog
{
    Q_OBJECT

public:
    static constexpr qint16 DataTable = 1;
    static constexpr qint16 GraphShown = 2;

    explicit frmCopySelection(QWidget *parent = nullptr);

    // DataTable or GraphShown; 0 until a copy button has been pressed.
    qint16 CopySelection = 0;
};
