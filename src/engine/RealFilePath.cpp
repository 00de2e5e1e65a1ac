#include "engine/RealFilePath.h"

#include "common/NumberedError.h"
#include "engine/DbErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

// Where the link at `path` leads, as it is written in it; nothing when `path`
// is no link. (QFileInfo::symLinkTarget() drops a ".." with the folder
// before it.)
std::optional<QString> linkText(const QString &path)
{
    std::error_code error;
    const std::filesystem::path target =
        std::filesystem::read_symlink(QFile::encodeName(path).toStdString(), error);
    if (error)
        return std::nullopt;
    return QFile::decodeName(QByteArray::fromStdString(target.native()));
}

// Where an entry that exists really is; empty when none does. (Where links go
// round in a circle, QFileInfo::canonicalFilePath() gives the path as it is.)
QString existingPlace(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? info.canonicalFilePath() : QString();
}

[[noreturn]] void leadsNowhere(const QString &path, const QString &reason)
{
    throw NumberedError(DbErrors::CannotWrite, UnusablePathSource,
                        QStringLiteral("Could not use '%1': %2.").arg(path, reason));
}

} // namespace

const QString UnusablePathSource = QStringLiteral("Database.Path");

QString AbsoluteFilePath(const QString &path)
{
    QStringList names;
    const QString absolute = QDir::current().filePath(path);
    for (const QString &name : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (name == QLatin1String("."))
            continue;
        if (name == QLatin1String("..")) {
            if (names.isEmpty())
                continue; // the root is its own parent
            if (names.constLast() != QLatin1String("..")) {
                const QFileInfo folder(QLatin1Char('/') + names.join(QLatin1Char('/')));
                if (folder.isDir() && !folder.isSymLink()) {
                    names.removeLast();
                    continue;
                }
            }
        }
        names.append(name);
    }
    return QLatin1Char('/') + names.join(QLatin1Char('/'));
}

QString RealFilePath(const QString &path)
{
    // The links followed so far, each by its real place.
    QSet<QString> links;
    for (QString current = AbsoluteFilePath(path);;) {
        const QString real = existingPlace(current);
        if (!real.isEmpty())
            return real;
        const qsizetype slash = current.lastIndexOf(QLatin1Char('/'));
        const QString folder = existingPlace(slash > 0 ? current.left(slash) : QStringLiteral("/"));
        if (folder.isEmpty()) {
            if (links.isEmpty())
                return current;
            leadsNowhere(
                path,
                QStringLiteral("it leads to '%1', in a folder that does not exist").arg(current));
        }
        const QString place = QDir(folder).filePath(current.mid(slash + 1));
        const std::optional<QString> target = linkText(place);
        if (!target)
            return place;
        if (links.contains(place))
            leadsNowhere(path, QStringLiteral("its links lead round in a circle"));
        links.insert(place);
        current = QDir(folder).filePath(*target);
    }
}
