#pragma once

#include "commands/CopyRequest.h"

class CommandWindow;
class ComponentClass;
class LogClass;
class RankingClass;
class SkillClass;
class SportClass;

// Copy and move of log groups, log templates, ranking groups and ranking
// templates, for the paste of the tree clipboard and for drops. Each checks
// administrator access first, makes its change as one transaction under
// copy-numbered names (every group and template name stays unique within the
// destination sport) and shows its errors; a failed change leaves file, model
// and tree as they were. A move to the object's own parent changes nothing.
namespace GroupCopies {

// The group with its templates into the sport; nothing assigned to athletes
// comes along. A move then deletes the source. A group that teams use is
// not moved into another sport: the user is offered a copy instead.
LogClass *CopyLogGroup(CommandWindow &window, LogClass &source, SportClass &destination,
                       const CopyRequest &request);
// A copy gives every athlete holding the destination group a sheet for it,
// filled with the athlete's History of the source. A move (within the sport
// only) re-parents the template, carries the athletes' sheets into their
// books of the destination group and points ranking rows there; an empty
// sheet of an athlete lacking that group goes, and the move is refused when
// such an athlete's sheet holds History.
bool CopyLogTemplate(CommandWindow &window, SkillClass &source, LogClass &destination,
                     const CopyRequest &request);
// The group with its templates, their rows pointed at the destination sport's
// log templates by name (the user chooses, when copying into another sport,
// whether missing ones are copied along). A move then deletes the source; a
// group that teams use is not moved into another sport.
RankingClass *CopyRankingGroup(CommandWindow &window, RankingClass &source, SportClass &destination,
                               const CopyRequest &request);
// A copy gives every athlete holding the destination group a reading for it
// and calculates it for the teams. A move (within the sport only) re-parents
// the template and carries the athletes' readings into their measures of the
// destination group; a reading without results of an athlete lacking that
// group goes, and the move is refused when such a reading holds results.
bool CopyRankingTemplate(CommandWindow &window, ComponentClass &source, RankingClass &destination,
                         const CopyRequest &request);

} // namespace GroupCopies
