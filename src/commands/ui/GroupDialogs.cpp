/*
 * Runs the modal dialogs for picking and editing groups and templates, each built on the stack
 * over the parent window. The choosers read their result after exec() returns, two of them through
 * lists in GlobalState that the dialog fills. The editors go through ShowUntilStored, which reads
 * and stores the answer while the dialog is still open, so a refused answer can be corrected in
 * place.
 */
#include "commands/ui/GroupDialogs.h"

#include "commands/ui/ShowUntilStored.h"
#include "common/GlobalState.h"
#include "model/logs/ui/frmBook.h"
#include "model/logs/ui/frmLogGroup.h"
#include "model/logs/ui/frmSkill.h"
#include "model/rankings/ui/frmMeasure.h"
#include "model/rankings/ui/frmRanking.h"
#include "model/reports/ui/frmCard.h"

QList<LogClass *> GroupDialogs::chooseLogGroups(TeamClass &team)
{
    // The list outlives the dialog, so it is emptied first: otherwise a selection left by an
    // earlier use could be returned as this one's.
    Global().SelectedLogGroups.clear();
    frmBook dialog(&m_parent);
    dialog.setTeamPassed(&team);
    dialog.exec();
    // Cancel yields an empty list, the same result as accepting with nothing selected, so callers
    // cannot tell the two apart.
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

std::optional<QString> GroupDialogs::logGroupName(int keyID, const QString &name,
                                                  const AnswerStore<QString> &store)
{
    frmLogGroup dialog(&m_parent);
    dialog.setKeyID(keyID);
    dialog.setLogName(name);
    // Capturing the dialog by reference is sound because the reader runs only inside
    // ShowUntilStored, before the local dialog goes out of scope.
    return ShowUntilStored(
        dialog, [&dialog] { return dialog.LogName(); }, store);
}

std::optional<QString> GroupDialogs::rankingGroupName(int keyID, const QString &name,
                                                      const AnswerStore<QString> &store)
{
    frmRanking dialog(keyID, name, &m_parent);
    return ShowUntilStored(
        dialog, [&dialog] { return dialog.RankingName(); }, store);
}

std::optional<LogTemplateEntries>
GroupDialogs::logTemplate(LogClass &log, int keyID, const LogTemplateEntries &entries,
                          const AnswerStore<LogTemplateEntries> &store)
{
    frmSkill dialog(&m_parent);
    dialog.setKeyID(keyID);
    dialog.setCurrentLog(&log);
    // With key 0 the passed entries are ignored and the dialog keeps its own starting values; any
    // other key fills it from them.
    if (keyID != 0) {
        dialog.setSkillDescription(entries.Description);
        dialog.setSkillImprovementDirection(entries.ImprovementDirection);
        dialog.setSkillLineColor(entries.LineColor);
        dialog.setSkillTeamAvgLineColor(entries.TeamAvgLineColor);
        dialog.setSkillPositionAvgLineColor(entries.PositionAvgLineColor);
        dialog.setSkillPositionList(entries.PositionList);
    }
    return ShowUntilStored(
        dialog,
        [&dialog] {
            // These are the same six entries as are set above: one added to LogTemplateEntries has
            // to be handled in both places, or an edit would lose it.
            return LogTemplateEntries{.Description = dialog.SkillDescription(),
                                      .ImprovementDirection = dialog.SkillImprovementDirection(),
                                      .LineColor = dialog.SkillLineColor(),
                                      .TeamAvgLineColor = dialog.SkillTeamAvgLineColor(),
                                      .PositionAvgLineColor = dialog.SkillPositionAvgLineColor(),
                                      .PositionList = dialog.SkillPositionList()};
        },
        store);
}
