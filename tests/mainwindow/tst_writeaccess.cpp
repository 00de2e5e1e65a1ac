#include "mainwindow/FilledWindow.h"

#include "mainwindow/DetailPanes.h"
#include "model/reports/WorkoutClass.h"

#include <QPushButton>

namespace {

// The levels a command accepts: administrators, or users with edit rights too.
constexpr int Full = AccessLevels::Full;
constexpr int Edit = AccessLevels::Edit;

// A popup item that writes and the highest level its command accepts; a
// paste first copies an object of its kind with the copy item given.
struct Writer
{
    const char *item;
    int level;
    const char *copyFirst = nullptr;
};

const QList<Writer> &popupWriters()
{
    static const QList<Writer> writers = {
        {"mnuRootList1", Full},
        {"mnuRootList2", Full, "mnuProgramsList2"},
        {"mnuRootList3", Full},
        {"mnuRootList4", Full},
        {"mnuRootList5", Edit},
        {"mnuRootList6", Edit},
        {"mnuProgramsList1", Full},
        {"mnuProgramsList4", Full},
        {"mnuProgramsList5", Full},
        {"mnuProgramsList6", Full},
        {"mnuProgramsList7", Full, "mnuSportsList2"},
        {"mnuProgramsList8", Edit},
        {"mnuProgramsList9", Edit},
        {"mnuProgramsList10", Edit},
        {"mnuSportsList1", Full},
        {"mnuSportsList4", Full},
        {"mnuSportsList5", Edit, "mnuTeamsCopyTeam"},
        {"mnuSportsList6", Edit},
        {"mnuSportsList7", Edit},
        {"mnuSportsList8", Edit},
        {"mnuLogsEditLog", Full},
        {"mnuLogsDeleteLog", Full},
        {"mnuLogsNewSkill", Full},
        {"mnuLogsPasteSkill", Full, "mnuSkillsCopySkill"},
        {"mnuSkillsEditSkill", Full},
        {"mnuSkillsDeleteSkill", Full},
        {"mnuRankingEditRanking", Full},
        {"mnuRankingDeleteRanking", Full},
        {"mnuRankingNewComponent", Full},
        {"mnuComponentsEditComponent", Full},
        {"mnuComponentsDeleteComponent", Full},
        {"mnuWorkoutList1", Full},
        {"mnuWorkoutList2", Full, "mnuWorkoutsCopyWorkout"},
        {"mnuWorkoutsEditWorkout", Full},
        {"mnuWorkoutsDeleteWorkout", Full},
        {"mnuTeamsList1", Edit},
        {"mnuTeamsList2", Edit, "mnuTeamsCopyTeam"},
        {"mnuTeamsEditTeam", Edit},
        {"mnuTeamsDeleteTeam", Edit},
        {"mnuTeamsDownloadTeam", Edit},
        {"mnuTeamsUploadTeam", Edit},
        {"mnuTeamsNewAthlete", Edit},
        {"mnuTeamsPasteAthlete", Edit, "mnuAthleteCopyAthlete"},
        {"mnuTeamsDeleteAllAthletes", Edit},
        {"mnuTeamsImportAthletes", Edit},
        {"mnuTeamsAdvanceGrade", Edit},
        {"mnuAthleteEditAthlete", Edit},
        {"mnuAthleteDeleteAthlete", Edit},
        {"mnuAthleteMoveAthlete", Edit},
        {"mnuAthletePasteLogData", Edit, "mnuAthleteCopyLogData"},
        {"mnuTeamsAddLog", Edit},
        {"mnuTeamLogDeleteLog", Edit},
        {"mnuTeamsAddRanking", Edit},
        {"mnuTeamsRecalculateRankings", Edit},
        {"mnuTeamRankingDeleteRanking", Edit},
        {"mnuTeamsAddWorkout", Edit},
        {"mnuTeamWorkoutDeleteWorkout", Edit},
    };
    return writers;
}

// Items the menus' access table enables beyond what their commands accept
// (the log and ranking folders' New and Paste at every level, a team
// report's edit for editors): the command's own check refuses there.
const QList<std::pair<const char *, int>> &offeredBeyondTheirCommand()
{
    static const QList<std::pair<const char *, int>> items = {
        {"mnuLogsList1", AccessLevels::ViewMe},
        {"mnuLogsList2", AccessLevels::ViewMe},
        {"mnuRankingsList1", AccessLevels::ViewMe},
        {"mnuRankingsList2", AccessLevels::ViewMe},
        {"mnuTeamWorkoutEditWorkout", Edit}};
    return items;
}

// The items that only record what runs once the popup has closed, with that
// command.
QString commandOf(const QString &item)
{
    static const QHash<QString, QString> pending = {
        {QStringLiteral("mnuWorkoutList1"), QStringLiteral("NewReportTemplate")},
        {QStringLiteral("mnuWorkoutsEditWorkout"), QStringLiteral("EditReportTemplate")},
        {QStringLiteral("mnuWorkoutsDeleteWorkout"), QStringLiteral("DeleteReportTemplate")},
        {QStringLiteral("mnuTeamWorkoutEditWorkout"), QStringLiteral("EditReportTemplate")}};
    return pending.value(item, item);
}

// A detail frame's buttons that write, with the node that shows it and the
// highest level each button's command accepts.
struct Pane
{
    const char *name;
    QString (*node)(const FilledFixture &f);
    QList<std::pair<const char *, int>> buttons;
};

QList<Pane> panes()
{
    return {
        {"team Logs folder QuickView",
         [](const FilledFixture &f) { return f.varsity->NodeLogs; },
         {{"cmdEditLogEntries", Edit}, {"cmdMoveLogData", Edit}}},
        {"team Rankings folder QuickView",
         [](const FilledFixture &f) { return f.varsity->NodeRankings; },
         {{"cmdEditLogEntries", Edit}}},
        {"athlete",
         [](const FilledFixture &f) { return f.ann().Node; },
         {{"cmdEditAthleteLogData", Edit},
          {"cmdEditAthlete1", Edit},
          {"cmdEditAthlete2", Edit},
          {"cmdEditAthlete3", Edit}}},
        {"report templates",
         [](const FilledFixture &f) { return f.sport->NodeWorkouts; },
         {{"cmdNewWorkout", Full}, {"cmdDeleteWorkout", Full}, {"cmdEditWorkout", Full}}},
        {"team reports",
         [](const FilledFixture &f) { return f.varsity->NodeWorkouts; },
         {{"cmdEditCardLogEntries", Edit}}},
        {"log template",
         [](const FilledFixture &f) { return f.bench->Node; },
         {{"cmdNewLogTemplate", Full}, {"cmdDeleteSkill", Full}, {"cmdEditSkill", Full}}},
        {"ranking template",
         [](const FilledFixture &f) { return f.power->Node; },
         {{"cmdNewRankingTemplate", Full},
          {"cmdDeleteComponent", Full},
          {"cmdEditComponent", Full}}},
        {"log groups list",
         [](const FilledFixture &f) { return f.sport->NodeLogs; },
         {{"cmdNewLogsRankings", Full}}},
        {"team roster",
         [](const FilledFixture &f) { return f.varsity->Node; },
         {{"cmdNewLogsRankings", Edit}}},
    };
}

// Closes any window a command opens, so that a command that should have
// refused but went on leaves the test going.
struct WindowCloser
{
    QTimer timer;
    WindowCloser()
    {
        QObject::connect(&timer, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        timer.start(20);
    }
};

bool refused(const FakePrompter &prompter)
{
    for (const FakePrompter::Shown &shown : prompter.shown())
        if (shown.title == QLatin1String("Access Denied"))
            return true;
    return false;
}

// Every current object a popup command acts on: the athlete Ann Lee with her
// team, sport and program, and the sport's groups and templates.
void makeEverythingCurrent(FilledWindow &w)
{
    GlobalState &g = Global();
    g.CurrentProgram = w.f.program;
    g.CurrentSport = w.f.sport;
    g.CurrentTeam = w.f.varsity;
    g.CurrentAthlete = &w.f.ann();
    g.CurrentLog = w.f.strength;
    g.CurrentSkill = w.f.bench;
    g.CurrentRanking = w.f.combine;
    g.CurrentComponent = w.f.power;
    g.CurrentWorkout = &*w.f.sport->Workouts().begin();
}

} // namespace

// Every button and popup item that writes is enabled exactly where its command
// lets the user on: a View Only user is offered none of them.
class tst_WriteAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Global().reset(); }

    void paneButtonsFollowTheirCommands_data();
    void paneButtonsFollowTheirCommands();
    void popupItemsFollowTheirCommands_data() { paneButtonsFollowTheirCommands_data(); }
    void popupItemsFollowTheirCommands();
};

