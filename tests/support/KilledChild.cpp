/*
 * Runs this test program again as a child and turns the way it ended into a number, then helps the
 * parent to look at what was left behind: openAsTheProgram() opens the file and notOwnerOnly()
 * lists entries with wide permissions.
 */
#include "support/KilledChild.h"

#include "common/DatabasePassword.h"
#include "common/NumberedError.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace KilledChild {

long run(const QStringList &arguments)
{
    // A killed child cannot remove its own temporary files (the repair's file
    // of empty tables among them): they go to a folder of this call's.
    const QTemporaryDir childTemp;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), childTemp.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    // Standard error goes straight through to the parent's, which keeps standard output for the
    // count alone.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{"--child"} + arguments);
    if (!child.waitForFinished(120000))
        qFatal("the child did not finish");
    // QProcess reports an end by a signal as a crash. This has to be tested first, since the exit
    // code means nothing then.
    if (child.exitStatus() == QProcess::CrashExit)
        return -1;
    if (child.exitCode() != 0)
        qFatal("the child failed with %d", child.exitCode());
    return child.readAllStandardOutput().trimmed().toLong();
}

std::unique_ptr<Database> openAsTheProgram(const QString &path)
{
    try {
        return Database::open(path);
    } catch (const NumberedError &e) {
        // Only a refused password leads to the second try; other errors go on to the caller.
        if (e.number() != DbErrors::NotValidPassword)
            throw;
    }
    Database::OpenOptions options;
    options.password = DatabasePassword();
    return Database::open(path, options);
}

QStringList notOwnerOnly(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // Execute bits are not looked at: a file of mode 0644 is listed, a folder of mode 0711 is not.
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    while (it.hasNext()) {
        it.next();
        if (QFile::permissions(it.filePath()) & others)
            found.append(it.fileName());
    }
    return found;
}

} // namespace KilledChild
