/*
 * Makes a dated copy of a database file on the first load of a day, removes copies that have aged
 * out, and finds the newest copy that still opens. BackupDatabase drives the daily path: the
 * settings in Global(), then the folder, the purge and the copy. BackupCopyName writes the name
 * pattern that ownCopies reads back, so the purge and the search see only copies that follow it.
 * The confirmed folders belong to the workstation's settings file, while the three backup settings
 * travel with the database in its Config table.
 */
#include "files/BackupDatabase.h"

#include "common/AppPaths.h"
#include "common/DatabasePassword.h"
#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/ProgressSink.h"
#include "common/Prompter.h"
#include "engine/Database.h"
#include "engine/TempFile.h"
#include "files/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

const QString ConfirmedKey = QStringLiteral("ConfirmedBackupFolders");
// Writes the day into a copy's name and parses it out again. With another format the copies
// already on disk would no longer be recognised, so they would be neither purged nor found.
const QString DateFormat = QStringLiteral("yyyyMMdd");

struct NameParts
{
    QString base;
    QString extension;
};

// Base and extension of a file name; nothing when the name has no dot.
std::optional<NameParts> nameParts(const QString &filePath)
{
    // "season.2024.mdb" gives the base "season" and the extension "2024"; whatever follows the
    // second dot is dropped.
    const QString name = QFileInfo(filePath).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return std::nullopt;
    return NameParts{name.left(dot), name.mid(dot + 1).section(QLatin1Char('.'), 0, 0)};
}

// Gives a folder one absolute, cleaned spelling, so that "C:/data/" and "C:/data/x/.." compare
// equal as text. Links are not resolved.
QString sameFolder(const QString &folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

// One settings value holds the whole list, one folder to a line; a missing or empty value gives an
// empty list.
QStringList confirmedFolders()
{
    QString value;
    SettingsFile::read(ConfirmedKey, value);
    return value.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The folder this load copies into, asking once per workstation about a folder
// that came with the file.
QString backupFolder(const QString &fileName)
{
    const QString dataFolder = AppPaths::dataFolder();
    const QString folder = Global().BackupPath;
    if (sameFolder(folder) == sameFolder(dataFolder) || BackupFolderConfirmed(folder))
        return folder;
    const Prompter::Button answer = Global().prompter().question(
        QStringLiteral("Backup"),
        QStringLiteral("The file ") + fileName +
            QStringLiteral(" keeps its daily backup copies in the folder ") + folder +
            QStringLiteral(".\r\n\r\nDo you want its backup copies written to this folder on "
                           "this computer?  With No they go to ") +
            dataFolder + QStringLiteral(" this time."),
        Prompter::Buttons::YesNo, Prompter::Icon::Question, Prompter::No);
    // Only a Yes is remembered. After any other answer the folder stays unconfirmed, so the next
    // load asks again.
    if (answer != Prompter::Yes)
        return dataFolder;
    ConfirmBackupFolder(folder);
    return folder;
}

// This file's own dated copies in a folder, with the day each was made.
QList<std::pair<QDate, QString>> ownCopies(const QString &folder, const QString &filePath)
{
    QList<std::pair<QDate, QString>> copies;
    const auto parts = nameParts(filePath);
    if (!parts)
        return copies;
    // The base and extension are escaped because a file name may hold characters such as "+" or
    // "(" that mean something in a pattern. The anchors keep other files out: for "season.mdb",
    // "season2_bu20240305.mdb" does not match.
    const QRegularExpression ownCopy(QLatin1Char('^') + QRegularExpression::escape(parts->base) +
                                     QStringLiteral("_bu(\\d{8})\\.") +
                                     QRegularExpression::escape(parts->extension) +
                                     QLatin1Char('$'));
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files)) {
        const QRegularExpressionMatch match = ownCopy.match(name);
        // Eight digits need not be a day: 20241399 fits the pattern but gives an invalid date, and
        // that file is passed over.
        const QDate made = QDate::fromString(match.captured(1), DateFormat);
        if (match.hasMatch() && made.isValid())
            copies.append({made, dir.filePath(name)});
    }
    return copies;
}

} // namespace

QString BackupCopyName(const QString &filePath, const QDate &day)
{
    const auto parts = nameParts(filePath);
    if (!parts)
        return {};
    return parts->base + QStringLiteral("_bu") + day.toString(DateFormat) + QLatin1Char('.') +
           parts->extension;
}

void PurgeOldBackups(const QString &folder, const QString &filePath, int daysToKeep,
                     const QDate &today)
{
    for (const auto &[made, copy] : ownCopies(folder, filePath)) {
        // With 30 days to keep, a copy made 30 days ago stays and one made 31 days ago goes. A
        // copy dated after today gives a negative count and stays.
        if (made.daysTo(today) > daysToKeep)
            QFile::remove(copy); // a copy that stays is tried again next time
    }
}

