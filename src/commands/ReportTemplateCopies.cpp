/*
 * Copies a report template into a sport, then looks after the log and ranking templates its pages
 * name in tags. The copy is made and committed first under a free name. The tags in its pages are
 * then looked up in the source sport, and those the destination lacks are offered to the user,
 * logs before rankings. A move deletes the source only after that. Another entry point makes the
 * copy together with the templates it needs, without asking.
 */
#include "commands/ReportTemplateCopies.h"

#include "commands/CommandSteps.h"
#include "commands/CommandWindow.h"
#include "commands/CopySteps.h"
#include "commands/ReportTemplateCommands.h"
#include "common/GlobalState.h"
#include "engine/Database.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/SportClass.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Rankings.h"
#include "model/reports/PageClass.h"
#include "model/reports/Pages.h"
#include "model/reports/TagList.h"
#include "model/reports/TaggedTemplates.h"
#include "model/reports/WorkoutClass.h"
#include "model/reports/Workouts.h"

#include <functional>

namespace ReportTemplateCopies {

namespace {

constexpr int FullAccess = 0;
const QString LineEnd = QStringLiteral("\r\n");

// The stored text of the page that its style draws from tags: the rich text
// or the grid; columnar reports and simple cards name no templates by tag.
QString taggedText(const PageClass &page)
{
    // Only the text in use counts: a grid page that still holds rich text is searched for tags in
    // its grid alone.
    switch (page.CardStyle) {
    case PageClass::RichText:
        return page.SheetContents;
    case PageClass::Grid:
        return page.GridContents;
    default:
        return {};
    }
}

// A template without a group gives an empty text here instead of being skipped.
QString groupOf(const SkillClass &skill)
{
    return skill.Log ? skill.Log->Description : QString();
}

QString groupOf(const ComponentClass &component)
{
    return component.Ranking ? component.Ranking->Description : QString();
}

// One kind's pass: which tags, how a body names a template of a sport, and how
// a missing one is made in the destination.
template <typename Template> struct Pass
{
    // The function pointers let one routine, offer, serve both logs and rankings. A tag's body is
    // resolved by named in the source sport; find then looks in the destination by the plain
    // template name.
    QStringList (*tags)(const QString &text);
    Template *(*named)(const SportClass &sport, const QString &body);
    Template *(SportClass::*find)(const QString &name) const;
    QString groupName; // "logs" or "rankings"
    QString title;
    std::function<void(const Template &source, SportClass &destination)> create;
};

// Works in two rounds over the same tag bodies: the first collects the lines for the question, the
// second creates the templates after a yes. Nothing is asked when the destination already has
// everything, and a no leaves the destination unchanged.
template <typename Template>
void offer(const Pass<Template> &pass, const std::vector<const PageClass *> &pages,
           const SportClass &source, SportClass &destination, bool listEachOnce)
{
    QStringList bodies;
    for (const PageClass *page : pages)
        bodies += pass.tags(taggedText(*page));
    // The source's template a body names when the destination lacks it.
    const auto missing = [&](const QString &body) -> Template * {
        // A body that names nothing in the source sport gives null too, so such a tag is neither
        // listed nor copied.
        Template *found = pass.named(source, body);
        return found && !(destination.*pass.find)(found->Description) ? found : nullptr;
    };
    QStringList lines;
    for (const QString &body : bodies)
        if (const Template *found = missing(body)) {
            // A skill "Squat" in the log "Strength" reads "Strength - Squat". With listEachOnce,
            // three tags for it give one line; without it they give three.
            const QString line = groupOf(*found) + QStringLiteral(" - ") + found->Description;
            if (!listEachOnce || !lines.contains(line))
                lines.append(line);
        }
    if (lines.isEmpty())
        return;
    const QString text = QStringLiteral("The following %1 are used by the report you are "
                                        "copying, but do not exist in this sport.")
                             .arg(pass.groupName) +
                         LineEnd + LineEnd + lines.join(LineEnd) + LineEnd + LineEnd +
                         QStringLiteral("Do you want these %1 to be copied to this sport "
                                        "automatically?")
                             .arg(pass.groupName);
    if (!CommandSteps::confirm(pass.title, text))
        return;
    CommandSteps::storedInTransaction([&] {
        // The check is repeated for each body, because an earlier round of this loop may just have
        // made the template. Two tags for "Squat" are both in the list, but the second one finds
        // the new template and creates nothing.
        for (const QString &body : bodies)
            if (const Template *found = missing(body))
                pass.create(*found, destination);
    });
}

// Opens its own transaction because its two callers differ: CopyReportTemplate already runs it
// within a stored step, CopyWithNeededLogsAndRankings does not.
WorkoutClass &copyNamed(const WorkoutClass &source, SportClass &destination, bool withTemplates)
{
    // Chosen before the copy is made; afterwards the copy itself would be found under the source's
    // name and count as a clash.
    const QString name = CopySteps::numbered(
        source.Description, [&](const QString &n) { return destination.Workouts().Find(n); });
    Transaction transaction(EntityRow::database());
    WorkoutClass &copy = source.Copy(destination, withTemplates);
    // The copy is renamed only when the chosen name differs from the one it already has. The
    // commit follows, so copy and name are stored together.
    if (copy.Description != name)
        copy.Edit({.Description = name});
    transaction.commit();
    return copy;
}

} // namespace

void OfferMissingLogsAndRankings(const std::vector<const PageClass *> &pages,
                                 const SportClass &source, SportClass &destination,
                                 bool listEachOnce)
{
    const Pass<SkillClass> logs{&ListLogTags,
                                &TaggedTemplates::skill,
                                &SportClass::FindSkill,
                                QStringLiteral("logs"),
                                QStringLiteral("Missing Logs"),
                                [](const SkillClass &skill, SportClass &into) {
                                    // The group is matched by name, so a log of the same name in
                                    // the destination takes the skill in. Otherwise the log is
                                    // copied first, and the next missing skill of that log then
                                    // finds it.
                                    LogClass *log = into.Logs().Find(skill.Log->Description);
                                    if (!log)
                                        log = &skill.Log->Copy(into);
                                    skill.Copy(*log);
                                }};
    offer(logs, pages, source, destination, listEachOnce);
    const Pass<ComponentClass> rankings{&ListRankingTags,
                                        &TaggedTemplates::component,
                                        &SportClass::FindComponent,
                                        QStringLiteral("rankings"),
                                        QStringLiteral("Missing Rankings"),
                                        [](const ComponentClass &component, SportClass &into) {
                                            RankingClass *ranking = into.Rankings().Find(
                                                component.Ranking->Description);
                                            // The same rule as for logs: a ranking group of that
                                            // name is reused, and only a missing one is copied.
                                            if (!ranking)
                                                ranking = &component.Ranking->Copy(into);
                                            component.Copy(*ranking, true);
                                        }};
    offer(rankings, pages, source, destination, listEachOnce);
}

// Returns the copy even when the user declines the missing templates. PasteReportTemplate takes a
// copy returned from a move as its sign to empty the clipboard.
WorkoutClass *CopyReportTemplate(CommandWindow &window, WorkoutClass &source,
                                 SportClass &destination, const CopyRequest &request)
{
    if (!CopySteps::mayCopy(FullAccess, QStringLiteral("report templates")))
        return nullptr;
    // Moving within the same sport stops here, before a numbered duplicate could be made and the
    // original deleted.
    if (request.move && source.Sport == &destination)
        return nullptr;
    WorkoutClass *copy = nullptr;
    if (!CommandSteps::storedInTransaction([&] { copy = &copyNamed(source, destination, false); }))
        return nullptr;
    // Without a source sport there is nowhere to look up what the tags name, so nothing is
    // offered.
    if (source.Sport) {
        std::vector<const PageClass *> pages;
        for (const PageClass &page : copy->Pages())
            pages.push_back(&page);
        // Dropped onto an object's node, each page brings its own questions. A template accepted
        // for the first page is no longer missing for the second, while a declined one is offered
        // again. Otherwise all pages share one question for logs and one for rankings.
        if (request.ontoObjectNode)
            for (const PageClass *page : pages)
                OfferMissingLogsAndRankings({page}, *source.Sport, destination, false);
        else
            OfferMissingLogsAndRankings(pages, *source.Sport, destination, true);
    }
    // Comes after the offers, which still read the sport from the source. The source must not be
    // used below this point.
    if (request.move)
        ReportTemplateCommands::DeleteReportTemplate(window, source,
                                                     {.select = true, .ask = false});
    Global().RefreshWorkoutThumbnails = true;
    CopySteps::showPastedOn(window, request);
    return copy;
}

WorkoutClass &CopyWithNeededLogsAndRankings(const WorkoutClass &source, SportClass &destination)
{
    // Passing true has the copy bring its templates along, where CopyReportTemplate passes false
    // and asks afterwards.
    return copyNamed(source, destination, true);
}

} // namespace ReportTemplateCopies
