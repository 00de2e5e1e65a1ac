#pragma once

class QHBoxLayout;
class QPushButton;
class QWidget;

// The "OK" (cmdOK) and "Cancel" (cmdCancel) buttons of a dialog, right-aligned
// in a row the caller adds to its layout; the caller wires what they do. OK is
// the Enter button unless okIsDefault is false.
struct OkCancelButtons
{
    QPushButton *ok;
    QPushButton *cancel;
    QHBoxLayout *row;

    explicit OkCancelButtons(QWidget *parent, bool okIsDefault = true);
};
