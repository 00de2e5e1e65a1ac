#include "schema/ConversionFiles.h"

#include "common/NumberedError.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString Source = QStringLiteral("ConvertDatabase");

[[noreturn]] void cannotWrite(const QString &path, const QString &reason)
{
    throw NumberedError(DbErrors::CannotWrite, Source,
                        QStringLiteral("The file %1 could not be written: %2")
                            .arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

QString ConversionFiles::safetyCopyPath(const QString &source)
{
    const QFileInfo info(source);
    const QString name = info.fileName();
    qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        dot = name.size();
    const QString stem = name.left(dot);
    const QString rest = name.mid(dot);
    QString candidate = info.dir().filePath(stem + QStringLiteral("_save") + rest);
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = info.dir().filePath(stem + QStringLiteral("_save") + QString::number(n) + rest);
    return candidate;
}

void ConversionFiles::copyFile(const QString &source, const QString &destination)
{
    QFile::remove(destination);
    QFile in(source);
    if (!in.copy(destination))
        cannotWrite(destination, in.errorString());
    QFile::setPermissions(destination, QFile::permissions(source));
}

void ConversionFiles::replaceFile(const QString &from, const QString &target)
{
    if (Database::isOpen(target)) {
        throw NumberedError(
            DbErrors::FileInUse, Source,
            QStringLiteral("The file %1 is in use.").arg(QDir::toNativeSeparators(target)));
    }
    // The owner's write bit is honoured even for a user the system lets write anyway.
    if (!QFileInfo(target).isWritable() || !(QFile::permissions(target) & QFile::WriteOwner))
        cannotWrite(target, QStringLiteral("the file is read-only"));
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        cannotWrite(target, in.errorString());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        cannotWrite(target, out.errorString());
    const QFileDevice::Permissions permissions = QFile::permissions(target);
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            cannotWrite(target, in.errorString());
        if (out.write(chunk) != chunk.size())
            cannotWrite(target, out.errorString());
    }
    out.setPermissions(permissions);
    if (!out.commit())
        cannotWrite(target, out.errorString());
}
