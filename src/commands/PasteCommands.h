#pragma once

class CommandWindow;
class LogClass;
class ProgramClass;
class RankingClass;
class SportClass;
class TeamClass;

// The Paste items of the tree's popup menus. Each takes the object on the
// tree clipboard when it is of the kind the item pastes (otherwise it does
// nothing and shows nothing) and copies it to the destination, or moves it
// there after a Cut, by the kind's copy command, which checks the access
// level first. After a move that deleted its source, or one onto the object's
// own parent (which changes nothing), the clipboard is empty; after a copy,
// or a move of a log or ranking template, it keeps its object.
namespace PasteCommands {

void PasteProgram(CommandWindow &window);
void PasteSport(CommandWindow &window, ProgramClass &destination);
void PasteTeam(CommandWindow &window, SportClass &destination);
void PasteAthlete(CommandWindow &window, TeamClass &destination);
void PasteLogGroup(CommandWindow &window, SportClass &destination);
void PasteLogTemplate(CommandWindow &window, LogClass &destination);
void PasteRankingGroup(CommandWindow &window, SportClass &destination);
void PasteRankingTemplate(CommandWindow &window, RankingClass &destination);
void PasteReportTemplate(CommandWindow &window, SportClass &destination);

} // namespace PasteCommands
