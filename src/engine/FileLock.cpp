/*
 * Pairs an flock on a lock file with a process-wide set of the paths held here. Both ways to
 * obtain a lock open the file, lock it without waiting and check that the path still names it;
 * only then does the constructor enter the path in the set. The destructor takes it out and closes
 * the descriptor, which ends the lock.
 */
#include "engine/FileLock.h"

#include "common/NumberedError.h"
#include "engine/DbErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Lock files this process holds. Never destroyed, like the table of open files.
QBasicMutex mutex;
// The mutex must be held for as long as the returned set is used.
QSet<QString> &heldHere()
{
    static auto *held = new QSet<QString>;
    return *held;
}

bool holdsHere(const QString &path)
{
    QMutexLocker lock(&mutex);
    return heldHere().contains(path);
}

// True when `path` still names the file open as `fd`: a lock on a file that
// was removed and made again under the same name would guard nothing.
bool stillNamed(int fd, const QString &path)
{
    struct stat open = {};
    struct stat named = {};
    // lstat does not follow links, so a symbolic link put in the file's place has an inode of its
    // own and does not match.
    return ::fstat(fd, &open) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

} // namespace

FileLock::FileLock(int fd, QString path) : m_fd(fd), m_path(std::move(path))
{
    QMutexLocker lock(&mutex);
    heldHere().insert(m_path);
}

// The source is left with -1, so its destructor does nothing and the path stays in the set until
// the new owner goes.
FileLock::FileLock(FileLock &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path))
{}

FileLock::~FileLock()
{
    if (m_fd < 0)
        return;
    {
        QMutexLocker lock(&mutex);
        heldHere().remove(m_path);
    }
    ::close(m_fd);
}

FileLock FileLock::create(const QString &path)
{
    const QString source = QStringLiteral("Database.Lock");
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        throw NumberedError(DbErrors::CannotWrite, source,
                            QStringLiteral("Could not create '%1': %2.")
                                .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    // Between the open and the lock, another process may take the new file for abandoned, lock it
    // and remove it. Either the lock then fails or the name no longer leads to this file.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !stillNamed(fd, path)) {
        ::close(fd);
        throw NumberedError(DbErrors::CannotWrite, source,
                            QStringLiteral("Could not keep '%1'; it was taken away.").arg(path));
    }
    return FileLock(fd, path);
}

std::optional<FileLock> FileLock::takeAbandoned(const QString &path)
{
    if (holdsHere(path))
        return std::nullopt;
    // Without O_CREAT a missing file gives an empty result instead of being made.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !stillNamed(fd, path)) {
        ::close(fd);
        return std::nullopt;
    }
    return FileLock(fd, path);
}

void FileLock::clearIfAbandoned(const QString &path, const std::function<void()> &clear)
{
    const bool hasLock = QFileInfo::exists(path);
    // Kept in a local so that the lock lasts until clear() has returned.
    const std::optional<FileLock> lock = hasLock ? takeAbandoned(path) : std::nullopt;
    if (hasLock && !lock)
        return; // still in use
    clear();
}

void FileLock::removeFile()
{
    QFile::remove(m_path);
}
