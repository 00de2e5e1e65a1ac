#pragma once

#include <QDialog>

// "How to enter Rep Maxes": how a repetition entry is typed into the log data
// grid, with two examples.
class frmRepMaxHelp : public QDialog
{
    Q_OBJECT

public:
    explicit frmRepMaxHelp(QWidget *parent = nullptr);
};
