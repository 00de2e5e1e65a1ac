#include "commands/ui/GroupDialogs.h"

#include "common/GlobalState.h"
#include "model/logs/ui/frmBook.h"
#include "model/logs/ui/frmLogGroup.h"
#include "model/logs/ui/frmSkill.h"
#include "model/rankings/ui/frmMeasure.h"
#include "model/rankings/ui/frmRanking.h"
#include "model/reports/ui/frmCard.h"

QList<LogClass *> GroupDialogs::chooseLogGroups(TeamClass &team)
{
    Global().SelectedLogGroups.clear();
    frmBook dialog(&m_parent);
    dialog.setTeamPassed(&team);
    dialog.exec();
    return dialog.CancelClicked() ? QList<LogClass *>() : Global().SelectedLogGroups;
}

QList<RankingClass *> GroupDialogs::chooseRankingGroups(TeamClass &team)
{
    Global().SelectedRankingGroups.clear();
    frmMeasure dialog(team, nullptr, &m_parent);
    dialog.exec();
    return dialog.CancelClicked() ? QList<RankingClass *>() : Global().SelectedRankingGroups;
}

WorkoutClass *GroupDialogs::chooseReportTemplate(TeamClass &team)
{
    frmCard dialog(&m_parent);
    dialog.TeamPassed = &team;
    dialog.exec();
    return dialog.CancelClicked ? nullptr : dialog.WorkoutReturned;
}

std::optional<QString> GroupDialogs::logGroupName(int keyID, const QString &name)
{
    frmLogGroup dialog(&m_parent);
    dialog.setKeyID(keyID);
    dialog.setLogName(name);
    dialog.exec();
    if (dialog.CancelClicked())
        return std::nullopt;
    return dialog.LogName();
}

std::optional<QString> GroupDialogs::rankingGroupName(int keyID, const QString &name)
{
    frmRanking dialog(keyID, name, &m_parent);
    dialog.exec();
    if (dialog.CancelClicked())
        return std::nullopt;
    return dialog.RankingName();
}

std::optional<LogTemplateEntries> GroupDialogs::logTemplate(LogClass &log, int keyID,
                                                            const LogTemplateEntries &entries)
{
    frmSkill dialog(&m_parent);
    dialog.setKeyID(keyID);
    dialog.setCurrentLog(&log);
    if (keyID != 0) {
        dialog.setSkillDescription(entries.Description);
        dialog.setSkillImprovementDirection(entries.ImprovementDirection);
        dialog.setSkillLineColor(entries.LineColor);
        dialog.setSkillTeamAvgLineColor(entries.TeamAvgLineColor);
        dialog.setSkillPositionAvgLineColor(entries.PositionAvgLineColor);
        dialog.setSkillPositionList(entries.PositionList);
    }
    dialog.exec();
    if (dialog.CancelClicked())
        return std::nullopt;
    return LogTemplateEntries{.Description = dialog.SkillDescription(),
                              .ImprovementDirection = dialog.SkillImprovementDirection(),
                              .LineColor = dialog.SkillLineColor(),
                              .TeamAvgLineColor = dialog.SkillTeamAvgLineColor(),
                              .PositionAvgLineColor = dialog.SkillPositionAvgLineColor(),
                              .PositionList = dialog.SkillPositionList()};
}
