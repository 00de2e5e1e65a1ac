#include "commands/PasteCommands.h"

#include "commands/GroupCopies.h"
#include "commands/OrganisationCopies.h"
#include "commands/ReportTemplateCopies.h"
#include "commands/TreeClipboard.h"

namespace PasteCommands {

namespace {

// Runs the kind's copy command on the clipboard's object, if the clipboard
// holds one of that kind; a move whose source goes empties the clipboard.
template <typename Source, typename Copy>
void paste(Source *(*held)(), Copy copy, bool moveDeletesSource = true)
{
    Source *source = held();
    if (!source)
        return;
    const CopyRequest request{.move = TreeClipboard::isCut()};
    const bool done = bool(copy(*source, request));
    if (done && request.move && moveDeletesSource)
        TreeClipboard::clear();
}

} // namespace

void PasteProgram(CommandWindow &window)
{
    paste(&TreeClipboard::program, [&](ProgramClass &source, const CopyRequest &request) {
        return OrganisationCopies::CopyProgram(window, source, request);
    });
}

void PasteSport(CommandWindow &window, ProgramClass &destination)
{
    paste(&TreeClipboard::sport, [&](SportClass &source, const CopyRequest &request) {
        return OrganisationCopies::CopySport(window, source, destination, request);
    });
}

void PasteTeam(CommandWindow &window, SportClass &destination)
{
    paste(&TreeClipboard::team, [&](TeamClass &source, const CopyRequest &request) {
        return OrganisationCopies::CopyTeam(window, source, destination, request);
    });
}

void PasteAthlete(CommandWindow &window, TeamClass &destination)
{
    paste(&TreeClipboard::athlete, [&](AthleteClass &source, const CopyRequest &request) {
        return OrganisationCopies::CopyAthlete(window, source, destination, request);
    });
}

void PasteLogGroup(CommandWindow &window, SportClass &destination)
{
    paste(&TreeClipboard::logGroup, [&](LogClass &source, const CopyRequest &request) {
        return GroupCopies::CopyLogGroup(window, source, destination, request);
    });
}

void PasteLogTemplate(CommandWindow &window, LogClass &destination)
{
    paste(
        &TreeClipboard::logTemplate,
        [&](SkillClass &source, const CopyRequest &request) {
            return GroupCopies::CopyLogTemplate(window, source, destination, request);
        },
        false);
}

void PasteRankingGroup(CommandWindow &window, SportClass &destination)
{
    paste(&TreeClipboard::rankingGroup, [&](RankingClass &source, const CopyRequest &request) {
        return GroupCopies::CopyRankingGroup(window, source, destination, request);
    });
}

void PasteRankingTemplate(CommandWindow &window, RankingClass &destination)
{
    paste(
        &TreeClipboard::rankingTemplate,
        [&](ComponentClass &source, const CopyRequest &request) {
            return GroupCopies::CopyRankingTemplate(window, source, destination, request);
        },
        false);
}

void PasteReportTemplate(CommandWindow &window, SportClass &destination)
{
    paste(&TreeClipboard::reportTemplate, [&](WorkoutClass &source, const CopyRequest &request) {
        return ReportTemplateCopies::CopyReportTemplate(window, source, destination, request);
    });
}

} // namespace PasteCommands
