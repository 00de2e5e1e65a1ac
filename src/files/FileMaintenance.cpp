#include "files/FileMaintenance.h"

#include "common/AccessCheck.h"
#include "common/DatabasePassword.h"
#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/ProgressSink.h"
#include "common/Prompter.h"
#include "engine/Database.h"
#include "files/FileCommands.h"
#include "files/FileDialogs.h"
#include "users/MasterLogin.h"

#include <QFileInfo>

namespace {

const QString NotAdministrator =
    QStringLiteral("Sorry, you must be an administrative user to use the maintenance tools.");

bool isOpenFile(const QString &path)
{
    const Database *db = Global().CurrentDatabase.get();
    return db && QFileInfo(path).canonicalFilePath() == QFileInfo(db->path()).canonicalFilePath();
}

} // namespace

FileMaintenance::FileMaintenance(FileCommands &commands, FileDialogs &dialogs, MasterLogin &master)
    : m_commands(commands), m_dialogs(dialogs), m_master(master)
{}

bool FileMaintenance::canCompactCurrentFile()
{
    return !Global().UserID.isEmpty();
}

bool FileMaintenance::mayUseChosenFile()
{
    if (CheckAccess(AccessLevels::Full, true))
        return true;
    Prompter &prompter = Global().prompter();
    if (!Global().UserID.isEmpty()) {
        prompter.information(QStringLiteral("AccessDenied"), NotAdministrator);
        return false;
    }
    switch (m_master.ask()) {
    case MasterLogin::Answer::Right:
        return true;
    case MasterLogin::Answer::Wrong:
        prompter.information(QStringLiteral("AccessDenied"),
                             QStringLiteral("Sorry, wrong password."));
        return false;
    case MasterLogin::Answer::Cancelled:
        break;
    }
    return false;
}

template <typename Operation>
void FileMaintenance::onClosedFile(const QString &path, const QString &title, const QString &what,
                                   const QString &doing, Operation operation)
{
    const bool wasOpen = isOpenFile(path);
    const QString openPath = wasOpen ? Global().CurrentFilePath : QString();
    if (wasOpen)
        m_commands.closeCurrentFile();
    bool done = true;
    try {
        const ProgressScope progress(Global().progress(),
                                     doing + QLatin1Char(' ') + path + QStringLiteral("..."), 0);
        operation(path);
    } catch (const NumberedError &) {
        done = false;
    }
    Prompter &prompter = Global().prompter();
    if (done)
        prompter.information(title, path + QStringLiteral(" has been ") + what + QLatin1Char('.'));
    else
        prompter.error(title, path + QStringLiteral(" could not be ") + what + QLatin1Char('.'));
    if (wasOpen)
        m_commands.finish(m_commands.reopen(openPath, false, title + QStringLiteral(" Error")));
}

void FileMaintenance::CompactCurrentFile()
{
    if (!CheckAccess(AccessLevels::Full, false, NotAdministrator) || !Global().CurrentDatabase)
        return;
    compact(Global().CurrentFilePath);
}

void FileMaintenance::CompactSelectedFile()
{
    if (!mayUseChosenFile())
        return;
    const QString path = m_dialogs.openFileName(QStringLiteral("Compact File"));
    if (!path.isEmpty())
        compact(path);
}

void FileMaintenance::compact(const QString &path)
{
    onClosedFile(path, QStringLiteral("Compact File"), QStringLiteral("compacted"),
                 QStringLiteral("Compacting"),
                 [](const QString &file) { Database::compact(file, DatabasePassword()); });
}

void FileMaintenance::RepairSelectedFile()
{
    if (!mayUseChosenFile())
        return;
    const QString path = m_dialogs.openFileName(QStringLiteral("Repair File"));
    if (path.isEmpty())
        return;
    onClosedFile(path, QStringLiteral("Repair File"), QStringLiteral("repaired"),
                 QStringLiteral("Repairing"),
                 [](const QString &file) { Database::repair(file, DatabasePassword()); });
}
