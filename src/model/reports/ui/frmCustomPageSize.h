#pragma once

#include <QDialog>

class QLineEdit;

// Takes a custom width and height in inches, for a section's card or sheet.
// The caller sets PageWidth and PageHeight, places and shows the dialog
// modally, then reads CancelClicked and the two sizes. OK takes each box that
// holds a number and keeps the caller's value for a box that holds other text;
// a size below the smallest card size (0 or less among them) is refused with a
// message and the dialog stays open.
// Cancel and Esc keep both sizes.
class frmCustomPageSize : public QDialog
{
    Q_OBJECT

public:
    explicit frmCustomPageSize(QWidget *parent = nullptr);

    float PageWidth = 0;
    float PageHeight = 0;
    bool CancelClicked = false;

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ok();

    QLineEdit *m_txtPageWidth;
    QLineEdit *m_txtPageHeight;
};
