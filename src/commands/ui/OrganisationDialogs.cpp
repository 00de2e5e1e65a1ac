/*
 * Connects the organisation commands to their modal dialogs. Programs, sports and teams are filled
 * from an input struct and answer through ShowUntilStored, so their data is stored from within OK.
 * The athlete dialog takes no store and instead signals each addition, which refreshes the view
 * behind it while it stays open. The refresh callback is shared with the setup assistant and may
 * be empty, so it is tested before each call.
 */
#include "commands/ui/OrganisationDialogs.h"

#include "assistant/ui/frmSetupAssistant.h"
#include "commands/ui/ShowUntilStored.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/ui/frmAthlete2.h"
#include "model/organisation/ui/frmBars.h"
#include "model/organisation/ui/frmPositions.h"
#include "model/organisation/ui/frmProgram.h"
#include "model/organisation/ui/frmSport.h"
#include "model/organisation/ui/frmTeam.h"

OrganisationDialogs::OrganisationDialogs(QWidget &parent, std::function<void()> refreshView)
    : m_parent(parent), m_refreshView(std::move(refreshView))
{}

std::optional<ProgramDialogOutput>
OrganisationDialogs::askProgram(const ProgramDialogInput &input,
                                const AnswerStore<ProgramDialogOutput> &store)
{
    frmProgram dialog(&m_parent);
    dialog.setKeyID(input.KeyID);
    dialog.setProgramName(input.ProgramName);
    dialog.setProgramType(input.ProgramType);
    return ShowUntilStored(
        dialog,
        [&dialog] {
            // Filled by position: the values must stay in the order in which ProgramDialogOutput
            // declares its members.
            return ProgramDialogOutput{dialog.ProgramName(), dialog.ProgramType()};
        },
        store);
}

std::optional<SportDialogOutput>
OrganisationDialogs::askSport(const SportDialogInput &input,
                              const AnswerStore<SportDialogOutput> &store)
{
    frmSport dialog(&m_parent);
    dialog.setKeyID(input.KeyID);
    dialog.setSportName(input.SportName);
    dialog.setPassedProgram(input.PassedProgram);
    // The seasons are optional, and one without a value leaves the dialog's own setting untouched
    // instead of overwriting it with a blank.
    if (input.ThisSeason)
        dialog.setThisSeason(*input.ThisSeason);
    if (input.LastSeason)
        dialog.setLastSeason(*input.LastSeason);
    return ShowUntilStored(
        dialog,
        [&dialog] {
            return SportDialogOutput{dialog.SportName(), dialog.ThisSeason(), dialog.LastSeason(),
                                     dialog.SeasonsChanged()};
        },
        store);
}

void OrganisationDialogs::showPositions()
{
    frmPositions dialog(&m_parent);
    dialog.exec();
}

std::optional<QString> OrganisationDialogs::askTeam(const TeamDialogInput &input,
                                                    const AnswerStore<QString> &store)
{
    frmTeam dialog(&m_parent);
    dialog.setKeyID(input.KeyID);
    dialog.setTeamName(input.TeamName);
    return ShowUntilStored(
        dialog, [&dialog] { return dialog.TeamName(); }, store);
}

AthleteDialogOutput OrganisationDialogs::runAthleteDialog(AthleteClass *athlete, TeamClass &team)
{
    frmAthlete2 dialog(&m_parent);
    dialog.setAthlete(athlete);
    dialog.setAthleteTeam(&team);
    // The dialog is also the connection's context object, so the connection ends with it and the
    // lambda cannot run later.
    QObject::connect(&dialog, &frmAthlete2::athleteAdded, &dialog, [this] {
        if (m_refreshView)
            m_refreshView();
    });
    dialog.exec();
    // The result of exec() is deliberately not consulted: athletes may have been added before the
    // dialog was cancelled, so both flags are handed back however it closed.
    return {dialog.RefreshRequested(), dialog.RecalculateRankings()};
}

void OrganisationDialogs::open(ToolCommands::Tool tool)
{
    // The window's tools route here only the setup assistant and bar loading; the exchange and
    // handheld tools have their own hosts.
    if (tool == ToolCommands::Tool::SetupAssistant ||
        tool == ToolCommands::Tool::SetupAssistantFromMenu) {
        frmSetupAssistant assistant(&m_parent);
        // The assistant has to run before the callback is tested, so keep this order: with the
        // operands swapped, an empty callback would keep the assistant from showing at all.
        if (assistant.exec() == QDialog::Accepted && m_refreshView)
            m_refreshView();
        return;
    }
    frmBars dialog(&m_parent);
    dialog.exec();
}
