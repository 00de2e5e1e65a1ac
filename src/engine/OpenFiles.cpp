#include "engine/OpenFiles.h"

#include "engine/OpenMark.h"
#include "engine/RealFilePath.h"

#include <QHash>
#include <QMutex>

#include <memory>
#include <utility>
#include <vector>

namespace {

struct Usage
{
    int shared = 0;
    bool exclusive = false;
    // Made with the first open, and again by an open after another program
    // replaced the file; ended with the last open, after its connection has
    // closed.
    std::vector<std::shared_ptr<OpenMark>> marks;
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

OpenFiles::Registration::Registration(QString file, bool exclusive)
    : m_file(std::move(file)), m_exclusive(exclusive)
{}

OpenFiles::Registration::Registration(Registration &&other) noexcept
    : m_file(std::exchange(other.m_file, QString())), m_exclusive(other.m_exclusive)
{}

OpenFiles::Registration &OpenFiles::Registration::operator=(Registration &&other) noexcept
{
    if (this != &other) {
        release();
        m_file = std::exchange(other.m_file, QString());
        m_exclusive = other.m_exclusive;
    }
    return *this;
}

OpenFiles::Registration::~Registration()
{
    release();
}

void OpenFiles::Registration::release()
{
    if (m_file.isEmpty())
        return;
    QMutexLocker lock(&mutex);
    auto it = table().find(std::exchange(m_file, QString()));
    if (it == table().end())
        return;
    if (m_exclusive)
        it->exclusive = false;
    else if (it->shared > 0)
        --it->shared;
    if (!it->exclusive && it->shared == 0)
        table().erase(it);
}

std::optional<OpenFiles::Registration> OpenFiles::acquire(const QString &path, bool exclusive)
{
    QString file = RealFilePath(path);
    QMutexLocker lock(&mutex);
    Usage &u = table()[file];
    if (u.exclusive || (exclusive && u.shared > 0))
        return std::nullopt;
    if (u.marks.empty() || !u.marks.back()->marks(file))
        u.marks.push_back(std::make_shared<OpenMark>(file));
    if (exclusive)
        u.exclusive = true;
    else
        ++u.shared;
    return Registration(std::move(file), exclusive);
}

bool OpenFiles::isOpen(const QString &path)
{
    QMutexLocker lock(&mutex);
    return table().contains(RealFilePath(path));
}
