/*
 * Runs the chosen device window modally on the stack, so open() returns only once the user has
 * closed it; a tool without a case here is ignored.
 */
#include "handheld/ui/HandheldDialogs.h"

#include "handheld/ui/frmDeviceDownload.h"
#include "handheld/ui/frmDeviceUpload.h"
#include "handheld/ui/frmMobileDevice.h"

void HandheldDialogs::open(ToolCommands::Tool tool)
{
    using ToolCommands::Tool;
    switch (tool) {
    case Tool::DeviceDownload: {
        frmDeviceDownload dialog(&m_parent);
        dialog.exec();
        return;
    }
    case Tool::DeviceUpload: {
        frmDeviceUpload dialog(&m_parent);
        dialog.exec();
        return;
    }
    case Tool::MobileDevice: {
        frmMobileDevice dialog(&m_parent, m_applyPreferences);
        dialog.exec();
        return;
    }
    default:
        return;
    }
}
