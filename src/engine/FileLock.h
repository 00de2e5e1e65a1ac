#pragma once

#include <QString>

#include <functional>
#include <optional>

// A lock that marks a temporary file or folder of ours as in use: an advisory
// lock (flock) on a small lock file of its own, held for the lifetime of the
// object. The system releases it when the process ends in any way, a kill
// included, so a lock file that nobody holds belongs to work that was cut
// short and may be cleared away. The lock file is never opened by SQLite,
// whose own (POSIX) locks would otherwise interfere where a file system
// emulates one kind of lock with the other. Locks held by this process are
// also remembered here, so that it never takes one of its own files for stale.
class FileLock
{
public:
    // Makes the lock file (owner-only; it must not exist) and locks it.
    // Raises CannotWrite when it cannot be made or was taken away meanwhile.
    static FileLock create(const QString &path);
    // Locks an existing lock file that no process holds: the sign that its work
    // was abandoned. Empty while someone holds it, or when it cannot be opened.
    static std::optional<FileLock> takeAbandoned(const QString &path);
    // Runs `clear` on work that the lock file `path` marks unless a process
    // holds that lock, keeping the lock meanwhile. Work without a lock file
    // counts as abandoned: its lock is made before it and removed after it.
    static void clearIfAbandoned(const QString &path, const std::function<void()> &clear);

    FileLock(FileLock &&other) noexcept;
    FileLock &operator=(FileLock &&) = delete;
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;
    // Releases the lock; the lock file stays unless removeFile() was called.
    ~FileLock();

    const QString &path() const { return m_path; }
    // Removes the lock file while the lock is still held.
    void removeFile();

private:
    FileLock(int fd, QString path);

    int m_fd = -1;
    QString m_path;
};
