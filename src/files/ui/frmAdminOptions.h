#pragma once

#include <QDialog>

class Database;
class QCheckBox;
class QLineEdit;

// The file-wide automatic backup settings. OK checks the entries before
// anything changes; a refusal keeps the window open with the entries as typed.
class frmAdminOptions : public QDialog
{
    Q_OBJECT

public:
    explicit frmAdminOptions(Database &db, QWidget *parent = nullptr);

private:
    void dailyToggled(bool on);
    void browse();
    void ok();

    Database &m_db;
    QCheckBox *m_chkDailyBackup;
    QLineEdit *m_txtBackupPath;
    QLineEdit *m_txtDaysToKeep;
    QList<QWidget *> m_backupControls;
};
