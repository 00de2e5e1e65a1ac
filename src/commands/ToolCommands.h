#pragma once

#include <QString>

// The tools, transfer and device commands: each a gate (the user's access
// level) in front of a dialog of another subsystem.
namespace ToolCommands {

enum class Tool
{
    ExportProgram,
    ImportProgram,
    SetupAssistant,         // from the root's popup
    SetupAssistantFromMenu, // from the menu bar
    BarLoading,
    DeviceDownload,
    DeviceUpload,
    MobileDevice,
    ImportAthletes
};

// The level a tool demands and the text of its refusal.
struct Gate
{
    int level = 0;
    QString refusal;
};
Gate gateOf(Tool tool);

} // namespace ToolCommands

// Opens the dialog of a tool once its gate has passed.
class ToolHost
{
public:
    virtual ~ToolHost() = default;
    virtual void open(ToolCommands::Tool tool) = 0;
};

namespace ToolCommands {

// Checks the tool's access level (the refusal box on failure), then opens it.
void Open(Tool tool, ToolHost &host);

} // namespace ToolCommands
