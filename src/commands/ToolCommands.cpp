/*
 * Decides who may open which tool: gateOf maps a tool to an access level and a refusal text, and
 * Open asks the host for the dialog only when CheckAccess accepts that level.
 */
#include "commands/ToolCommands.h"

#include "common/AccessCheck.h"

namespace ToolCommands {

Gate gateOf(Tool tool)
{
    switch (tool) {
    case Tool::ExportProgram:
        return {0, QStringLiteral("Only administrative users can create exports of training "
                                  "programs.")};
    case Tool::ImportProgram:
        return {0, QStringLiteral("Sorry, only administrative users can import training "
                                  "programs.")};
    case Tool::SetupAssistant:
        return {0, QStringLiteral("You are not allowed to use the Setup Assistant.")};
    // Same level as the entry above; a separate case because the refusal from the menu bar is
    // worded differently.
    case Tool::SetupAssistantFromMenu:
        return {0, QStringLiteral("Sorry, you must be set up as an administrator to user the "
                                  "Setup Assistant.")};
    case Tool::BarLoading:
        return {1, QStringLiteral("Sorry, you are not allowed to make changes to the bar "
                                  "loadings.")};
    // The download overwrites the handheld's results and the upload writes
    // History: users with edit rights. The settings: administrators only. As
    // the menus offer them.
    case Tool::DeviceDownload:
        return {1, QStringLiteral("Sorry, you are not allowed to download to the mobile device.")};
    case Tool::DeviceUpload:
        return {1, QStringLiteral("Sorry, you are not allowed to upload from the mobile device.")};
    case Tool::MobileDevice:
        return {0, QStringLiteral("Sorry, only administrative users can set up the mobile "
                                  "device.")};
    // Leaves the switch for the return below, which also gives a value outside the enumeration a
    // gate at level 1. With no default label, a compiler can warn when a new Tool lacks a case.
    case Tool::ImportAthletes:
        break;
    }
    return {1, QStringLiteral("Sorry, you cannot import athletes.")};
}

void Open(Tool tool, ToolHost &host)
{
    const Gate gate = gateOf(tool);
    if (CheckAccess(gate.level, false, gate.refusal))
        host.open(tool);
}

} // namespace ToolCommands
