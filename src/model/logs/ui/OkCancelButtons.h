#pragma once

class QHBoxLayout;
class QPushButton;
class QWidget;

// The "OK" (cmdOK, the default button) and "Cancel" (cmdCancel) buttons of a
// dialog, right-aligned in a row the caller adds to its layout.
struct OkCancelButtons
{
    QPushButton *ok;
    QPushButton *cancel;
    QHBoxLayout *row;

    explicit OkCancelButtons(QWidget *parent);
};
