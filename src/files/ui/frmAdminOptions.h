#pragma once

#include <QDialog>

class Database;
class QCheckBox;
class QGroupBox;
class QLineEdit;

// The file-wide automatic backup settings and the workstation's master
// password. OK checks every entry before anything changes; a refusal keeps the
// window open with the entries as typed.
class frmAdminOptions : public QDialog
{
    Q_OBJECT

public:
    explicit frmAdminOptions(Database &db, QWidget *parent = nullptr);

private:
    QGroupBox *masterPasswordFrame();
    void dailyToggled(bool on);
    void browse();
    void ok();

    Database &m_db;
    QCheckBox *m_chkDailyBackup;
    QLineEdit *m_txtBackupPath;
    QLineEdit *m_txtDaysToKeep;
    QLineEdit *m_txtMasterPassword = nullptr;
    QLineEdit *m_txtMasterPasswordAgain = nullptr;
    QList<QWidget *> m_backupControls;
};
