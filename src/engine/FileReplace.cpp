#include "engine/FileReplace.h"

#include "common/NumberedError.h"
#include "engine/DbErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>

QString FileReplace::siblingTempPath(const QString &path, const QString &tag)
{
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') + tag +
           QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

void FileReplace::makeOwnerOnly(const QString &path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void FileReplace::replace(const QString &from, const QString &to)
{
    if (QFileInfo::exists(to))
        QFile::setPermissions(from, QFile::permissions(to));
    else
        makeOwnerOnly(from);
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw NumberedError(DbErrors::CannotWrite, QStringLiteral("Database.Replace"),
                            QStringLiteral("Could not replace '%1': %2.")
                                .arg(to, QString::fromLocal8Bit(std::strerror(errno))));
}
