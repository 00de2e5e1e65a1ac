#pragma once

#include "handheld/DeviceLink.h"

#include <QIODevice>

#include <memory>
#include <optional>

// The handheld as a folder of this workstation: a mounted phone or tablet
// storage, a USB stick or a synchronised folder. The device path
// "\Application Data\VantrlMobile" is the folder of that name under the root.
// No device path may lead outside the root: ".", "..", empty parts, "/" and
// ":" are refused, and the canonical path must lie under the root's.
class FolderDeviceLink : public DeviceLink
{
public:
    explicit FolderDeviceLink(QString root = {});

    QString root() const { return m_root; }
    // A new root ends the connection.
    void setRoot(const QString &root);

    // Connects when the root is an existing, writable folder.
    bool ConnectDevice() override;
    void DisconnectDevice() override;
    // "1.0.0 " and the root while connected and the root is still there.
    QString GetDeviceVersion() const override;
    QStringList FindDeviceFiles(const QString &searchPath) const override;
    bool DeviceFileExists(const QString &devicePath) const override;
    bool DeleteDeviceFile(const QString &devicePath) override;
    Status CopyFileFromDevice(const QString &devicePath, const QString &localPath) override;
    Status CopyFileToDevice(const QString &localPath, const QString &devicePath) override;
    bool RenameDeviceFile(const QString &fromPath, const QString &toPath) override;

    // The local path a device path stands for, or none when it is not a
    // device path or would leave the root.
    std::optional<QString> localPathOf(const QString &devicePath) const;

    // Bytes moved by one read or write.
    static constexpr qint64 BlockSize = 2048;

protected:
    // Seams of the file system under the root, which tests replace to
    // simulate failing storage.
    virtual bool rootUsable() const;
    virtual std::unique_ptr<QIODevice> openForReading(const QString &path) const;
    // Creates a new file; none when it exists or cannot be made.
    virtual std::unique_ptr<QIODevice> createForWriting(const QString &path) const;
    virtual qint64 bytesFree() const;

private:
    bool insideRoot(const QString &path) const;

    QString m_root;
    bool m_connected = false;
};
