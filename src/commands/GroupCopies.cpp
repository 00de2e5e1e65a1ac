#include "commands/GroupCopies.h"

#include "commands/CommandSteps.h"
#include "commands/CommandWindow.h"
#include "commands/CopySteps.h"
#include "commands/GroupCommandSteps.h"
#include "commands/LogGroupCommands.h"
#include "commands/RankingGroupCommands.h"
#include "common/GlobalState.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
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
#include "model/rankings/Components.h"
#include "model/rankings/MeasureClass.h"
#include "model/rankings/Measures.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Rankings.h"
#include "model/rankings/ReadingClass.h"
#include "model/rankings/Readings.h"

#include <functional>
#include <vector>

namespace GroupCopies {

namespace {

constexpr int FullAccess = 0;

// Each athlete of every team of the sport, in order.
void forEachAthlete(const SportClass &sport, const std::function<void(AthleteClass &)> &visit)
{
    for (const TeamClass &team : sport.Teams())
        for (AthleteClass &athlete : team.Athletes())
            visit(athlete);
}

// A group that teams use stays in its sport: the user may copy it instead.
// True when the move goes on as a copy.
bool copyInsteadOfMove(const QString &what, const QString &title, const QString &name,
                       const TeamClass &user)
{
    return CommandSteps::confirm(
        title, what + QLatin1Char(' ') + name + QStringLiteral(" is being used by team ") +
                   user.Description +
                   QStringLiteral(" and cannot be moved to another sport.  Do you want to copy it "
                                  "there instead?"));
}

// Settles a move across sports of a group that teams use: false ends the
// command, else request says whether it still moves.
bool settleGroupMove(CopyRequest &request, const SportClass &from, const SportClass &to,
                     const std::function<bool(const AthleteClass &)> &holds, const QString &what,
                     const QString &title, const QString &name)
{
    if (!request.move || &from == &to)
        return true;
    const TeamClass *user = GroupCommandSteps::firstTeamWhere(from, holds);
    if (!user)
        return true;
    if (!copyInsteadOfMove(what, title, name, *user))
        return false;
    request.move = false;
    return true;
}

// The athletes holding the template's sheet (or reading) that have no book
// (or measure) of the destination group: a move would leave their data in a
// group that does not hold the template.
template <typename Holds, typename HasGroup>
const AthleteClass *strandedAthlete(const SportClass &sport, Holds holds, HasGroup hasGroup)
{
    const AthleteClass *stranded = nullptr;
    forEachAthlete(sport, [&](AthleteClass &athlete) {
        if (!stranded && holds(athlete) && !hasGroup(athlete))
            stranded = &athlete;
    });
    return stranded;
}

void refuseStranded(const QString &title, const QString &what, const QString &name,
                    const QString &group, const AthleteClass &athlete)
{
    CommandSteps::tell(what + QLatin1Char(' ') + name + QStringLiteral(" cannot be moved: ") +
                           athlete.FullName() + QStringLiteral(" of team ") +
                           athlete.Team->Description +
                           QStringLiteral(" holds data for it but "
                                          "has no ") +
                           group + QStringLiteral(" assigned."),
                       title);
}

} // namespace

LogClass *CopyLogGroup(CommandWindow &window, LogClass &source, SportClass &destination,
                       const CopyRequest &asked)
{
    if (!CopySteps::mayCopy(FullAccess, QStringLiteral("log groups")))
        return nullptr;
    CopyRequest request = asked;
    if (request.move && source.Sport == &destination)
        return nullptr;
    if (!settleGroupMove(
            request, *source.Sport, destination,
            [&source](const AthleteClass &a) { return a.GetBook(source.ID) != nullptr; },
            QStringLiteral("Log group"), QStringLiteral("Move Log Group"), source.Description))
        return nullptr;
    const QString name = CopySteps::numbered(
        source.Description, [&](const QString &n) { return destination.Logs().Find(n); });
    LogClass *copy = nullptr;
    if (!CommandSteps::storedInTransaction([&] {
            copy = &destination.Logs().Add(name, 0);
            for (const SkillClass &skill : source.Skills()) {
                const QString skillName = CopySteps::numbered(
                    skill.Description, [&](const QString &n) { return destination.FindSkill(n); });
                SkillClass &added = skill.Copy(*copy);
                if (added.Description != skillName)
                    added.Edit({.Description = skillName, .Log = copy});
            }
        }))
        return nullptr;
    if (request.move)
        LogGroupCommands::DeleteLog(window, source, {.select = true, .ask = false});
    return copy;
}

bool CopyLogTemplate(CommandWindow &, SkillClass &source, LogClass &destination,
                     const CopyRequest &request)
{
    if (!CopySteps::mayCopy(FullAccess, QStringLiteral("log templates")))
        return false;
    SportClass &sport = *destination.Sport;
    if (request.move) {
        if (source.Log == &destination || source.Log->Sport != &sport)
            return false;
        if (const AthleteClass *stranded = strandedAthlete(
                sport, [&](const AthleteClass &a) { return a.GetSheet(source.ID) != nullptr; },
                [&](const AthleteClass &a) { return a.GetBook(destination.ID) != nullptr; })) {
            refuseStranded(QStringLiteral("Move Log Template"), QStringLiteral("Log template"),
                           source.Description, destination.Description, *stranded);
            return false;
        }
        return CommandSteps::storedInTransaction([&] {
            source.Move(destination);
            forEachAthlete(sport, [&](AthleteClass &athlete) {
                BookClass *book = athlete.GetBook(destination.ID);
                if (!book)
                    return;
                if (SheetClass *sheet = athlete.GetSheet(source.ID))
                    sheet->Move(*book, source);
                else
                    book->Sheets().Add(source, 0);
            });
            for (const RankingClass &ranking : sport.Rankings())
                for (ComponentClass &component : ranking.Components()) {
                    for (int index = 1; index <= 10; ++index) {
                        ComponentRow row = component.Row(index);
                        if (row.SourceChildID != source.ID || row.SourceParentID == destination.ID)
                            continue;
                        row.SourceParentID = destination.ID;
                        component.EditRow(index, row);
                    }
                    if (component.SourceChildID == source.ID &&
                        component.SourceParentID != destination.ID)
                        component.Edit({.SourceParentID = destination.ID});
                }
        });
    }
    const QString name = CopySteps::numbered(source.Description,
                                             [&](const QString &n) { return sport.FindSkill(n); });
    return CommandSteps::storedInTransaction([&] {
        SkillClass &copy = source.Copy(destination);
        if (copy.Description != name)
            copy.Edit({.Description = name, .Log = &destination});
        forEachAthlete(sport, [&](AthleteClass &athlete) {
            for (BookClass &book : athlete.Books()) {
                if (book.Log != &destination)
                    continue;
                SheetClass &sheet = book.Sheets().Add(copy, 0);
                if (const SheetClass *from = athlete.GetSheet(source.ID))
                    sheet.CopyHistory(from->ID);
            }
        });
    });
}

RankingClass *CopyRankingGroup(CommandWindow &window, RankingClass &source, SportClass &destination,
                               const CopyRequest &asked)
{
    if (!CopySteps::mayCopy(FullAccess, QStringLiteral("ranking groups")))
        return nullptr;
    CopyRequest request = asked;
    if (request.move && source.Sport == &destination)
        return nullptr;
    if (!settleGroupMove(
            request, *source.Sport, destination,
            [&source](const AthleteClass &a) { return a.GetMeasure(source.ID) != nullptr; },
            QStringLiteral("Ranking group"), QStringLiteral("Move Ranking Group"),
            source.Description))
        return nullptr;
    bool copyMissingLogs = true;
    if (!request.move && source.Sport != &destination) {
        const std::optional<bool> answer = CopySteps::askYesNoCancel(
            QStringLiteral("Copying Ranking"),
            QStringLiteral("Do you also want to copy the logs used by these rankings?"));
        if (!answer)
            return nullptr;
        copyMissingLogs = *answer;
    }
    const QString name = CopySteps::numbered(
        source.Description, [&](const QString &n) { return destination.Rankings().Find(n); });
    RankingClass *copy = nullptr;
    if (!CommandSteps::storedInTransaction([&] {
            copy = &destination.Rankings().Add(name, 0);
            for (const ComponentClass &component : source.Components()) {
                const QString componentName =
                    CopySteps::numbered(component.Description, [&](const QString &n) {
                        return destination.FindComponent(n);
                    });
                ComponentClass &added = component.Copy(*copy, copyMissingLogs);
                if (added.Description != componentName)
                    added.Edit({.Description = componentName, .Ranking = copy});
            }
        }))
        return nullptr;
    if (request.move)
        RankingGroupCommands::DeleteRanking(window, source, {.select = true, .ask = false});
    return copy;
}

bool CopyRankingTemplate(CommandWindow &, ComponentClass &source, RankingClass &destination,
                         const CopyRequest &request)
{
    if (!CopySteps::mayCopy(FullAccess, QStringLiteral("ranking templates")))
        return false;
    SportClass &sport = *destination.Sport;
    const bool sameSport = source.Ranking->Sport == &sport;
    if (request.move) {
        if (source.Ranking == &destination || !sameSport)
            return false;
        if (const AthleteClass *stranded = strandedAthlete(
                sport, [&](const AthleteClass &a) { return a.GetReading(source.ID) != nullptr; },
                [&](const AthleteClass &a) { return a.GetMeasure(destination.ID) != nullptr; })) {
            refuseStranded(QStringLiteral("Move Ranking Template"),
                           QStringLiteral("Ranking template"), source.Description,
                           destination.Description, *stranded);
            return false;
        }
        return CommandSteps::storedInTransaction([&] {
            source.Move(destination);
            forEachAthlete(sport, [&](AthleteClass &athlete) {
                MeasureClass *measure = athlete.GetMeasure(destination.ID);
                if (!measure)
                    return;
                if (ReadingClass *reading = athlete.GetReading(source.ID))
                    reading->Move(*measure, source);
                else
                    measure->Readings().Add(source, 0);
            });
        });
    }
    bool copyMissingLogs = true;
    if (!sameSport) {
        const std::optional<bool> answer = CopySteps::askYesNoCancel(
            QStringLiteral("Copying Ranking"),
            QStringLiteral("Do you also want to copy the logs used by this ranking?"));
        if (!answer)
            return false;
        copyMissingLogs = *answer;
    }
    const QString name = CopySteps::numbered(
        source.Description, [&](const QString &n) { return sport.FindComponent(n); });
    return CommandSteps::inTransaction([&] {
        ComponentClass &copy = source.Copy(destination, copyMissingLogs);
        if (copy.Description != name)
            copy.Edit({.Description = name, .Ranking = &destination});
        forEachAthlete(sport, [&](AthleteClass &athlete) {
            for (MeasureClass &measure : athlete.Measures())
                if (measure.Ranking == &destination)
                    measure.Readings().Add(copy, 0);
        });
        for (TeamClass &team : sport.Teams()) {
            const AthleteClass *first = team.Athletes().Item(1);
            if (first && first->GetReading(copy.ID) &&
                !copy.CalculateRanking(team, &Global().progress()))
                return false;
        }
        return true;
    });
}

} // namespace GroupCopies
