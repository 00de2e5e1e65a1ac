#pragma once

#include "commands/AthleteCommands.h"
#include "commands/ProgramCommands.h"
#include "commands/SportCommands.h"
#include "commands/TeamCommands.h"
#include "commands/ToolCommands.h"

#include <functional>

class QWidget;

// The dialogs of programs, sports, positions, teams, athletes and bars as the
// tree commands drive them, each shown modally over the main window; the
// tools that are not built yet say so.
class OrganisationDialogs final : public ProgramDialogHost,
                                  public SportDialogHost,
                                  public TeamDialogHost,
                                  public AthleteDialogHost,
                                  public ToolHost
{
public:
    // refreshView shows the current node's view afresh: it runs after each
    // athlete the athlete dialog stores and after the setup assistant's Finish.
    OrganisationDialogs(QWidget &parent, std::function<void()> refreshView);

    std::optional<ProgramDialogOutput>
    askProgram(const ProgramDialogInput &input,
               const AnswerStore<ProgramDialogOutput> &store) override;
    std::optional<SportDialogOutput> askSport(const SportDialogInput &input,
                                              const AnswerStore<SportDialogOutput> &store) override;
    void showPositions() override;
    std::optional<QString> askTeam(const TeamDialogInput &input,
                                   const AnswerStore<QString> &store) override;
    AthleteDialogOutput runAthleteDialog(AthleteClass *athlete, TeamClass &team) override;
    void open(ToolCommands::Tool tool) override;

private:
    QWidget &m_parent;
    std::function<void()> m_refreshView;
};
