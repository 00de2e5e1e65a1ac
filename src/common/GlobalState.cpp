#include "common/GlobalState.h"
#include "common/ModelGeneration.h"

#include "common/AppPaths.h"
#include "common/NavigationTreeSink.h"
#include "common/ProgressSink.h"
#include "common/Prompter.h"
#include "engine/Database.h"
#include "model/organisation/Programs.h"
#include "views/HighlightRegistry.h"

namespace {

// Until the ui installs its own seams, questions get their default answer and
// messages go to the diagnostic output.
class DefaultPrompter final : public Prompter
{
public:
    Button question(const QString &title, const QString &text, Buttons, Icon,
                    Button defaultButton) override
    {
        // The texts are passed as arguments and not as the format, so a percent sign in a message
        // is printed as it stands.
        qInfo("%s: %s", qUtf8Printable(title), qUtf8Printable(text));
        return defaultButton;
    }
    void information(const QString &title, const QString &text) override { show(title, text); }
    void warning(const QString &title, const QString &text) override { show(title, text); }
    void error(const QString &title, const QString &text) override { show(title, text); }

private:
    static void show(const QString &title, const QString &text)
    {
        qInfo("%s: %s", qUtf8Printable(title), qUtf8Printable(text));
    }
};

// Accepts every call and holds no nodes: findNode() is false and takeNode() hands back an empty
// pointer, which callers must be ready for.
class NoTree final : public NavigationTreeSink
{
public:
    void addNode(const QString &, const QString &, const QString &, const QString &) override {}
    std::unique_ptr<TakenTreeNode> takeNode(const QString &) override { return {}; }
    void setText(const QString &, const QString &) override {}
    QString text(const QString &) const override { return {}; }
    bool findNode(const QString &) const override { return false; }
};

class NoProgress final : public ProgressSink
{
public:
    void begin(const QString &, int) override {}
    void setValue(int) override {}
    void end() override {}
};

DefaultPrompter defaultPrompter;
NoTree noTree;
NoProgress noProgress;

} // namespace

// The seams must be set here because reset() leaves them alone; for the same reason seams the ui
// has installed survive a later reset().
GlobalState::GlobalState() : m_prompter(&defaultPrompter), m_tree(&noTree), m_progress(&noProgress)
{
    reset();
}

// Defined here and not in the header, where the types held by the unique_ptr members are only
// declared: deleting them needs their full definitions.
GlobalState::~GlobalState() = default;

void GlobalState::reset()
{
    // The current objects go first because they point into the model dropped below.
    clearCurrentObjects();
    AthleteFilterSportID = 0;
    RefreshWorkoutThumbnails = false;
    AthleteReportEnlarged = false;
    m_allPrograms.reset();
    NextModelGeneration();
    CurrentDatabase.reset();
    CurrentFilePath.clear();
    ErrorLogPath = AppPaths::dataFile(QStringLiteral("errorlog.txt"));
    RecentFiles.clear();
    LastNames.clear();
    FirstNames.clear();
    logOut();
    NavigationPaneFontSize = DetailPaneFontSize = 0;
    NavigationTooltipsActive = DetailTooltipsActive = ShowColorLegends = false;
    MobileDeviceType = 0;
    MobileDeviceName.clear();
    MobileDevicePassword.clear();
    BackupOnStartup = false;
    BackupPath.clear();
    BackupDaysToKeep = 0;
    PrintFooter = QVariant();
    RankingTraceOn = false;
    ReadingTraceOn = false;
    SelectedLogGroups.clear();
    SelectedRankingGroups.clear();
    CurrentNodeKey.clear();
    CurrentNodeType = CurrentNodeID = 0;
    DragArmed = Dragging = DragCopy = DragMove = false;
    DragStartX = DragStartY = 0;
    DragOverNodeKey.clear();
    DragOverNodeType = DragOverNodeID = 0;
    DropNodeKey.clear();
    DropNodeType = DropNodeID = 0;
    ClipboardCopy = ClipboardCut = ClipboardLogDataOnly = false;
    PendingReportCommand = PendingTeamReportCommand = QVariant();
    // The page views start at 100 percent, not at the 0 the members are declared with.
    CardZoom = WorkoutZoom = AthleteZoom = 100;
    CardPageCount = WorkoutPageCount = AthletePageCount = 0;
    PreviewZoom = 30;
    QuickViewContentWidth = QuickViewContentHeight = 0;
    ShowMoveLogData = false;
    HistoryGraph = {};
    m_highlightedCells.reset();
}

Programs &GlobalState::AllPrograms()
{
    // A reference from an earlier call dangles after reset() or releaseModel(), so fetch it again
    // after either; the next call starts with an empty collection.
    if (!m_allPrograms)
        m_allPrograms = std::make_unique<Programs>();
    return *m_allPrograms;
}

HighlightRegistry &GlobalState::HighlightedCells()
{
    if (!m_highlightedCells)
        m_highlightedCells = std::make_unique<HighlightRegistry>();
    return *m_highlightedCells;
}

void GlobalState::clearCurrentObjects()
{
    CurrentProgram = nullptr;
    CurrentSport = nullptr;
    CurrentTeam = nullptr;
    CurrentAthlete = nullptr;
    CurrentWorkout = nullptr;
    CurrentLog = nullptr;
    CurrentSkill = nullptr;
    CurrentRanking = nullptr;
    CurrentComponent = nullptr;
}

void GlobalState::releaseModel()
{
    clearCurrentObjects();
    CurrentNodeKey.clear();
    CurrentNodeType = CurrentNodeID = 0;
    AthleteFilterSportID = 0;
    // The thumbnails drawn from the file before are stale.
    RefreshWorkoutThumbnails = true;
    m_allPrograms.reset();
    NextModelGeneration();
}

void GlobalState::logOut()
{
    // The model stays loaded, yet the generation moves on, so nothing remembered for the previous
    // user still matches.
    NextModelGeneration();
    UserID.clear();
    UserName.clear();
    AccessList.clear();
    AccessLevel = AccessLevels::NobodyLoggedIn;
    CanChangePassword = false;
}

void GlobalState::setPrompter(Prompter *prompter)
{
    m_prompter = prompter ? prompter : &defaultPrompter;
}

void GlobalState::setTree(NavigationTreeSink *tree)
{
    m_tree = tree ? tree : &noTree;
}

void GlobalState::setProgress(ProgressSink *progress)
{
    m_progress = progress ? progress : &noProgress;
}

GlobalState &Global()
{
    static GlobalState state;
    return state;
}

int StartZoomForScreenHeight(int pixels)
{
    // The first bound above the height decides: 768 gives 50, 1080 gives 80, and exactly 1200
    // already gives 100.
    if (pixels < 720)
        return 40;
    if (pixels < 800)
        return 50;
    if (pixels < 864)
        return 60;
    if (pixels < 1200)
        return 80;
    return 100;
}

int SteppedZoom(int zoom, int step)
{
    // A step that would leave the range is refused, not clamped: 190 + 10 gives 200, but 195 + 10
    // stays 195.
    const int next = zoom + step;
    return (next < 10 || next > 200) ? zoom : next;
}

namespace {
// Building the global state already raises this to 2, once in reset() itself and once through
// logOut().
quint64 generation = 0;
} // namespace

quint64 ModelGeneration()
{
    return generation;
}

void NextModelGeneration()
{
    ++generation;
}
