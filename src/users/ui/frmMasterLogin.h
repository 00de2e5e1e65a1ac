#pragma once

#include <QDialog>

class QLineEdit;

// Asks for the master password before a maintenance tool runs while nobody is
// logged in. The typed text is compared with the hash the workstation keeps;
// the caller reads Canceled() and MasterOK() once the prompt has closed.
class frmMasterLogin : public QDialog
{
    Q_OBJECT

public:
    explicit frmMasterLogin(QWidget *parent = nullptr);

    bool MasterOK() const { return m_masterOK; }
    bool Canceled() const { return m_canceled; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ok();

    bool m_masterOK = false;
    bool m_canceled = true;
    QLineEdit *m_txtMasterPassword;
};
