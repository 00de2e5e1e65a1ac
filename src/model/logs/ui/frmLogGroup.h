#pragma once

#include "commands/ui/StoringDialog.h"

class QLineEdit;
class QPushButton;

// Asks for the name of a new log group, or a new name for one. The name must
// not be taken by another log group of the current sport. The caller sets
// KeyID (0 for a new group) and LogName, runs exec(), then reads
// CancelClicked and LogName; the dialog itself changes nothing.
class frmLogGroup : public StoringDialog
{
    Q_OBJECT

public:
    explicit frmLogGroup(QWidget *parent = nullptr);

    void setKeyID(int id) { m_keyID = id; }
    int KeyID() const { return m_keyID; }
    void setLogName(const QString &name) { m_logName = name; }
    // The typed name after OK; empty after Cancel.
    QString LogName() const { return m_logName; }
    // False only after a successful OK.
    bool CancelClicked() const { return m_cancelClicked; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void load();
    QString title() const;
    void ok();
    void cancel();

    int m_keyID = 0;
    QString m_logName;
    bool m_cancelClicked = true;
    bool m_loaded = false;
    QString m_loadedText;
    QLineEdit *m_txtlogName;
    QPushButton *m_cmdCancel;
};