void tst_WriteAccess::paneButtonsFollowTheirCommands_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("0 Full") << int(AccessLevels::Full);
    QTest::newRow("1 Edit") << int(AccessLevels::Edit);
    QTest::newRow("2 View Only") << int(AccessLevels::ViewAll);
    QTest::newRow("3 View Me") << int(AccessLevels::ViewMe);
}

void tst_WriteAccess::paneButtonsFollowTheirCommands()
{
    QFETCH(int, level);
    FilledWindow w;
    const WindowCloser closer;
    Global().AccessLevel = level;
    Global().RefreshWorkoutThumbnails = true; // the report templates pane draws its thumbnails
    for (const Pane &pane : panes()) {
        w.window.tree().SelectNode(pane.node(w.f));
        for (const auto &[name, accepts] : pane.buttons) {
            const QString what = QLatin1String(pane.name) + QStringLiteral(": ") + name;
            auto *button = w.window.detailPanes().findChild<QPushButton *>(QLatin1String(name));
            QVERIFY2(button, qPrintable(what));
            QVERIFY2(button->isEnabled() == (level <= accepts), qPrintable(what));
            if (button->isEnabled())
                continue;
            // Pressed all the same, its command refuses.
            w.window.tree().SelectNode(pane.node(w.f));
            w.prompter.clear();
            Q_EMIT button->clicked();
            QVERIFY2(refused(w.prompter), qPrintable(what));
        }
    }
}

