#include "engine/OpenFiles.h"

#include "common/NumberedError.h"
#include "engine/RealFilePath.h"

#include <QHash>
#include <QMutex>

namespace {

struct Usage
{
    int shared = 0;
    bool exclusive = false;
};

// Neither is ever destroyed: a database still open when the program ends is
// closed by the program-wide state's destructor, which may run after every
// other static object is gone, and must still find the table.
QBasicMutex mutex;
QHash<QString, Usage> &table()
{
    static auto *usage = new QHash<QString, Usage>;
    return *usage;
}

} // namespace

bool OpenFiles::acquire(const QString &path, bool exclusive)
{
    QMutexLocker lock(&mutex);
    Usage &u = table()[RealFilePath(path)];
    if (u.exclusive || (exclusive && u.shared > 0))
        return false;
    if (exclusive)
        u.exclusive = true;
    else
        ++u.shared;
    return true;
}

void OpenFiles::release(const QString &path, bool exclusive)
{
    QString real;
    try {
        real = RealFilePath(path);
    } catch (const NumberedError &) {
        return; // its path was made a link that leads nowhere while it was open
    }
    QMutexLocker lock(&mutex);
    auto it = table().find(real);
    if (it == table().end())
        return;
    if (exclusive)
        it->exclusive = false;
    else if (it->shared > 0)
        --it->shared;
    if (!it->exclusive && it->shared == 0)
        table().erase(it);
}

bool OpenFiles::isOpen(const QString &path)
{
    QMutexLocker lock(&mutex);
    return table().contains(RealFilePath(path));
}
