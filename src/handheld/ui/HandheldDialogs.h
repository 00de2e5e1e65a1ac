#pragma once

#include "commands/ToolCommands.h"

#include <functional>

class QWidget;

// The device windows, opened over the main window once the tool's access
// check has passed: download, upload and "Mobile Device...".
class HandheldDialogs final : public ToolHost
{
public:
    // applyPreferences shows the user's options anew after "Mobile Device..."
    // has stored them.
    HandheldDialogs(QWidget &parent, std::function<void()> applyPreferences)
        : m_parent(parent), m_applyPreferences(std::move(applyPreferences))
    {}

    void open(ToolCommands::Tool tool) override;

private:
    QWidget &m_parent;
    std::function<void()> m_applyPreferences;
};