QString NewestBackupThatOpens(const QString &filePath)
{
    const GlobalState &g = Global();
    QStringList folders;
    // Folders are compared in their cleaned form, so one that is both the backup path and a
    // confirmed folder is searched once.
    for (const QString &folder :
         QStringList{g.BackupPath, AppPaths::dataFolder()} + confirmedFolders()) {
        if (!folder.isEmpty() && !folders.contains(sameFolder(folder)))
            folders.append(sameFolder(folder));
    }
    QList<std::pair<QDate, QString>> copies;
    for (const QString &folder : std::as_const(folders))
        copies.append(ownCopies(folder, filePath));
    // Pairs compare by day first, so the newest day leads; copies of the same day, from different
    // folders, are ordered by path.
    std::sort(copies.begin(), copies.end(), std::greater<>());
    Database::OpenOptions options;
    options.readOnly = true;
    options.password = DatabasePassword();
    for (const auto &[made, copy] : std::as_const(copies)) {
        try {
            // The opened database is not kept: the call only tests whether the copy opens, which
            // is why read-only is enough.
            Database::open(copy, options);
            return copy;
        } catch (const NumberedError &) {
            // Damaged too, or not ours: the next older one may open.
        }
    }
    return {};
}

void BackupDatabase(Database &db, const QDate &today)
{
    GlobalState &g = Global();
    if (!g.BackupOnStartup)
        return;
    const QString fileName = db.path();
    // An empty path counts as not set up. The days are set to 30 along with it, whatever was read,
    // and all three rows are written because no earlier values are passed.
    if (g.BackupPath.isEmpty()) {
        g.BackupPath = AppPaths::dataFolder();
        g.BackupDaysToKeep = 30;
        SaveBackupSettings(db);
    }
    const QString folder = backupFolder(fileName);
    // Purging comes before the check for today's copy, so old copies go even on a load that makes
    // no new one.
    PurgeOldBackups(folder, fileName, g.BackupDaysToKeep, today);
    // A copy that a killed run was still writing is cleared away.
    TempFile::removeAbandoned(folder);
    const QString copyName = BackupCopyName(fileName, today);
    if (copyName.isEmpty())
        return;
    const QString copyPath = QDir(folder).filePath(copyName);
    // The first copy of the day stands; later loads on that day do not refresh it.
    if (QFileInfo::exists(copyPath))
        return;
    try {
        const ProgressScope progress(
            g.progress(), QStringLiteral("Backing up ") + fileName + QStringLiteral("..."), 0);
        db.copyTo(copyPath, &g.progress());
    } catch (const NumberedError &e) {
        // The error ends here as a warning, so a failed copy does not keep the caller from going
        // on with the file.
        g.prompter().warning(QStringLiteral("Backup"),
                             QStringLiteral("The daily backup copy of ") + fileName +
                                 QStringLiteral(" could not be made in the folder ") + folder +
                                 QStringLiteral(".\r\n\r\n") + e.description());
    }
}

void SaveBackupSettings(Database &db, const std::optional<BackupSettings> &held)
{
    const GlobalState &g = Global();
    // A file that lacks one of the rows gets it, so that the file holds what the
    // program now uses.
    const auto store = [&db](const QString &name, const QString &value, bool changed) {
        // An update that hits no row means the row is missing, and the insert then adds it. An
        // unchanged setting skips the update, and its insert does nothing when the row exists, so
        // a value stored by another program survives.
        if (changed &&
            db.execute(QStringLiteral("update Config set ConfigValue=? where ConfigName=?"),
                       {value, name}) > 0)
            return;
        db.execute(QStringLiteral("insert into Config (ConfigName,ConfigValue) select ?,? "
                                  "where not exists (select 1 from Config where ConfigName=?)"),
                   {name, value, name});
    };
    Transaction transaction(db);
    store(QStringLiteral("BackupOnStartup"),
          g.BackupOnStartup ? QStringLiteral("True") : QStringLiteral("False"),
          !held || g.BackupOnStartup != held->daily);
    store(QStringLiteral("BackupPath"), g.BackupPath, !held || g.BackupPath != held->path);
    store(QStringLiteral("BackupDaysToKeep"), QString::number(g.BackupDaysToKeep),
          !held || g.BackupDaysToKeep != held->days);
    // Reached only once all three settings have been stored, so the file does not get a new folder
    // with the old number of days.
    transaction.commit();
}

bool BackupFolderConfirmed(const QString &folder)
{
    const QString wanted = sameFolder(folder);
    for (const QString &confirmed : confirmedFolders()) {
        if (sameFolder(confirmed) == wanted)
            return true;
    }
    return false;
}

void ConfirmBackupFolder(const QString &folder)
{
    // Keeps the list free of duplicates, since the write below appends to the list and stores it
    // whole.
    if (BackupFolderConfirmed(folder))
        return;
    SettingsFile::write(ConfirmedKey,
                        (confirmedFolders() << sameFolder(folder)).join(QLatin1Char('\n')));
}
