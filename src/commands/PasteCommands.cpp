#include "commands/PasteCommands.h"

#include "commands/GroupCopies.h"
#include "commands/OrganisationCopies.h"
#include "commands/ReportTemplateCopies.h"
#include "commands/TreeClipboard.h"
#include "model/logs/LogClass.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/RankingClass.h"
#include "model/reports/WorkoutClass.h"

namespace PasteCommands {

namespace {

// Runs the kind's copy command on the clipboard's object, if the clipboard
// holds one of that kind. After a Cut, a move that went through empties the
// clipboard, and so does one onto the object's own parent, which the copy
// command leaves as it is: the cut object is not pasted a second time.
template <typename Source, typename Copy, typename OwnParent>
void paste(Source *(*held)(), Copy copy, OwnParent isOwnParent)
{
    Source *source = held();
    if (!source)
        return;
    const CopyRequest request{.move = TreeClipboard::isCut()};
    const bool ontoOwnParent = isOwnParent(*source);
    const bool done = bool(copy(*source, request));
    if (request.move && (done || ontoOwnParent))
        TreeClipboard::clear();
}

// A log or ranking template stays on the clipboard after a move: it still
// exists in its new group and may be moved on from there.
template <typename Source, typename Copy> void pasteTemplate(Source *(*held)(), Copy copy)
{
    if (Source *source = held())
        copy(*source, CopyRequest{.move = TreeClipboard::isCut()});
}

} // namespace

void PasteProgram(CommandWindow &window)
{
    paste(
        &TreeClipboard::program,
        [&](ProgramClass &source, const CopyRequest &request) {
            return OrganisationCopies::CopyProgram(window, source, request);
        },
        [](const ProgramClass &) { return true; });
}

void PasteSport(CommandWindow &window, ProgramClass &destination)
{
    paste(
        &TreeClipboard::sport,
        [&](SportClass &source, const CopyRequest &request) {
            return OrganisationCopies::CopySport(window, source, destination, request);
        },
        [&](const SportClass &source) { return source.Program == &destination; });
}

void PasteTeam(CommandWindow &window, SportClass &destination)
{
    paste(
        &TreeClipboard::team,
        [&](TeamClass &source, const CopyRequest &request) {
            return OrganisationCopies::CopyTeam(window, source, destination, request);
        },
        [&](const TeamClass &source) { return source.Sport == &destination; });
}

void PasteAthlete(CommandWindow &window, TeamClass &destination)
{
    paste(
        &TreeClipboard::athlete,
        [&](AthleteClass &source, const CopyRequest &request) {
            return OrganisationCopies::CopyAthlete(window, source, destination, request);
        },
        [&](const AthleteClass &source) { return source.Team == &destination; });
}

void PasteLogGroup(CommandWindow &window, SportClass &destination)
{
    paste(
        &TreeClipboard::logGroup,
        [&](LogClass &source, const CopyRequest &request) {
            return GroupCopies::CopyLogGroup(window, source, destination, request);
        },
        [&](const LogClass &source) { return source.Sport == &destination; });
}

void PasteLogTemplate(CommandWindow &window, LogClass &destination)
{
    pasteTemplate(&TreeClipboard::logTemplate, [&](SkillClass &source, const CopyRequest &request) {
        return GroupCopies::CopyLogTemplate(window, source, destination, request);
    });
}

void PasteRankingGroup(CommandWindow &window, SportClass &destination)
{
    paste(
        &TreeClipboard::rankingGroup,
        [&](RankingClass &source, const CopyRequest &request) {
            return GroupCopies::CopyRankingGroup(window, source, destination, request);
        },
        [&](const RankingClass &source) { return source.Sport == &destination; });
}

void PasteRankingTemplate(CommandWindow &window, RankingClass &destination)
{
    pasteTemplate(&TreeClipboard::rankingTemplate,
                  [&](ComponentClass &source, const CopyRequest &request) {
                      return GroupCopies::CopyRankingTemplate(window, source, destination, request);
                  });
}

void PasteReportTemplate(CommandWindow &window, SportClass &destination)
{
    paste(
        &TreeClipboard::reportTemplate,
        [&](WorkoutClass &source, const CopyRequest &request) {
            return ReportTemplateCopies::CopyReportTemplate(window, source, destination, request);
        },
        [&](const WorkoutClass &source) { return source.Sport == &destination; });
}

} // namespace PasteCommands
