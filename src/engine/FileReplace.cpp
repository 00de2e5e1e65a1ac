#include "engine/FileReplace.h"

#include "common/NumberedError.h"
#include "common/ProgressSink.h"
#include "engine/DbErrors.h"
#include "engine/WorkApart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Source = QStringLiteral("Database.Replace");

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

[[noreturn]] void cannotWrite(const QString &path, const QString &reason)
{
    throw NumberedError(DbErrors::CannotWrite, Source,
                        QStringLiteral("Could not write '%1': %2.").arg(path, reason));
}

// Flushes a file or a folder to the disk, so that a rename that follows cannot
// outlast the data it names.
bool flushToDisk(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

// The name of the n-th copy of a series: `suffix` before the first "." of the
// file name, followed by n from the second on.
QString nthCopyName(const QString &path, const QString &suffix, int n)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        dot = name.size();
    return info.dir().filePath(name.left(dot) + suffix + (n == 0 ? QString() : QString::number(n)) +
                               name.mid(dot));
}

} // namespace

void FileReplace::createOwnerOnly(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        if (errno == EEXIST)
            throw NumberedError(DbErrors::ObjectExists, Source,
                                QStringLiteral("The file '%1' already exists.").arg(path));
        cannotWrite(path, systemError());
    }
    ::close(fd);
    // The creation mode is narrowed by the umask only; this states it exactly.
    makeOwnerOnly(path);
}

void FileReplace::makeOwnerOnly(const QString &path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void FileReplace::copyContents(const QString &from, const QString &to, ProgressSink *progress)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        cannotWrite(to, in.errorString());
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        cannotWrite(to, out.errorString());
    constexpr qint64 Chunk = 1 << 20;
    std::optional<ProgressScope> copied;
    if (progress)
        copied.emplace(*progress, QString(), int((in.size() + Chunk - 1) / Chunk));
    while (!in.atEnd()) {
        // No more than is left: a read allocates all it may return.
        const QByteArray chunk = in.read(std::clamp<qint64>(in.size() - in.pos(), 1, Chunk));
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            cannotWrite(to, in.errorString());
        if (out.write(chunk) != chunk.size())
            cannotWrite(to, out.errorString());
        if (copied)
            copied->setValue(int((in.pos() + Chunk - 1) / Chunk));
    }
    if (!out.flush())
        cannotWrite(to, out.errorString());
}

void FileReplace::replace(const QString &from, const QString &to, ProgressSink *progress)
{
    if (QFileInfo::exists(to))
        QFile::setPermissions(from, QFile::permissions(to));
    else
        makeOwnerOnly(from);
    // A file of a gigabyte takes seconds to reach the disk: with a sink, it is
    // flushed on a thread of its own while a step that counts nothing is
    // given again, so that the window keeps painting.
    QString failed;
    const auto flush = [&] {
        if (!flushToDisk(from, O_RDONLY))
            failed = systemError();
    };
    if (progress) {
        ProgressScope step(*progress, QString(), 0);
        std::future<void> flushed = StartWorkApart(flush);
        WaitForWorkApart(flushed, [&step] { step.setValueAtIntervals(0); });
    } else {
        flush();
    }
    if (!failed.isEmpty())
        cannotWrite(to, failed);
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw NumberedError(DbErrors::CannotWrite, Source,
                            QStringLiteral("Could not replace '%1': %2.").arg(to, systemError()));
    // The new name is kept even when the folder cannot be flushed (some file
    // systems refuse it); the rename itself has happened.
    flushToDisk(QFileInfo(to).absolutePath(), O_RDONLY | O_DIRECTORY);
}

QStringList FileReplace::numberedCopies(const QString &path, const QString &suffix)
{
    QStringList copies;
    // A name is taken by whatever stands under it, a link that leads
    // nowhere included.
    const auto taken = [](const QString &name) {
        struct stat entry = {};
        return ::lstat(QFile::encodeName(name).constData(), &entry) == 0;
    };
    for (QString name = nthCopyName(path, suffix, 0); taken(name);
         name = nthCopyName(path, suffix, int(copies.size())))
        copies.append(name);
    return copies;
}

QString FileReplace::numberedCopyName(const QString &path, const QString &suffix)
{
    return nthCopyName(path, suffix, int(numberedCopies(path, suffix).size()));
}
