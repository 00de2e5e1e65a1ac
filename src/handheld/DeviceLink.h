#pragma once

#include <QString>
#include <QStringList>

// The workstation's only link to the handheld: connecting, finding, testing,
// deleting and copying files on it. Device paths are written as on the
// handheld ("\Application Data\VantrlMobile\VLDB.txt"); local paths are
// ordinary paths of this workstation.
class DeviceLink
{
public:
    // Results of the copies, as the handheld's error codes.
    enum Status
    {
        Done = 0,
        FileExists = 80,       // the copy would overwrite a device file
        InvalidParameter = 87, // a path that is not a device path, or leaves the device
        DiskFull = 112,
        NotOpened = 2,      // the device file is missing or cannot be opened
        ReadFailed = 30,    // a read failed part-way
        WriteFailed = 29,   // a write failed or wrote less than asked
        LocalFailed = 5,    // the local file could not be read or written
        NotConnected = 1167 // the handheld does not answer
    };

    virtual ~DeviceLink() = default;

    // True when a connection with the handheld is open.
    virtual bool ConnectDevice() = 0;
    virtual void DisconnectDevice() = 0;
    // The handheld's version text, "" when it does not answer.
    virtual QString GetDeviceVersion() const = 0;
    bool IsDeviceConnected() const { return !GetDeviceVersion().isEmpty(); }

    // Bare names that a pattern of "*" and "?" in the last part matches,
    // without regard to case, in that folder only; empty on any failure.
    virtual QStringList FindDeviceFiles(const QString &searchPath) const = 0;
    virtual bool DeviceFileExists(const QString &devicePath) const = 0;
    // True when the file is gone afterwards (also when it never existed).
    virtual bool DeleteDeviceFile(const QString &devicePath) = 0;
    // The local file gets exactly the device file's bytes, or stays as it was.
    virtual Status CopyFileFromDevice(const QString &devicePath, const QString &localPath) = 0;
    // Creates the device file; an existing one is never overwritten, and a
    // failed copy leaves no part of a file behind.
    virtual Status CopyFileToDevice(const QString &localPath, const QString &devicePath) = 0;
    // Renames a device file over another in one step; false when it failed.
    virtual bool RenameDeviceFile(const QString &fromPath, const QString &toPath) = 0;

    // Puts the local file on the handheld in place of the device file: copied
    // beside it first, then renamed over it, so that the handheld holds either
    // the old file or the whole new one.
    Status ReplaceDeviceFile(const QString &localPath, const QString &devicePath);
};

// The message a failed copy shows; "" for Done.
QString DeviceStatusMessage(DeviceLink::Status status);

// True when the path names an existing ordinary file that is not hidden.
bool LocalFileExists(const QString &localPath);
// The text with every NUL character left out.
QString StripNulls(const QString &text);
