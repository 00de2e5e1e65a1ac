#pragma once

#include <QString>

class DeviceLink;

// The program-wide link to the handheld and its setting: the folder that
// stands for the handheld's storage, kept in the settings file "VL.ini" of
// this workstation ("MobileDeviceRoot"). The kind of device is one of the
// user's options (Global().MobileDeviceType: 0 none chosen, 1 device folder).
namespace HandheldDevice {

inline constexpr int NoDevice = 0;
inline constexpr int DeviceFolder = 1;

// The link every device window uses; at first use a folder link on the
// stored root.
DeviceLink &link();
// Puts another link in its place (tests); nullptr restores the folder link.
void setLink(DeviceLink *replacement);

QString storedRoot();
// Stores the root and points the folder link at it; false when the settings
// file could not be written.
bool storeRoot(const QString &root);
// Points the folder link at a root without storing it (the settings dialog's
// Connect before OK).
void useRoot(const QString &root);

} // namespace HandheldDevice
