#pragma once

#include "commands/ToolCommands.h"

class QWidget;

// The device windows, opened over the main window once the tool's access
// check has passed: download, upload and "Mobile Device...".
class HandheldDialogs final : public ToolHost
{
public:
    explicit HandheldDialogs(QWidget &parent) : m_parent(parent) {}

    void open(ToolCommands::Tool tool) override;

private:
    QWidget &m_parent;
};
