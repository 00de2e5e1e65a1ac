#pragma once

#include "commands/ToolCommands.h"

#include <functional>

class AthleteClass;
class CommandWindow;
class QWidget;

// The windows of the program export and import, the athlete import and the
// athlete move, opened over the main window once the tool's access check
// has passed.
class ExchangeDialogs final : public ToolHost
{
public:
    ExchangeDialogs(QWidget &parent, CommandWindow &window);

    // Export and Import Training Program, Import Athletes.
    void open(ToolCommands::Tool tool) override;
    void moveAthlete(AthleteClass &athlete);

    // How the export and the import ask for their file: save (true) or open,
    // with the dialog's title. A test may replace it; an empty name cancels.
    using FileChooser = std::function<QString(QWidget *parent, const QString &title, bool save)>;
    static FileChooser &chooseFile();

private:
    QWidget &m_parent;
    CommandWindow &m_window;
};
