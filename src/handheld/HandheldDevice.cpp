/*
 * Hands out one shared link: the replacement if one is set, otherwise a folder link that lives
 * until the program ends.
 */
#include "handheld/HandheldDevice.h"

#include "files/SettingsFile.h"
#include "handheld/FolderDeviceLink.h"

namespace HandheldDevice {

namespace {

const QString RootKey = QStringLiteral("MobileDeviceRoot");

FolderDeviceLink &folderLink()
{
    // Built at the first call, so the settings file is not read before then.
    static FolderDeviceLink link(storedRoot());
    return link;
}

DeviceLink *&replaced()
{
    static DeviceLink *link = nullptr;
    return link;
}

} // namespace

DeviceLink &link()
{
    if (DeviceLink *other = replaced())
        return *other;
    return folderLink();
}

void setLink(DeviceLink *replacement)
{
    // Only the pointer is kept; the caller owns the replacement and must keep it alive while set.
    replaced() = replacement;
}

QString storedRoot()
{
    QString root;
    SettingsFile::read(RootKey, root);
    return root;
}

bool storeRoot(const QString &root)
{
    // The link moves to the new root even if the write below fails.
    folderLink().setRoot(root);
    return SettingsFile::write(RootKey, root);
}

void useRoot(const QString &root)
{
    folderLink().setRoot(root);
}

} // namespace HandheldDevice
