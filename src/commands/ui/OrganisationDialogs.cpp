#include "commands/ui/OrganisationDialogs.h"

#include "assistant/ui/frmSetupAssistant.h"
#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/ui/frmAthlete2.h"
#include "model/organisation/ui/frmBars.h"
#include "model/organisation/ui/frmPositions.h"
#include "model/organisation/ui/frmProgram.h"
#include "model/organisation/ui/frmSport.h"
#include "model/organisation/ui/frmTeam.h"

namespace {

// The menu caption a tool not built yet is named by in its message.
QString captionOf(ToolCommands::Tool tool)
{
    using ToolCommands::Tool;
    switch (tool) {
    case Tool::ExportProgram:
        return QStringLiteral("\"Export Training Program...\"");
    case Tool::ImportProgram:
        return QStringLiteral("\"Import Training Program...\"");
    case Tool::SetupAssistant:
    case Tool::SetupAssistantFromMenu:
        return QStringLiteral("\"Setup Assistant...\"");
    case Tool::DeviceDownload:
        return QStringLiteral("\"Download to Mobile Device...\"");
    case Tool::DeviceUpload:
        return QStringLiteral("\"Upload from Mobile Device...\"");
    case Tool::MobileDevice:
        return QStringLiteral("\"Mobile Device...\"");
    case Tool::ImportAthletes:
        return QStringLiteral("\"Import Athletes...\"");
    case Tool::BarLoading:
        break;
    }
    return QStringLiteral("\"Bar Loading...\"");
}

} // namespace

OrganisationDialogs::OrganisationDialogs(QWidget &parent, std::function<void()> athleteAdded)
    : m_parent(parent), m_athleteAdded(std::move(athleteAdded))
{}

std::optional<ProgramDialogOutput> OrganisationDialogs::askProgram(const ProgramDialogInput &input)
{
    frmProgram dialog(&m_parent);
    dialog.setKeyID(input.KeyID);
    dialog.setProgramName(input.ProgramName);
    dialog.setProgramType(input.ProgramType);
    dialog.exec();
    if (dialog.CancelClicked())
        return std::nullopt;
    return ProgramDialogOutput{dialog.ProgramName(), dialog.ProgramType()};
}

std::optional<SportDialogOutput> OrganisationDialogs::askSport(const SportDialogInput &input)
{
    frmSport dialog(&m_parent);
    dialog.setKeyID(input.KeyID);
    dialog.setSportName(input.SportName);
    dialog.setPassedProgram(input.PassedProgram);
    if (input.ThisSeason)
        dialog.setThisSeason(*input.ThisSeason);
    if (input.LastSeason)
        dialog.setLastSeason(*input.LastSeason);
    dialog.exec();
    if (dialog.CancelClicked())
        return std::nullopt;
    return SportDialogOutput{dialog.SportName(), dialog.ThisSeason(), dialog.LastSeason(),
                             dialog.SeasonsChanged()};
}

void OrganisationDialogs::showPositions()
{
    frmPositions dialog(&m_parent);
    dialog.exec();
}

std::optional<QString> OrganisationDialogs::askTeam(const TeamDialogInput &input)
{
    frmTeam dialog(&m_parent);
    dialog.setKeyID(input.KeyID);
    dialog.setTeamName(input.TeamName);
    dialog.exec();
    if (dialog.CancelClicked())
        return std::nullopt;
    return dialog.TeamName();
}

AthleteDialogOutput OrganisationDialogs::runAthleteDialog(AthleteClass *athlete, TeamClass &team)
{
    frmAthlete2 dialog(&m_parent);
    dialog.setAthlete(athlete);
    dialog.setAthleteTeam(&team);
    QObject::connect(&dialog, &frmAthlete2::athleteAdded, &dialog, [this] {
        if (m_athleteAdded)
            m_athleteAdded();
    });
    dialog.exec();
    return {dialog.RefreshRequested(), dialog.RecalculateRankings()};
}

void OrganisationDialogs::open(ToolCommands::Tool tool)
{
    if (tool == ToolCommands::Tool::BarLoading) {
        frmBars dialog(&m_parent);
        dialog.exec();
        return;
    }
    if (tool == ToolCommands::Tool::SetupAssistant ||
        tool == ToolCommands::Tool::SetupAssistantFromMenu) {
        frmSetupAssistant assistant(&m_parent);
        assistant.exec();
        return;
    }
    Global().prompter().information(QStringLiteral("Vantrel"),
                                    captionOf(tool) + QStringLiteral(" is not yet available."));
}
