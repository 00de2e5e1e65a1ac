#include "files/ui/frmAdminOptions.h"

#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/Prompter.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/OkCancelButtons.h"
#include "files/BackupSettingsEntry.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmAdminOptions::frmAdminOptions(Database &db, QWidget *parent)
    : QDialog(parent, FixedDialogFlags), m_db(db)
{
    setObjectName(QStringLiteral("frmAdminOptions"));
    setWindowTitle(QStringLiteral("Administrative Options"));
    const GlobalState &g = Global();

    auto *fraBackups = new QGroupBox(QStringLiteral("Automatic Backups"), this);
    fraBackups->setObjectName(QStringLiteral("fraBackups"));
    m_chkDailyBackup = new QCheckBox(QStringLiteral("Make a daily backup on startup?"), fraBackups);
    m_chkDailyBackup->setObjectName(QStringLiteral("chkDailyBackup"));
    auto *pathLabel = new QLabel(QStringLiteral("Backup folder location"), fraBackups);
    m_txtBackupPath = new QLineEdit(g.BackupPath, fraBackups);
    m_txtBackupPath->setObjectName(QStringLiteral("txtBackupPath"));
    m_txtBackupPath->setMinimumWidth(280);
    auto *cmdBrowse = new QPushButton(QStringLiteral("Browse..."), fraBackups);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setAutoDefault(false);
    auto *daysLabel = new QLabel(QStringLiteral("Number of days to keep backups"), fraBackups);
    m_txtDaysToKeep = new QLineEdit(QString::number(g.BackupDaysToKeep), fraBackups);
    m_txtDaysToKeep->setObjectName(QStringLiteral("txtDaysToKeep"));
    m_txtDaysToKeep->setMaximumWidth(60);
    m_backupControls = {pathLabel, m_txtBackupPath, cmdBrowse, daysLabel, m_txtDaysToKeep};

    auto *grid = new QGridLayout(fraBackups);
    grid->addWidget(m_chkDailyBackup, 0, 0, 1, 2);
    grid->addWidget(pathLabel, 1, 0, 1, 2);
    grid->addWidget(m_txtBackupPath, 2, 0);
    grid->addWidget(cmdBrowse, 2, 1);
    grid->addWidget(daysLabel, 3, 0, 1, 2);
    grid->addWidget(m_txtDaysToKeep, 4, 0, Qt::AlignLeft);

    const OkCancelButtons buttons(this, false);
    connect(buttons.ok, &QPushButton::clicked, this, &frmAdminOptions::ok);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmAdminOptions::browse);
    connect(m_chkDailyBackup, &QCheckBox::toggled, this, &frmAdminOptions::dailyToggled);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(fraBackups);
    layout->addLayout(buttons.row);

    m_chkDailyBackup->setChecked(g.BackupOnStartup);
    dailyToggled(g.BackupOnStartup);
}

void frmAdminOptions::dailyToggled(bool on)
{
    for (QWidget *w : std::as_const(m_backupControls))
        w->setEnabled(on);
}

void frmAdminOptions::browse()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Select a backup folder"), m_txtBackupPath->text());
    if (!folder.isEmpty())
        m_txtBackupPath->setText(QDir::toNativeSeparators(folder));
}

void frmAdminOptions::ok()
{
    const BackupSettingsEntry entry{m_chkDailyBackup->isChecked(), m_txtBackupPath->text(),
                                    m_txtDaysToKeep->text()};
    try {
        if (const BackupSettingsEntry::Refusal r = entry.store(m_db); !r.isEmpty()) {
            Global().prompter().information(r.title, r.text);
            return;
        }
    } catch (const NumberedError &e) {
        Global().prompter().error(QStringLiteral("Administrative Options"), e.description());
        return;
    }
    accept();
}
