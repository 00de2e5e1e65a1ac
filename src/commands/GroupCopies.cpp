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
#include <optional>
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

// The first athlete whose data of the template (a sheet holding History, a
// reading holding results) would be left in a group that no longer holds the
// template: the athlete lacks the destination group.
template <typename Kind>
const AthleteClass *strandedAthlete(const SportClass &sport, const typename Kind::Template &item,
                                    const typename Kind::Group &destination)
{
    const AthleteClass *stranded = nullptr;
    forEachAthlete(sport, [&](AthleteClass &athlete) {
        const auto *held = Kind::held(athlete, item);
        if (!stranded && held && Kind::holdsData(*held) && !Kind::held(athlete, destination))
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

// The two kinds of groups of a sport, spelled alike for the copies and moves
// below: log templates are held by athletes as sheets in their books of the
// log group, ranking templates as readings in their measures.
struct LogKind
{
    using Group = LogClass;
    using Template = SkillClass;
    static inline const QString Groups = QStringLiteral("log groups");
    static inline const QString GroupCaption = QStringLiteral("Log group");
    static inline const QString MoveGroupTitle = QStringLiteral("Move Log Group");
    static inline const QString Templates = QStringLiteral("log templates");
    static inline const QString TemplateCaption = QStringLiteral("Log template");
    static inline const QString MoveTemplateTitle = QStringLiteral("Move Log Template");

    static Logs &groups(SportClass &sport) { return sport.Logs(); }
    static Skills &templates(const LogClass &group) { return group.Skills(); }
    static SkillClass *find(const SportClass &sport, const QString &name)
    {
        return sport.FindSkill(name);
    }
    static void rename(SkillClass &copy, const QString &name, LogClass &group)
    {
        copy.Edit({.Description = name, .Log = &group});
    }
    static BookClass *held(const AthleteClass &athlete, const LogClass &group)
    {
        return athlete.GetBook(group.ID);
    }
    static SheetClass *held(const AthleteClass &athlete, const SkillClass &skill)
    {
        return athlete.GetSheet(skill.ID);
    }
    static bool holdsData(const SheetClass &sheet) { return sheet.GetLogDataRecordCount() > 0; }
    static void carry(BookClass &book, SheetClass &sheet, SkillClass &skill)
    {
        sheet.Move(book, skill);
    }
    static void drop(const SheetClass &sheet) { sheet.Book->Sheets().Remove(sheet.Key); }
    static void remove(CommandWindow &window, LogClass &group)
    {
        LogGroupCommands::DeleteLog(window, group, {.select = true, .ask = false});
    }
};

struct RankingKind
{
    using Group = RankingClass;
    using Template = ComponentClass;
    static inline const QString Groups = QStringLiteral("ranking groups");
    static inline const QString GroupCaption = QStringLiteral("Ranking group");
    static inline const QString MoveGroupTitle = QStringLiteral("Move Ranking Group");
    static inline const QString Templates = QStringLiteral("ranking templates");
    static inline const QString TemplateCaption = QStringLiteral("Ranking template");
    static inline const QString MoveTemplateTitle = QStringLiteral("Move Ranking Template");

    static Rankings &groups(SportClass &sport) { return sport.Rankings(); }
    static Components &templates(const RankingClass &group) { return group.Components(); }
    static ComponentClass *find(const SportClass &sport, const QString &name)
    {
        return sport.FindComponent(name);
    }
    static void rename(ComponentClass &copy, const QString &name, RankingClass &group)
    {
        copy.Edit({.Description = name, .Ranking = &group});
    }
    static MeasureClass *held(const AthleteClass &athlete, const RankingClass &group)
    {
        return athlete.GetMeasure(group.ID);
    }
    static ReadingClass *held(const AthleteClass &athlete, const ComponentClass &component)
    {
        return athlete.GetReading(component.ID);
    }
    static bool holdsData(const ReadingClass &reading)
    {
        return reading.TeamTotal != 0 || reading.TeamRank != 0 || reading.PositionTotal != 0 ||
               reading.PositionRank != 0 || reading.SportTotal != 0 || reading.SportRank != 0;
    }
    static void carry(MeasureClass &measure, ReadingClass &reading, ComponentClass &component)
    {
        reading.Move(measure, component);
    }
    static void drop(const ReadingClass &reading)
    {
        reading.Measure->Readings().Remove(reading.Key);
    }
    static void remove(CommandWindow &window, RankingClass &group)
    {
        RankingGroupCommands::DeleteRanking(window, group, {.select = true, .ask = false});
    }
};

// The request a group copy or move goes on with, once access and a move that
// teams stand in the way of are settled; none when the command ends.
template <typename Kind>
std::optional<CopyRequest> settledGroupRequest(const typename Kind::Group &source,
                                               const SportClass &destination,
                                               const CopyRequest &asked)
{
    if (!CopySteps::mayCopy(FullAccess, Kind::Groups))
        return std::nullopt;
    CopyRequest request = asked;
    if (request.move && source.Sport == &destination)
        return std::nullopt;
    if (!settleGroupMove(
            request, *source.Sport, destination,
            [&source](const AthleteClass &a) { return Kind::held(a, source) != nullptr; },
            Kind::GroupCaption, Kind::MoveGroupTitle, source.Description))
        return std::nullopt;
    return request;
}

// A new group of the sport, named after the source, with a copy of each of
// its templates under a name the sport does not yet hold, in one
// transaction; a move then deletes the source. None when the change failed.
template <typename Kind, typename CopyTemplate>
typename Kind::Group *storeGroupCopy(CommandWindow &window, typename Kind::Group &source,
                                     SportClass &destination, bool move, CopyTemplate copyTemplate)
{
    const QString name = CopySteps::numbered(
        source.Description, [&](const QString &n) { return Kind::groups(destination).Find(n); });
    typename Kind::Group *copy = nullptr;
    if (!CommandSteps::storedInTransaction([&] {
            copy = &Kind::groups(destination).Add(name, 0);
            for (const typename Kind::Template &item : Kind::templates(source)) {
                const QString itemName = CopySteps::numbered(
                    item.Description, [&](const QString &n) { return Kind::find(destination, n); });
                typename Kind::Template &added = copyTemplate(item, *copy);
                if (added.Description != itemName)
                    Kind::rename(added, itemName, *copy);
            }
        }))
        return nullptr;
    if (move)
        Kind::remove(window, source);
    return copy;
}

// Moves the template into another group of its sport, with whatever more the
// kind needs, in one transaction. An athlete holding the destination group
// finds its data of the template there (one holding no data of it gets none).
// Data left in a group that no longer holds the template would not load
// again (a reading) or would stand without its template after a reopen (a
// sheet), which copies and new athletes of the team cannot take: so the move
// is refused when an athlete lacking the destination group holds data for
// it, and such an athlete's empty sheet or reading goes.
template <typename Kind>
bool storeTemplateMove(typename Kind::Template &source, typename Kind::Group &destination,
                       const std::function<void()> &alsoChange)
{
    SportClass &sport = *destination.Sport;
    if (const AthleteClass *stranded = strandedAthlete<Kind>(sport, source, destination)) {
        refuseStranded(Kind::MoveTemplateTitle, Kind::TemplateCaption, source.Description,
                       destination.Description, *stranded);
        return false;
    }
    return CommandSteps::storedInTransaction([&] {
        source.Move(destination);
        forEachAthlete(sport, [&](AthleteClass &athlete) {
            auto *held = Kind::held(athlete, source);
            if (!held)
                return;
            if (auto *group = Kind::held(athlete, destination))
                Kind::carry(*group, *held, source);
            else
                Kind::drop(*held);
        });
        alsoChange();
    });
}

} // namespace

LogClass *CopyLogGroup(CommandWindow &window, LogClass &source, SportClass &destination,
                       const CopyRequest &asked)
{
    const std::optional<CopyRequest> request =
        settledGroupRequest<LogKind>(source, destination, asked);
    if (!request)
        return nullptr;
    return storeGroupCopy<LogKind>(
        window, source, destination, request->move,
        [](const SkillClass &skill, LogClass &group) -> SkillClass & { return skill.Copy(group); });
}

bool CopyLogTemplate(CommandWindow &, SkillClass &source, LogClass &destination,
                     const CopyRequest &request)
{
    if (!CopySteps::mayCopy(FullAccess, LogKind::Templates))
        return false;
    SportClass &sport = *destination.Sport;
    if (request.move) {
        if (source.Log == &destination || source.Log->Sport != &sport)
            return false;
        // Ranking rows that draw on the template follow it.
        return storeTemplateMove<LogKind>(source, destination, [&] {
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
    const std::optional<CopyRequest> request =
        settledGroupRequest<RankingKind>(source, destination, asked);
    if (!request)
        return nullptr;
    bool CopyMissingLogs = true;
    if (!request->move && source.Sport != &destination) {
        const std::optional<bool> answer = CopySteps::askYesNoCancel(
            QStringLiteral("Copying Ranking"),
            QStringLiteral("Do you also want to copy the logs used by these rankings?"));
        if (!answer)
            return nullptr;
        CopyMissingLogs = *answer;
    }
    return storeGroupCopy<RankingKind>(window, source, destination, request->move,
                                       [CopyMissingLogs](const ComponentClass &component,
                                                         RankingClass &group) -> ComponentClass & {
                                           return component.Copy(group, CopyMissingLogs);
                                       });
}

bool CopyRankingTemplate(CommandWindow &, ComponentClass &source, RankingClass &destination,
                         const CopyRequest &request)
{
    if (!CopySteps::mayCopy(FullAccess, RankingKind::Templates))
        return false;
    SportClass &sport = *destination.Sport;
    const bool sameSport = source.Ranking->Sport == &sport;
    if (request.move) {
        if (source.Ranking == &destination || !sameSport)
            return false;
        return storeTemplateMove<RankingKind>(source, destination, [] {});
    }
    bool CopyMissingLogs = true;
    if (!sameSport) {
        const std::optional<bool> answer = CopySteps::askYesNoCancel(
            QStringLiteral("Copying Ranking"),
            QStringLiteral("Do you also want to copy the logs used by this ranking?"));
        if (!answer)
            return false;
        CopyMissingLogs = *answer;
    }
    const QString name = CopySteps::numbered(
        source.Description, [&](const QString &n) { return sport.FindComponent(n); });
    return CommandSteps::inTransaction([&] {
        ComponentClass &copy = source.Copy(destination, CopyMissingLogs);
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
