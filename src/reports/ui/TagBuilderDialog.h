#pragma once

#include <QDialog>

// What the tag builders share with their caller: it sets KeyID (the row to
// preselect) and the other inputs, shows the dialog modally and reads
// CancelClicked, KeyID and the tag. Every showing loads the inputs afresh.
class TagBuilderDialog : public QDialog
{
    Q_OBJECT

public:
    // In: the row to preselect, 0 for none. Out: the chosen row, 0 after Cancel.
    int KeyID = 0;
    bool CancelClicked = false;

public Q_SLOTS:
    // Cancel, Esc and the close box all leave the dialog cancelled.
    void reject() override;

protected:
    explicit TagBuilderDialog(QWidget *parent);

    void showEvent(QShowEvent *event) override;
    // Fills the controls from the inputs.
    virtual void load() = 0;
};
