#include "files/FileCopy.h"

#include "common/AppPaths.h"
#include "common/NumberedError.h"
#include "engine/FileLock.h"
#include "engine/FileReplace.h"
#include "engine/RealFilePath.h"
#include "engine/TempFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <optional>

namespace {

// A note is ".elsewhere." and twelve hex digits, with its lock beside it.
const QString NotePrefix = QStringLiteral(".elsewhere.");
const QString LockSuffix = QStringLiteral(".lock");

const QRegularExpression &noteName()
{
    static const QRegularExpression pattern(QStringLiteral("^(\\.elsewhere\\.[0-9a-f]{12})"
                                                           "(?:\\.lock)?$"));
    return pattern;
}

// The note of one write, locked while the write runs and removed after it.
// It names the file the write's temporary file is made beside (RealFilePath),
// which for a link is the file the link leads to at the time of the write.
class Note
{
public:
    explicit Note(const QString &realTarget)
    {
        const QString path =
            AppPaths::dataFile(NotePrefix + QUuid::createUuid().toString(QUuid::Id128).left(12));
        // A note that cannot be made leaves the write as it was before notes:
        // what a killed one leaves is cleared at the next write to the target.
        try {
            m_lock.emplace(FileLock::create(path + LockSuffix));
            FileReplace::createOwnerOnly(path);
        } catch (const NumberedError &) {
            return;
        }
        m_path = path;
        QFile note(path);
        if (note.open(QIODevice::WriteOnly))
            note.write(realTarget.toUtf8());
    }
    ~Note()
    {
        if (!m_path.isEmpty())
            QFile::remove(m_path);
        if (m_lock)
            m_lock->removeFile();
    }
    Note(const Note &) = delete;
    Note &operator=(const Note &) = delete;

private:
    std::optional<FileLock> m_lock;
    QString m_path;
};

} // namespace

void FileCopy::writeThenReplace(const QString &target,
                                const std::function<void(const QString &)> &write)
{
    TempFile temp(target, TempFile::Purpose::NewFile, TempFile::Creation::ByWriter);
    write(temp.path());
    temp.replaceTarget();
}

void FileCopy::writeChosenFile(const QString &target, const std::function<void()> &write)
{
    const QString real = RealFilePath(target);
    TempFile::removeAbandonedOf(real);
    const Note note(real);
    write();
}

void FileCopy::removeAbandoned()
{
    const QDir folder(AppPaths::dataFolder());
    QSet<QString> notes;
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = noteName().match(name);
        if (match.hasMatch())
            notes.insert(match.captured(1));
    }
    for (const QString &name : std::as_const(notes)) {
        const QString path = folder.filePath(name);
        FileLock::clearIfAbandoned(path + LockSuffix, [&] {
            QFile note(path);
            if (note.open(QIODevice::ReadOnly)) {
                const QString target = QString::fromUtf8(note.readAll());
                if (!target.isEmpty())
                    TempFile::removeAbandonedOf(target);
            }
            QFile::remove(path);
            QFile::remove(path + LockSuffix);
        });
    }
}
