#include "engine/OpenMark.h"

#include "common/NumberedError.h"
#include "engine/OpenFiles.h"
#include "engine/RealFilePath.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first byte past SQLite's own lock bytes (its pending and reserved byte
// and the readers' 510 bytes from 0x40000000 on). A lock there keeps nobody
// from reading or writing the file.
constexpr off_t MarkByte = 0x40000000 + 512;

struct flock markLock(short type)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = MarkByte;
    lock.l_len = 1;
    return lock;
}

int openForReading(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
}

} // namespace

OpenMark::OpenMark(const QString &path) : m_fd(openForReading(path))
{
    if (m_fd < 0)
        return;
    // A lock of the open file description: no other descriptor's closing
    // ends it.
    struct flock lock = markLock(F_RDLCK);
    if (::fcntl(m_fd, F_OFD_SETLK, &lock) != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

OpenMark::~OpenMark()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool OpenMark::marks(const QString &path) const
{
    struct stat marked = {};
    struct stat named = {};
    return m_fd >= 0 && ::fstat(m_fd, &marked) == 0 &&
           ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           marked.st_dev == named.st_dev && marked.st_ino == named.st_ino;
}

bool OpenMark::isMarkedElsewhere(const QString &path)
{
    const int fd = openForReading(path);
    if (fd < 0)
        return false;
    struct flock lock = markLock(F_WRLCK);
    const bool marked = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return marked;
}

bool IsOpenElsewhere(const QString &path)
{
    try {
        return QFileInfo::exists(path) && !OpenFiles::isOpen(path) &&
               OpenMark::isMarkedElsewhere(RealFilePath(path));
    } catch (const NumberedError &) {
        return false; // a link that leads nowhere names no file
    }
}
