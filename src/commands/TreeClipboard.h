#pragma once

class AthleteClass;
class ProgramClass;
class SportClass;
class TeamClass;

// The object the last Copy or Cut of the tree took, for the paste commands.
// It is kept by kind and record ID, never by address, so that an object
// deleted meanwhile is simply no longer found. The copy and cut flags are
// GlobalState's ClipboardCopy, ClipboardCut and ClipboardLogDataOnly, set
// together with it. Copy and Cut check no access: they change no data.
namespace TreeClipboard {

enum class Kind
{
    None,
    Program,
    Sport,
    Team,
    Athlete,
    LogGroup,
    LogTemplate,
    RankingGroup,
    ReportTemplate
};

// Copy: flags copy; Cut: flags cut; log data: an athlete copied for its log
// data only. Each replaces what the clipboard held.
void copy(Kind kind, int id);
void cut(Kind kind, int id);
void copyLogData(const AthleteClass &athlete);
// Empties the clipboard and its flags.
void clear();

Kind kind();
int id();

// The object on the clipboard when it is of that kind and still in the
// model; none otherwise.
ProgramClass *program();
SportClass *sport();
TeamClass *team();
AthleteClass *athlete();

} // namespace TreeClipboard