void tst_WriteAccess::popupItemsFollowTheirCommands()
{
    QFETCH(int, level);
    FilledWindow w;
    const WindowCloser closer;
    Global().AccessLevel = level;
    Global().UserName = QStringLiteral("Ann Lee"); // View Me keeps her path
    w.window.tree().SetMenuAccessLevels();
    QHash<QString, QAction *> items;
    for (QMenu *menu : w.window.tree().menus().all()) {
        menu->popup(w.window.mapToGlobal(QPoint(40, 40)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        for (QAction *item : menu->actions())
            items.insert(item->objectName(), item);
        menu->close();
    }

    for (const auto &[item, offered] : offeredBeyondTheirCommand()) {
        QVERIFY2(items.value(QLatin1String(item)), item);
        QCOMPARE(items.value(QLatin1String(item))->isEnabled(), level <= offered);
    }
    for (const Writer &writer : popupWriters()) {
        QAction *item = items.value(QLatin1String(writer.item));
        QVERIFY2(item, writer.item);
        QVERIFY2(item->isEnabled() == (level <= writer.level), writer.item);
        if (item->isEnabled())
            continue;
        // Run all the same, its command refuses.
        makeEverythingCurrent(w);
        if (writer.copyFirst)
            w.window.tree().runCommand(QLatin1String(writer.copyFirst));
        w.prompter.clear();
        w.window.tree().runCommand(commandOf(QLatin1String(writer.item)));
        QVERIFY2(refused(w.prompter), writer.item);
    }
}

QTEST_MAIN(tst_WriteAccess)
#include "tst_writeaccess.moc"
