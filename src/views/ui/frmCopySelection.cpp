/*
 * Sets up a dialog with two copy choices and a cancel; a choice leaves its number in
 * CopySelection, which otherwise stays 0.
 */
#include "views/ui/frmCopySelection.h"

frmCopySelection::frmCopySelection(QWidget *parent)
    : SelectionDialog(QStringLiteral("Copy Selection"), QStringLiteral("What do you want to copy?"),
                      parent)
{
    setObjectName(QStringLiteral("frmCopySelection"));
    addChoice("cmdCopyData", QStringLiteral("Copy data table"),
              [this] { CopySelection = DataTable; });
    addChoice("cmdCopyGraphs", QStringLiteral("Copy graph shown"),
              [this] { CopySelection = GraphShown; });
    addCancel();
}
