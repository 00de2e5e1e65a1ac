/*
 * Carries out the create, edit and delete commands for log templates. Creating and editing run
 * through dialogs.logTemplate, which hands the entries to a store lambda; changesOf turns them
 * into the changes that SkillClass::Edit takes. A new template is followed by a sheet in the
 * athletes' books of its group, and an edit first has its colours settled by LogTemplateColours.
 * Deletion looks for a reason to keep the template and removes it if there is none, having noted
 * the node's place in the tree beforehand.
 */
#include "commands/LogTemplateCommands.h"

#include "commands/CascadeProgress.h"
#include "commands/CommandSteps.h"
#include "commands/CommandWindow.h"
#include "commands/GroupDialogHost.h"
#include "commands/LogTemplateColours.h"
#include "commands/NodeAfterDelete.h"
#include "commands/RankingMarks.h"
#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "common/NavigationTree.h"
#include "common/NumberedError.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/SheetClass.h"
#include "model/logs/Sheets.h"
#include "model/logs/SkillClass.h"
#include "model/logs/Skills.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/organisation/Teams.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/RankingClass.h"

using namespace GroupCommandSteps;

namespace LogTemplateCommands {

namespace {

constexpr int FullAccess = 0;

// Log is left unset here; EditSkill adds it, while NewLogTemplate stores the entries without it.
SkillChanges changesOf(const LogTemplateEntries &entries)
{
    return {.Description = entries.Description,
            .ImprovementDirection = entries.ImprovementDirection,
            .LineColor = entries.LineColor,
            .TeamAvgLineColor = entries.TeamAvgLineColor,
            .PositionAvgLineColor = entries.PositionAvgLineColor,
            .PositionList = entries.PositionList};
}

// Needs no test of book.Log, because a sheet points to the very template it belongs to.
bool holdsHistoryOf(const AthleteClass &athlete, const SkillClass &skill)
{
    for (const BookClass &book : athlete.Books())
        for (const SheetClass &sheet : book.Sheets())
            if (sheet.Skill == &skill && sheet.GetLogDataRecordCount() > 0)
                return true;
    return false;
}

// Why the template must stay: the ranking templates drawing on it, or the
// History held for it; empty when it may go.
QString reasonToKeep(const SkillClass &skill)
{
    // The caller must have checked that skill.Log and its Sport are set, as both are followed
    // below. Ranking use is looked at first, so a template with both obstacles is reported with
    // the ranking list alone.
    const QList<ComponentClass *> rows = RankingMarks::rowsDrawingOn(skill);
    if (!rows.isEmpty()) {
        QString list;
        // One line per row found, so two components of one ranking template give two lines.
        for (const ComponentClass *component : rows)
            list += component->Ranking->Description + QStringLiteral(" - ") +
                    component->Description + QStringLiteral("\r\n");
        // Passing both texts in one arg call keeps a %2 inside the description from being replaced
        // by the list.
        return QStringLiteral("The %1 log template is being used as a component of the "
                              "following ranking templates and cannot be deleted:\r\n\r\n%2\r\n"
                              "You must edit these ranking templates and reassign their "
                              "components before this log template can be deleted.")
            .arg(skill.Description, list);
    }
    // Every athlete's History counts, not only the first athlete's.
    if (firstTeamWhere(*skill.Log->Sport, [&skill](const AthleteClass &athlete) {
            return holdsHistoryOf(athlete, skill);
        }))
        return QStringLiteral("The %1 log contains log data and cannot be deleted at this "
                              "time.\r\n\r\n\r\nYou must delete all data in this log before the "
                              "log itself can be deleted.")
            .arg(skill.Description);
    return {};
}

} // namespace

void NewLogTemplate(CommandWindow &window, GroupDialogHost &dialogs, LogClass &log)
{
    if (!CheckAccess(FullAccess, false,
                     QStringLiteral("Sorry only administrators can create new log templates.")))
        return;
    SkillClass *skill = nullptr;
    // Tells a dialog closed without an attempt to store from one where storing was tried and
    // failed. It stays true after a failed attempt, so the current node is selected again only
    // when nothing was tried.
    bool tried = false;
    if (dialogs.logTemplate(log, 0, {}, [&](const LogTemplateEntries &entries) {
            tried = true;
            return CommandSteps::storeAnswer([&] {
                // The template must exist before sheets can refer to it. Add takes just the name,
                // and Edit then fills in the other entries.
                skill = &log.Skills().Add(entries.Description, 0);
                skill->Edit(changesOf(entries));
                if (!log.Sport)
                    return true;
                // Walks all teams of the sport, since books belong to athletes and not to the
                // group. An athlete with two books of this group gets a sheet in each.
                for (const TeamClass &team : log.Sport->Teams())
                    for (const AthleteClass &athlete : team.Athletes())
                        for (BookClass &book : athlete.Books())
                            if (book.Log == &log)
                                book.Sheets().Add(*skill, 0);
                return true;
            });
        }))
        window.selectNode(skill->Node);
    else if (!tried)
        window.selectNode(Global().CurrentNodeKey);
}

void EditSkill(CommandWindow &window, GroupDialogHost &dialogs, SkillClass &skill)
{
    if (!CheckAccess(FullAccess, false,
                     QStringLiteral("Sorry, only administrative users can make changes to log "
                                    "templates.")) ||
        !skill.Log)
        return;
    const auto store = [&](const LogTemplateEntries &entries) {
        SkillChanges changes = changesOf(entries);
        if (skill.Log->Sport) {
            // Works on the colours just entered, not on those stored in skill. If red 255, green
            // 0, blue 0 is taken by another template, one step gives 255, 1, 1, and the walk is
            // repeated with that colour.
            const std::optional<LogTemplateColours::Lines> colours = LogTemplateColours::keptApart(
                *skill.Log->Sport, skill,
                {entries.LineColor, entries.TeamAvgLineColor, entries.PositionAvgLineColor});
            if (!colours) {
                CommandSteps::tell(
                    QStringLiteral("The graph colours of %1 cannot be kept apart from those of "
                                   "the other log templates of this sport.\r\n\r\nPlease "
                                   "choose other colours.")
                        .arg(entries.Description),
                    QStringLiteral("Edit Log Template"));
                // Leaves before storeAnswer, so none of the entries is stored, the name included.
                return AnswerStored::No;
            }
            changes.LineColor = colours->line;
            changes.TeamAvgLineColor = colours->teamAverage;
            changes.PositionAvgLineColor = colours->positionAverage;
        }
        // With the group given, the node shows a new name too.
        changes.Log = skill.Log;
        return CommandSteps::storeAnswer([&] {
            skill.Edit(changes);
            return true;
        });
    };
    if (dialogs.logTemplate(*skill.Log, skill.ID,
                            {.Description = skill.Description,
                             .ImprovementDirection = skill.ImprovementDirection,
                             .LineColor = skill.LineColor,
                             .TeamAvgLineColor = skill.TeamAvgLineColor,
                             .PositionAvgLineColor = skill.PositionAvgLineColor,
                             .PositionList = skill.PositionList()},
                            store))
        window.selectNode(Global().CurrentNodeKey);
}

void DeleteLogTemplate(CommandWindow &window, SkillClass &skill, DeleteOptions options)
{
    if (!CheckAccess(FullAccess, false,
                     QStringLiteral("Sorry, only administrative users can delete log "
                                    "templates.")) ||
        !skill.Log || !skill.Log->Sport)
        return;
    // Node, text and position are read while the template still exists, because the error box and
    // the final selection use them after the removal was tried.
    const NavigationTree &tree = window.navigationTree();
    const QString node = skill.Node;
    const QString nodeText = tree.text(node);
    const NodeAfterDelete after(tree, node);
    // Without ask the question is skipped, but the checks in reasonToKeep still apply.
    if (options.ask &&
        !CommandSteps::confirm(
            QStringLiteral("Delete Log Template"),
            QStringLiteral("Are you sure you want to delete log template %1?\r\n\r\nThis "
                           "action will permanently delete this log template and cannot "
                           "be undone.")
                .arg(skill.Description)))
        return;
    try {
        QString reason;
        {
            // The check of every athlete's sheets, the delete and its commit
            // show under the dialog; it is gone before a reason's or an
            // error's box shows.
            const CascadeProgress::Shown shown(
                CascadeProgress::deletingTemplate(skill.Description));
            reason = reasonToKeep(skill);
            if (reason.isEmpty()) {
                LogClass &log = *skill.Log;
                // A copy of the key, so that Remove does not work from a string inside the
                // template it removes.
                const QString key = skill.Key;
                inOneTransaction([&] { log.Skills().Remove(key); });
            }
        }
        if (!reason.isEmpty())
            CommandSteps::tell(reason);
    } catch (const NumberedError &error) {
        // After an error the selection is left alone.
        CommandSteps::showError(error, nodeText, node);
        return;
    }
    if (options.select)
        window.selectNode(after.key(tree, Global().CurrentNodeKey));
}

} // namespace LogTemplateCommands
