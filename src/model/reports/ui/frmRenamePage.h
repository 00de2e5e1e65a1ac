#pragma once

#include <QDialog>

class QLineEdit;

// Renames the designer's current section ("Rename Page"). The caller sets
// PageName, shows the dialog modally, then reads CancelClicked and PageName.
// OK hands back the text as typed (empty included); Cancel, Esc and the close
// box hand back CancelClicked and an empty PageName. The values stay until the
// dialog is discarded.
class frmRenamePage : public QDialog
{
    Q_OBJECT

public:
    explicit frmRenamePage(QWidget *parent = nullptr);

    QString PageName;
    bool CancelClicked = false;

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ok();

    QLineEdit *m_txtPageName;
};
