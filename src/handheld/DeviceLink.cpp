/*
 * Turns copy results into the text a user sees and builds the replacement of a device file out of
 * the link's delete, copy and rename. ReplaceDeviceFile checks the path, then the connection, and
 * stops at the first step that fails, returning that step's status. The other functions are
 * stateless helpers on paths and text.
 */
#include "handheld/DeviceLink.h"

#include <QFileInfo>

QString DeviceStatusMessage(DeviceLink::Status status)
{
    switch (status) {
    case DeviceLink::Done:
        return {};
    case DeviceLink::FileExists:
        return QStringLiteral("A file already exists with the specified name.");
    case DeviceLink::InvalidParameter:
        return QStringLiteral("A parameter was invalid.");
    case DeviceLink::DiskFull:
        return QStringLiteral("Disk is Full.");
    case DeviceLink::NotOpened:
        return QStringLiteral("Device File Does Not Exist Or Is Empty (0 Bytes)!");
    case DeviceLink::ReadFailed:
        return QStringLiteral("The device file could not be read to its end.");
    case DeviceLink::LocalFailed:
        return QStringLiteral("The file on this computer could not be read or written.");
    case DeviceLink::NotConnected:
        return QStringLiteral("Your mobile device is not connected.");
    case DeviceLink::WriteFailed:
        break;
    }
    return QStringLiteral("An unknown error occurred.");
}

bool LocalFileExists(const QString &localPath)
{
    if (localPath.trimmed().isEmpty())
        return false;
    const QFileInfo info(localPath);
    return info.exists() && info.isFile() && !info.isHidden();
}

QString StripNulls(const QString &text)
{
    QString stripped = text;
    stripped.remove(QChar(0));
    return stripped;
}

DeviceLink::Status DeviceLink::ReplaceDeviceFile(const QString &localPath,
                                                 const QString &devicePath)
{
    const qsizetype cut = devicePath.lastIndexOf(QLatin1Char('\\'));
    if (cut < 0)
        return InvalidParameter;
    if (!IsDeviceConnected())
        return NotConnected;
    // The part file stays in the target's folder: "\A\b.txt" is copied as "\A\~b.txt.part".
    const QString partPath = devicePath.left(cut + 1) + QLatin1Char('~') + devicePath.mid(cut + 1) +
                             QStringLiteral(".part");
    // CopyFileToDevice never overwrites, so a part file left by an interrupted run would block
    // each later copy.
    if (!DeleteDeviceFile(partPath))
        return FileExists;
    const Status copied = CopyFileToDevice(localPath, partPath);
    if (copied != Done)
        return copied;
    // Until this rename the old device file is untouched, so a failure costs no more than the part
    // file.
    if (!RenameDeviceFile(partPath, devicePath)) {
        DeleteDeviceFile(partPath);
        return WriteFailed;
    }
    return Done;
}
