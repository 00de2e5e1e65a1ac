#pragma once

#include "common/HistoryGraphState.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <memory>

class Database;
class Prompter;
class NavigationTreeSink;
class ProgressSink;
class Programs;
class ProgramClass;
class SportClass;
class TeamClass;
class AthleteClass;
class LogClass;
class RankingClass;
class SkillClass;
class ComponentClass;
class WorkoutClass;
class HighlightRegistry;

// Access levels of a user; a smaller number is a wider right.
namespace AccessLevels {
inline constexpr int Full = 0;
inline constexpr int Edit = 1;
inline constexpr int ViewAll = 2;
inline constexpr int ViewMe = 3;
inline constexpr int NobodyLoggedIn = 99;
} // namespace AccessLevels

// The state the whole program shares while it runs: the open file, the
// logged-in user and options, the tree selection, drag and clipboard, zooms.
// One instance, reached through Global(); reset() restores the start values.
class GlobalState
{
public:
    GlobalState();
    ~GlobalState();
    GlobalState(const GlobalState &) = delete;
    GlobalState &operator=(const GlobalState &) = delete;

    // Back to the values the program starts with (tests call it between cases).
    void reset();
    // The login state "nobody logged in".
    void logOut();
    // Drops the loaded model and the current objects that point into it.
    void releaseModel();

    // Files and folders.
    std::unique_ptr<Database> CurrentDatabase;
    QString CurrentFilePath;
    QString ErrorLogPath;
    QStringList RecentFiles; // most recent first, at most five
    // The sample names the athlete dialog's test fill draws from (at most 200
    // each); empty until they are loaded.
    QStringList LastNames;
    QStringList FirstNames;

    // The logged-in user. Nobody is logged in until a file is open and a user
    // has logged in, so no access check passes before then.
    QString UserID;
    QString UserName;
    int AccessLevel = AccessLevels::NobodyLoggedIn;
    QString AccessList;
    bool CanChangePassword = false;

    // The user's options (the Users row of UserID).
    float NavigationPaneFontSize = 0;
    float DetailPaneFontSize = 0;
    bool NavigationTooltipsActive = false;
    bool DetailTooltipsActive = false;
    bool ShowColorLegends = false;
    int MobileDeviceType = 0;
    QString MobileDeviceName;
    QString MobileDevicePassword;

    // The file's options (Config rows).
    bool BackupOnStartup = false;
    QString BackupPath;
    int BackupDaysToKeep = 0;

    // Shared values.
    QVariant PrintFooter;
    bool RankingTraceOn = false;
    // On only while the ranking calculation searches one measure's readings.
    bool ReadingTraceOn = false;

    // The groups last chosen in the assignment dialogs, in list order (empty
    // when nothing was chosen); the Assign commands read them afterwards.
    QList<LogClass *> SelectedLogGroups;
    QList<RankingClass *> SelectedRankingGroups;

    // Every training program of the open file, created empty at first use;
    // reset() drops it with everything below.
    Programs &AllPrograms();

    // The objects of the current tree selection (not owned; none when nothing
    // of that kind is selected). Removing an object clears the one that is it.
    ProgramClass *CurrentProgram = nullptr;
    SportClass *CurrentSport = nullptr;
    TeamClass *CurrentTeam = nullptr;
    AthleteClass *CurrentAthlete = nullptr;
    WorkoutClass *CurrentWorkout = nullptr;
    LogClass *CurrentLog = nullptr;
    SkillClass *CurrentSkill = nullptr;
    RankingClass *CurrentRanking = nullptr;
    ComponentClass *CurrentComponent = nullptr;
    // Empties the nine current objects above.
    void clearCurrentObjects();

    // The sport whose positions the athlete filter lists (0: none yet), and
    // whether the report-template thumbnails must be drawn anew (also after
    // another file was opened, whose sports may reuse the IDs).
    int AthleteFilterSportID = 0;
    bool RefreshWorkoutThumbnails = false;
    // Whether the athlete's Reports tab shows one report enlarged.
    bool AthleteReportEnlarged = false;

    // Tree selection, by node key.
    QString CurrentNodeKey;
    int CurrentNodeType = 0;
    int CurrentNodeID = 0;

    // Drag and drop in the tree.
    bool DragArmed = false;
    bool Dragging = false;
    bool DragCopy = false;
    bool DragMove = false;
    int DragStartX = 0;
    int DragStartY = 0;
    QString DragOverNodeKey;
    int DragOverNodeType = 0;
    int DragOverNodeID = 0;
    QString DropNodeKey;
    int DropNodeType = 0;
    int DropNodeID = 0;

    // Tree clipboard flags (the object itself is kept by the clipboard commands).
    bool ClipboardCopy = false;
    bool ClipboardCut = false;
    bool ClipboardLogDataOnly = false;

    // Pending popup commands ("New", "Edit" or "Delete").
    QVariant PendingReportCommand;
    QVariant PendingTeamReportCommand;

    // Zoom and page counts of the page views (percent, 10 to 200 in steps of 10).
    int CardZoom = 0;
    int CardPageCount = 0;
    int WorkoutZoom = 0;
    int WorkoutPageCount = 0;
    int AthleteZoom = 0;
    int AthletePageCount = 0;
    int PreviewZoom = 0;

    // The right edge of the last column and the bottom edge of the last row of
    // the QuickView grid's contents in twips, as its last fill left them (0
    // until the first); the grid's tips read nothing beyond them.
    int QuickViewContentWidth = 0;
    int QuickViewContentHeight = 0;
    // Whether the all-log-groups QuickView offers "Move Log Data..." to
    // users below the Full level (administrators always see it); off when
    // the program starts, and nothing turns it on.
    bool ShowMoveLogData = false;

    // The history graphs' shared span and palette number; the cells the
    // window's grids show painted as selections (1000 free records at first).
    HistoryGraphState HistoryGraph;
    HighlightRegistry &HighlightedCells();

    // The seams through which the core reaches the window. Never null: until
    // the ui installs its own, they stand for a user who always gives the
    // default answer and an invisible tree and progress bar.
    Prompter &prompter() const { return *m_prompter; }
    NavigationTreeSink &tree() const { return *m_tree; }
    ProgressSink &progress() const { return *m_progress; }
    // Installs a seam; nullptr restores the silent default. Not owned.
    void setPrompter(Prompter *prompter);
    void setTree(NavigationTreeSink *tree);
    void setProgress(ProgressSink *progress);

private:
    std::unique_ptr<Programs> m_allPrograms;
    std::unique_ptr<HighlightRegistry> m_highlightedCells;
    Prompter *m_prompter;
    NavigationTreeSink *m_tree;
    ProgressSink *m_progress;
};

GlobalState &Global();

// The start zoom of the page views for a screen of the given height in pixels.
int StartZoomForScreenHeight(int pixels);
// A zoom after a zoom button: +10 or -10, unchanged when that leaves 10 to 200.
int SteppedZoom(int zoom, int step);
