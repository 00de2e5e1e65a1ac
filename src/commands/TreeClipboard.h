#pragma once

class AthleteClass;
class ComponentClass;
class LogClass;
class ProgramClass;
class RankingClass;
class SkillClass;
class SportClass;
class TeamClass;
class WorkoutClass;

// The object the last Copy or Cut of the tree took, for the paste commands.
// It is kept by kind, record ID and the model's generation, never by address,
// and found again at each use: an object deleted meanwhile, or one of a model
// dropped since (another file opened, the user logged out), is simply no
// longer found. The copy and cut flags are GlobalState's ClipboardCopy,
// ClipboardCut and ClipboardLogDataOnly, set together with it. Copy and Cut
// check no access: they change no data.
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
    RankingTemplate,
    ReportTemplate
};

// Copy: flags copy; Cut: flags cut; log data: an athlete copied for its log
// data only. Each replaces what the clipboard held.
void copy(Kind kind, int id);
void cut(Kind kind, int id);
void copyLogData(const AthleteClass &athlete);
// Empties the clipboard and its flags.
void clear();

// What the clipboard holds; None once the model it was taken from is gone.
Kind kind();
int id();
bool isCut();

// The object on the clipboard when it is of that kind and still in the
// model; none otherwise.
ProgramClass *program();
SportClass *sport();
TeamClass *team();
AthleteClass *athlete();
LogClass *logGroup();
SkillClass *logTemplate();
RankingClass *rankingGroup();
ComponentClass *rankingTemplate();
WorkoutClass *reportTemplate();

} // namespace TreeClipboard
