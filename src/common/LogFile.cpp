#include "common/LogFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <memory>

namespace {

// The logs written so far stay open for appending: a ranking calculation
// writes thousands of trace lines, and opening and closing the file for each
// would cost more than the calculation. Every line still reaches the file
// before the call returns, in one write per call.
struct OpenLog
{
    std::shared_ptr<QFile> file;
    QElapsedTimer sinceCheck; // since the file was last looked for
};

struct OpenLogs
{
    QMutex mutex;
    QHash<QString, OpenLog> logs;
    QSet<QString> warned;

    // Forgets the file and reports the failure once per path.
    bool failed(const QString &path)
    {
        const OpenLog log = logs.take(path);
        if (!warned.contains(path)) {
            warned.insert(path);
            qWarning("Cannot write the log %s: %s", qUtf8Printable(path),
                     qUtf8Printable(log.file->errorString()));
        }
        return false;
    }
};

// Never destroyed: the program-wide state's destructor, which may run after
// every other static object is gone, may still report an error. The system
// closes the files at exit; every line is written already.
OpenLogs &openLogs()
{
    static auto *logs = new OpenLogs;
    return *logs;
}

} // namespace

bool LogFile::appendLine(const QString &path, const QString &text)
{
    return appendLines(path, text.toUtf8() + QByteArrayLiteral("\r\n"));
}

bool LogFile::appendLines(const QString &path, const QByteArray &lines)
{
    OpenLogs &open = openLogs();
    const QMutexLocker lock(&open.mutex);
    OpenLog &log = open.logs[path];
    // A log removed or moved away while open is started anew at its path;
    // looking once a second is enough to notice.
    if (log.file && log.sinceCheck.hasExpired(1000)) {
        log.sinceCheck.start();
        if (!log.file->exists())
            log.file.reset();
    }
    if (!log.file) {
        log.file = std::make_shared<QFile>(path);
        log.sinceCheck.start();
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The logs hold names and values of athletes: owner-only, like every
        // file the program writes, also when an older run made one readable.
        constexpr QFileDevice::Permissions OwnerOnly =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (!log.file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
                            OwnerOnly))
            return open.failed(path);
        log.file->setPermissions(OwnerOnly);
    }
    return log.file->write(lines) == lines.size() || open.failed(path);
}

void LogFile::remove(const QString &path)
{
    OpenLogs &open = openLogs();
    const QMutexLocker lock(&open.mutex);
    open.logs.remove(path);
    QFile::remove(path);
}
