/*
 * Fills a dialog from the global backup settings and writes the entries back on OK. The
 * constructor builds the backup group itself and takes the second group from masterPasswordFrame,
 * while dailyToggled keeps the backup controls in step with their check box. ok() checks the
 * backup entries, then the pair of passwords, and only then stores the password and after it the
 * backup settings. A refusal or failed store returns early, so the window closes only when every
 * step has gone through.
 */
#include "files/ui/frmAdminOptions.h"

#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/Prompter.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/OkCancelButtons.h"
#include "common/ui/ReturnKey.h"
#include "files/BackupSettingsEntry.h"
#include "files/SettingsFile.h"
#include "users/MasterPassword.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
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
    auto *daysLabel = new QLabel(QStringLiteral("Number of days to keep backups"), fraBackups);
    m_txtDaysToKeep = new QLineEdit(QString::number(g.BackupDaysToKeep), fraBackups);
    m_txtDaysToKeep->setObjectName(QStringLiteral("txtDaysToKeep"));
    m_txtDaysToKeep->setMaximumWidth(60);
    // The check box itself is left out of this list, as it must stay usable to turn the others on
    // again.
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
    // The layout holds the window at its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(fraBackups);
    layout->addWidget(masterPasswordFrame());
    layout->addLayout(buttons.row);

    m_chkDailyBackup->setChecked(g.BackupOnStartup);
    // A new check box starts unchecked and toggled is sent only on a change, so a stored value of
    // false sends no signal. This direct call is what greys the controls in that case.
    dailyToggled(g.BackupOnStartup);
    ReturnPressesOnlyTheDefault(*this);
}

// Also sets the two password members that ok() reads. The wording is chosen here once, from
// whether a password is set while the window is being built.
QGroupBox *frmAdminOptions::masterPasswordFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("Master Password"), this);
    frame->setObjectName(QStringLiteral("fraMasterPassword"));
    auto *about = new QLabel(
        QStringLiteral("The master password lets the File Maintenance tools compact or repair a "
                       "chosen file while nobody is logged in. It is kept on this computer.") +
            QStringLiteral("\n\n") +
            (MasterPassword::isSet()
                 ? QStringLiteral("A master password is set. Type a new one twice to change it, "
                                  "or leave both boxes empty to keep it.")
                 : QStringLiteral("No master password is set yet. Type one twice to set it.")),
        frame);
    about->setObjectName(QStringLiteral("lblMasterPassword"));
    about->setWordWrap(true);
    m_txtMasterPassword = new QLineEdit(frame);
    m_txtMasterPassword->setObjectName(QStringLiteral("txtMasterPassword"));
    m_txtMasterPasswordAgain = new QLineEdit(frame);
    m_txtMasterPasswordAgain->setObjectName(QStringLiteral("txtMasterPasswordAgain"));
    for (QLineEdit *box : {m_txtMasterPassword, m_txtMasterPasswordAgain})
        box->setEchoMode(QLineEdit::Password);
    auto *form = new QFormLayout(frame);
    form->addRow(about);
    form->addRow(QStringLiteral("New master password"), m_txtMasterPassword);
    form->addRow(QStringLiteral("Type it again"), m_txtMasterPasswordAgain);
    return frame;
}

// Disabled boxes keep their text, and ok() still reads the path and the days from them when the
// daily backup is off.
void frmAdminOptions::dailyToggled(bool on)
{
    for (QWidget *w : std::as_const(m_backupControls))
        w->setEnabled(on);
}

void frmAdminOptions::browse()
{
    // The dialog starts in the folder now in the box, and cancelling it gives an empty string,
    // which leaves the box as it was.
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Select a backup folder"), m_txtBackupPath->text());
    if (!folder.isEmpty())
        m_txtBackupPath->setText(QDir::toNativeSeparators(folder));
}

void frmAdminOptions::ok()
{
    const QString title = QStringLiteral("Administrative Options");
    Prompter &prompter = Global().prompter();
    // The days go in as typed, not as a number, so that refusal() gets to judge the raw text.
    const BackupSettingsEntry entry{m_chkDailyBackup->isChecked(), m_txtBackupPath->text(),
                                    m_txtDaysToKeep->text()};
    // Every entry is checked before anything is stored.
    if (const BackupSettingsEntry::Refusal r = entry.refusal(); !r.isEmpty()) {
        prompter.information(r.title, r.text);
        return;
    }
    const QString master = m_txtMasterPassword->text();
    const QString masterAgain = m_txtMasterPasswordAgain->text();
    // One filled box is enough to count as a new password. With "abc" in the first and nothing in
    // the second, the pair still goes to refusal() instead of being passed over as no change.
    const bool newMaster = !master.isEmpty() || !masterAgain.isEmpty();
    if (newMaster) {
        if (const QString refused = MasterPassword::refusal(master, masterAgain);
            !refused.isEmpty()) {
            prompter.information(QStringLiteral("Master Password"), refused);
            return;
        }
        // Comes before the backup settings are stored, so a failure here leaves those untouched.
        if (!MasterPassword::set(master)) {
            prompter.error(QStringLiteral("Master Password"),
                           QStringLiteral("The master password could not be stored in ") +
                               SettingsFile::path() + QLatin1Char('.'));
            return;
        }
        // If storing the backup settings fails below, the window stays open with the password
        // already saved. Empty boxes make newMaster false on the next OK, so the password is not
        // set a second time.
        m_txtMasterPassword->clear();
        m_txtMasterPasswordAgain->clear();
    }
    try {
        // A NumberedError is shown and the window stays open for another try; the return in the
        // handler keeps accept() from being reached.
        entry.store(m_db);
    } catch (const NumberedError &e) {
        prompter.error(title, e.description());
        return;
    }
    accept();
}
