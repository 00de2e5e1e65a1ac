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
// before the call returns.
struct OpenLogs
{
    QMutex mutex;
    QHash<QString, std::shared_ptr<QFile>> files;
    QElapsedTimer sinceCheck;
    QSet<QString> warned;

    // Forgets the file and reports the failure once per path.
    bool failed(const QString &path)
    {
        const std::shared_ptr<QFile> file = files.take(path);
        if (!warned.contains(path)) {
            warned.insert(path);
            qWarning("Cannot write the log %s: %s", qUtf8Printable(path),
                     qUtf8Printable(file->errorString()));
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
    const QByteArray line = text.toUtf8() + QByteArrayLiteral("\r\n");
    OpenLogs &logs = openLogs();
    const QMutexLocker lock(&logs.mutex);
    std::shared_ptr<QFile> &file = logs.files[path];
    // A log removed or moved away while open is started anew at its path;
    // looking once a second is enough to notice.
    if (file && (!logs.sinceCheck.isValid() || logs.sinceCheck.hasExpired(1000))) {
        logs.sinceCheck.start();
        if (!file->exists())
            file.reset();
    }
    if (!file) {
        file = std::make_shared<QFile>(path);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return logs.failed(path);
    }
    return file->write(line) == line.size() || logs.failed(path);
}
