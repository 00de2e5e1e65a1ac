#include "engine/TempFile.h"

#include "common/NumberedError.h"
#include "engine/FileReplace.h"
#include "engine/RealFilePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <utility>

namespace {

const QString LockSuffix = QStringLiteral(".lock");

// What SQLite may leave beside a database file it writes.
const QStringList JournalSuffixes = {QStringLiteral("-journal"), QStringLiteral("-wal"),
                                     QStringLiteral("-shm")};

QString purposeName(TempFile::Purpose purpose)
{
    switch (purpose) {
    case TempFile::Purpose::Compact:
        return QStringLiteral("compact");
    case TempFile::Purpose::Repair:
        return QStringLiteral("repair");
    case TempFile::Purpose::Copy:
        return QStringLiteral("copy");
    case TempFile::Purpose::NewFile:
        return QStringLiteral("new");
    case TempFile::Purpose::Conversion:
        return QStringLiteral("convert");
    }
    return {};
}

// The names this class makes, with their locks and journals. Captures the
// temporary file's own name and the target's name.
const QRegularExpression &ownName()
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\.(.+)\\.(?:compact|repair|copy|new|convert)\\.[0-9a-f]{12})"
                       "(?:\\.lock|-journal|-wal|-shm)?$"),
        QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

// The folder of a real file path (RealFilePath) and its name, split where
// the file system splits it: a ".." in a path whose folder is missing stays
// for the file system to refuse.
std::pair<QString, QString> folderAndName(const QString &real)
{
    const qsizetype slash = real.lastIndexOf(QLatin1Char('/'));
    return {real.left(slash + 1), real.mid(slash + 1)};
}

void removeWithJournals(const QString &path)
{
    QFile::remove(path);
    for (const QString &suffix : JournalSuffixes)
        QFile::remove(path + suffix);
}

} // namespace

TempFile::TempFile(const QString &target, Purpose purpose, Creation creation)
    : m_target(RealFilePath(target))
{
    const auto [folder, name] = folderAndName(m_target);
    m_path = folder + QLatin1Char('.') + name + QLatin1Char('.') + purposeName(purpose) +
             QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128).left(12);
    // The lock comes first: a temporary file without one is taken for abandoned.
    m_lock.emplace(FileLock::create(m_path + LockSuffix));
    if (creation == Creation::Empty) {
        try {
            FileReplace::createOwnerOnly(m_path);
        } catch (...) {
            m_lock->removeFile();
            throw;
        }
    }
}

TempFile::~TempFile()
{
    removeLeftovers();
}

void TempFile::moveTo(const QString &path, ProgressSink *progress)
{
    FileReplace::replace(m_path, path, progress);
    m_moved = true;
    removeLeftovers();
}

void TempFile::removeLeftovers()
{
    if (!m_lock)
        return;
    if (m_moved) {
        for (const QString &suffix : JournalSuffixes)
            QFile::remove(m_path + suffix);
    } else {
        removeWithJournals(m_path);
    }
    m_lock->removeFile();
    m_lock.reset();
}

void TempFile::removeAbandoned(const QString &folder)
{
    removeAbandonedIn(folder, {});
}

void TempFile::removeAbandonedOf(const QString &target)
{
    QString real;
    try {
        real = RealFilePath(target);
    } catch (const NumberedError &) {
        return; // a link that leads nowhere has nothing beside where it leads
    }
    const auto [folder, name] = folderAndName(real);
    removeAbandonedIn(folder, name);
}

// Of the file named `targetName` in `folder`, or of any file when it is empty.
void TempFile::removeAbandonedIn(const QString &folder, const QString &targetName)
{
    const QString real = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty())
        return;
    const QDir dir(real);
    // Each temporary file with its lock and journals, by the temporary file's name.
    QSet<QString> groups;
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = ownName().match(name);
        if (match.hasMatch() && (targetName.isEmpty() || match.captured(2) == targetName))
            groups.insert(match.captured(1));
    }
    for (const QString &name : std::as_const(groups)) {
        const QString path = dir.filePath(name);
        const QString lockPath = path + LockSuffix;
        FileLock::clearIfAbandoned(lockPath, [&] {
            removeWithJournals(path);
            QFile::remove(lockPath);
        });
    }
}
