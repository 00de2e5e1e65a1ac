// Times opening, loading and ranking on a large generated database file and
// compares each figure with a plain SQLite read of the rows the load reads.
//
//   vantrel_bench [--file PATH] [--regenerate] [--csv PATH] [--athletes N] [--rows N]
//                 [--only team,exchange,copy,roster,cards,logviews,window,previews,load,
//                         repair,memory]
//
// Without a file at PATH (default "vantrel_bench.mdb" in the current folder)
// the file is generated first, in a process of its own so that the peak
// memory printed afterwards is that of opening and loading.

#include "AthleteViewBench.h"
#include "BenchmarkDatabase.h"
#include "CardFilling.h"
#include "DesignerBench.h"
#include "ExchangeBench.h"
#include "LoadDigest.h"
#include "LogEntryWindowBench.h"
#include "LogEntryWork.h"
#include "LogQuickViewBench.h"
#include "MemoryAfterWorkBench.h"
#include "PeakMemory.h"
#include "QuickViewGraphsBench.h"
#include "QuickViewWindowBench.h"
#include "RankingQuickViewBench.h"
#include "RepairBench.h"
#include "ReportRendering.h"
#include "RosterImportBench.h"
#include "SportCopyBench.h"
#include "TeamWork.h"

#include "common/AllocatorTuning.h"
#include "common/DatabasePassword.h"
#include "common/GlobalState.h"
#include "common/NavigationTreeSink.h"
#include "common/NumberedError.h"
#include "common/ProgressSink.h"
#include "engine/Database.h"
#include "engine/SqliteLibrary.h"
#include "loading/ProgramLoading.h"
#include "loading/ProgramQueries.h"
#include "mainwindow/frmMain.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/Programs.h"
#include "model/organisation/Sports.h"
#include "model/organisation/Teams.h"
#include "schema/ConversionConsent.h"
#include "schema/ConvertDatabase.h"
#include "views/RosterView.h"
#include "views/SportView.h"
#include "views/TeamAccess.h"
#include "views/TeamsFolderView.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// Tables the load reads: everything but History (read on demand), the users,
// the file's options and the special tags.
const QStringList LoadedTables = {"Programs",   "Sports",   "Positions", "Teams",    "Athletes",
                                  "Logs",       "Skills",   "Books",     "Sheets",   "Rankings",
                                  "Components", "Measures", "Readings",  "Workouts", "Pages",
                                  "Cards",      "Bars"};

// A file that is up to date is never converted; should it differ, nothing is.
class DeclineConsent final : public ConversionConsent
{
public:
    int ask(const QString &, const QString &) override { return ConvertAnswers::No; }
};

// A navigation tree kept in memory, as the window's tree holds its nodes.
class MemoryTree final : public NavigationTreeSink
{
public:
    struct Node
    {
        QString parentKey;
        QString text;
        QString image;
    };
    void addNode(const QString &key, const QString &parentKey, const QString &text,
                 const QString &image) override
    {
        nodes.insert(key, {parentKey, text, image});
    }
    // The benchmark never puts a node back.
    std::unique_ptr<TakenTreeNode> takeNode(const QString &key) override
    {
        nodes.remove(key);
        return {};
    }
    void setText(const QString &key, const QString &text) override { nodes[key].text = text; }
    QString text(const QString &key) const override { return nodes.value(key).text; }
    bool findNode(const QString &key) const override { return nodes.contains(key); }

    QHash<QString, Node> nodes;
};

// Timings are the best of five runs: the machine may be busy with other work.
constexpr int Runs = 5;

// The process's CPU time (every thread's) in milliseconds.
double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The CPU time of the last bestOf()'s quickest run: on a busy machine it
// varies less than the time on the clock.
double bestRunCpu = 0;

// The best of `runs` timings of an action, in milliseconds; the preparation
// before each run is not timed.
double bestOf(int runs, const std::function<void()> &action,
              const std::function<void()> &prepare = {})
{
    double best = 0;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        const double cpuStart = cpuMilliseconds();
        QElapsedTimer timer;
        timer.start();
        action();
        const double ms = timer.nsecsElapsed() / 1e6;
        if (i == 0 || ms < best) {
            best = ms;
            bestRunCpu = cpuMilliseconds() - cpuStart;
        }
    }
    return best;
}

void print(const char *what, double ms, double floor, const QString &note = {})
{
    std::printf("  %-52s %9.1f ms %7.1fx%s%s\n", what, ms, floor > 0 ? ms / floor : 0.0,
                note.isEmpty() ? "" : "  ", qPrintable(note));
}

// Every row of the loaded tables read with SQLite alone: each column fetched
// by its stored type. Returns the rows read.
qint64 plainRead(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    qint64 rows = 0;
    for (const QString &table : LoadedTables) {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = "SELECT * FROM \"" + table.toUtf8() + '"';
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            continue;
        const int columns = sqlite3_column_count(st);
        volatile qint64 sink = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    sink = sink + sqlite3_column_int64(st, c);
                    break;
                case SQLITE_FLOAT:
                    sink = sink + qint64(sqlite3_column_double(st, c));
                    break;
                case SQLITE_TEXT:
                case SQLITE_BLOB:
                    sink = sink + sqlite3_column_bytes(st, c);
                    break;
                default:
                    break;
                }
            }
            ++rows;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rows;
}

// The team the figures of one team are taken on: the first with the most
// athletes.
TeamClass *largestTeam()
{
    TeamClass *largest = nullptr;
    for (ProgramClass &program : Global().AllPrograms())
        for (SportClass &sport : program.Sports())
            for (TeamClass &team : sport.Teams())
                if (!largest || team.Athletes().Count() > largest->Athletes().Count())
                    largest = &team;
    return largest;
}

// The sport with the most athletes.
SportClass *largestSport()
{
    SportClass *largest = nullptr;
    qsizetype most = -1;
    for (ProgramClass &program : Global().AllPrograms())
        for (SportClass &sport : program.Sports()) {
            qsizetype athletes = 0;
            for (const TeamClass &team : sport.Teams())
                athletes += team.Athletes().Count();
            if (athletes > most) {
                most = athletes;
                largest = &sport;
            }
        }
    return largest;
}

// A copy writes the whole sport again: three runs are enough.
void measureSportCopy(SportClass &sport)
{
    qsizetype athletes = 0;
    for (const TeamClass &team : sport.Teams())
        athletes += team.Athletes().Count();
    std::printf("  sport \"%s\": %d teams, %d athletes\n", qPrintable(sport.Description),
                int(sport.Teams().Count()), int(athletes));
    MeasureSportCopy(
        sport,
        [](const std::function<void()> &action, const std::function<void()> &prepare) {
            return bestOf(3, action, prepare);
        },
        [](const char *what, double ms, double floor, const QString &note) {
            print(what, ms, floor, note);
        });
}

void measureLogViews(const TeamClass &team, double floor)
{
    MeasureLogQuickViews(
        team, [](const std::function<void()> &action) { return bestOf(Runs, action); },
        [floor](const char *what, double ms, const QString &note) {
            print(what, ms, floor, note);
        });
    MeasureQuickViewGraphs(
        team, [](const std::function<void()> &action) { return bestOf(Runs, action); },
        [floor](const char *what, double ms, const QString &note) {
            print(what, ms, floor, note);
        });
}

// The measurements after the load that a run takes: all, or those --only names.
// "cards", "logviews" and "previews" take those of the team's figures alone
// ("logviews" with the QuickView in the window, "window" that alone); "load"
// takes none after the load.
struct Parts
{
    QStringList only;
    bool has(const char *part) const
    {
        return only.isEmpty() || only.contains(QLatin1String(part));
    }
    // One group of the team's figures: with all of them, or alone.
    bool hasTeamPart(const char *part) const
    {
        return has("team") || only.contains(QLatin1String(part));
    }
    bool hasTeam() const
    {
        return hasTeamPart("cards") || hasTeamPart("logviews") || hasTeamPart("previews");
    }
    bool hasWindow() const
    {
        return hasTeamPart("logviews") || only.contains(QLatin1String("window"));
    }
};

void measureTeam(TeamClass &team, double floor, const Parts &parts)
{
    const TeamWork work(team);
    std::printf("  team \"%s\" of %s: %d athletes, %d ranking templates, %d sheets\n",
                qPrintable(team.Description), qPrintable(team.Sport->Description),
                int(team.Athletes().Count()), int(work.components().size()),
                int(work.sheets().size()));
    qint64 rows = 0;
    if (parts.has("team")) {
        const double ranking = bestOf(Runs, [&] {
            if (!work.recalculate())
                std::printf("  a ranking template reported an error\n");
        });
        print("recalculate every ranking template of the team", ranking, floor, "target < 200 ms");
        std::printf("  results of the recalculation: %s\n", qPrintable(work.resultsDigest()));
    }
    if (parts.hasTeamPart("cards")) {
        const double grid = bestOf(Runs, [&] { rows = work.readLogData(); });
        print("read the team's History for every log template", grid, floor,
              QStringLiteral("%1 rows").arg(rows));
        MeasureReportRendering(team, grid);
    }
    if (parts.hasTeamPart("logviews"))
        measureLogViews(team, floor);
    if (parts.hasTeamPart("previews"))
        MeasureDegeneratePreviews(
            *team.Sport, [](const std::function<void()> &action) { return bestOf(Runs, action); },
            [floor](const char *what, double ms, const QString &note) {
                print(what, ms, floor, note);
            });
    if (!parts.has("team"))
        return;
    int viewRows = 0;
    const double sportView = bestOf(Runs, [&] {
        viewRows = SportView(*team.Sport, TeamAccess::everyone(), 8).grid.rowCount();
    });
    print("fill the sport view of the team's sport", sportView, floor,
          QStringLiteral("%1 rows, target < 100 ms").arg(viewRows));
    const CardFilling cards(team);
    const double filling = bestOf(Runs, [&] { rows = cards.fill(); });
    print("fill the tags of every card section of the team", filling, floor,
          QStringLiteral("%1 sections, target < 500 ms").arg(cards.sections()));

    // The team views as an administrator sees them, at the default font size.
    const TeamAccess administrator = TeamAccess::everyone();
    constexpr double FontSize = 8;
    int listed = 0;
    const double folder = bestOf(Runs, [&] {
        listed = TeamsFolderView(*team.Sport, FontSize, administrator).grid.rowCount() - 1;
    });
    print("fill the Teams folder view of the team's sport", folder, floor,
          QStringLiteral("%1 rows, target < 100 ms").arg(listed));
    const double roster = bestOf(Runs, [&] {
        listed = RosterView(*team.Sport, team, FontSize, administrator).grid.rowCount() - 1;
    });
    print("fill the team's roster view", roster, floor,
          QStringLiteral("%1 rows, target < 100 ms").arg(listed));
    MeasureLogEntry(team, Runs, bestOf, [floor](const char *what, double ms, const QString &note) {
        print(what, ms, floor, note);
    });
    MeasureRankingQuickViews(
        team, [](const std::function<void()> &action) { return bestOf(Runs, action); },
        [floor](const char *what, double ms, const QString &note) {
            print(what, ms, floor, note);
        });
    MeasureAthleteView(
        team, [](const std::function<void()> &action) { return bestOf(Runs, action); },
        [floor](const char *what, double ms, const QString &note) {
            print(what, ms, floor, note);
        });
    MeasureDesigner(
        *team.Sport, [](const std::function<void()> &action) { return bestOf(Runs, action); },
        [floor](const char *what, double ms, const QString &note) {
            print(what, ms, floor, note);
        });
}

// The team's Logs-folder QuickView as the window shows it, on the file loaded
// anew into the window's own tree, at the screen size of a small laptop.
void measureWindow(const QString &path, const Database::OpenOptions &options, double floor)
{
    {
        frmMain window;
        window.setWindowState(Qt::WindowNoState);
        window.resize(1280, 800);
        window.show();
        Global().AccessLevel = AccessLevels::Full;
        Global().CurrentDatabase = Database::open(path, options);
        // The tree's root, which the window adds for an opened file.
        Global().tree().addNode(QStringLiteral("RR1"), QString(), QStringLiteral("Vantrel"),
                                QStringLiteral("1"));
        window.ApplyUserPreferences();
        {
            ProgressScope progress(Global().progress(), QStringLiteral("Loading"), 1);
            LoadEveryTrainingProgram(*Global().CurrentDatabase, progress);
        }
        const auto report = [floor](const char *what, double ms, const QString &note) {
            print(what, ms, floor, QStringLiteral("%1, CPU %2 ms").arg(note).arg(bestRunCpu, 0, 'f', 1));
        };
        if (TeamClass *team = largestTeam()) {
            MeasureQuickViewWindow(
                window, *team,
                [](const std::function<void()> &action, const std::function<void()> &prepare) {
                    return bestOf(Runs, action, prepare);
                },
                report);
            // An apply of thousands of cells takes seconds: three runs.
            MeasureLogEntryWindow(
                window, *team,
                [](const std::function<void()> &action, const std::function<void()> &prepare) {
                    return bestOf(3, action, prepare);
                },
                report);
        }
        window.close();
    }
    std::printf("  peak memory with the window: %.0f MB\n", PeakMegabytes());
    Global().releaseModel();
    Global().CurrentDatabase.reset();
    Global().AccessLevel = AccessLevels::NobodyLoggedIn;
}

int generate(const QString &path, const QString &csv, const BenchmarkSizes &sizes)
{
    QElapsedTimer timer;
    timer.start();
    const BenchmarkSummary s = BenchmarkDatabase(ReadCombineFile(csv), sizes).generate(path);
    std::printf("Generated %s in %.1f s:\n  %d programs, %d sports, %d teams, %d athletes, %d "
                "log templates, %d sheets, %d ranking templates, %d report templates with %d "
                "pages, %lld History rows\n",
                qPrintable(path), timer.elapsed() / 1000.0, s.Programs, s.Sports, s.Teams,
                s.Athletes, s.Skills, s.Sheets, s.Components, s.Workouts, s.Pages,
                static_cast<long long>(s.HistoryRows));
    std::printf("On the generator's model (in memory after generating):\n");
    if (TeamClass *team = largestTeam())
        measureTeam(*team, 0, Parts());
    std::printf("  peak memory of the generator: %.0f MB\n", PeakMegabytes());
    Global().releaseModel();
    Global().CurrentDatabase.reset();
    return 0;
}

int measure(const QString &path, const QString &csvPath, const Parts &parts)
{
    const qint64 fileBytes = QFileInfo(path).size();
    std::printf("Measuring %s (%.0f MB):\n", qPrintable(path), fileBytes / 1048576.0);
    qint64 plainRows = 0;
    const double floor = bestOf(Runs, [&] { plainRows = plainRead(path); });
    print("floor: plain SQLite read of the loaded tables", floor, floor,
          QStringLiteral("%1 rows").arg(plainRows));

    Database::OpenOptions options;
    options.password = DatabasePassword();
    // The first open checks the file's password with Argon2id; the process
    // remembers a check that passed, so the opens after it do not pay again.
    const double firstOpen = bestOf(1, [&] { Database::open(path, options); });
    print("first open of the file (Argon2id password check)", firstOpen, floor);
    const double check = bestOf(Runs, [&] {
        QString errorText;
        int status = ConversionStatuses::Converted;
        DeclineConsent consent;
        ConvertDatabase(path, errorText, status, consent);
        if (status != ConversionStatuses::NothingToConvert)
            std::printf("  conversion check: status %d %s\n", status, qPrintable(errorText));
    });
    print("conversion check of the up-to-date file", check, floor);

    // Letting go of the previous run's model is not part of a load.
    const auto release = [] {
        Global().releaseModel();
        Global().CurrentDatabase.reset();
    };
    const auto openAndLoad = [&] {
        Global().CurrentDatabase = Database::open(path, options);
        ProgressScope progress(Global().progress(), QStringLiteral("Loading"), 1);
        LoadEveryTrainingProgram(*Global().CurrentDatabase, progress);
    };
    const double opening = bestOf(
        3, [&] { Global().CurrentDatabase = Database::open(path, options); },
        [] { Global().CurrentDatabase.reset(); });
    print("open the file again", opening, floor);
    const double querying = bestOf(Runs, [&] {
        ProgramQueries rows(*Global().CurrentDatabase, std::nullopt);
        // The large tables are read as the load streams them, parent by parent.
        for (StreamedTable *table : {&rows.athletes, &rows.cards, &rows.books, &rows.sheets,
                                     &rows.measures, &rows.readings})
            while (table->nextParent()) {
            }
    });
    print("run the load's queries", querying, floor);
    const double bare = bestOf(Runs, openAndLoad, release);
    print("open and load without a tree", bare, floor, "target < 3x floor and < 1 s");
    MemoryTree tree;
    Global().setTree(&tree);
    const double withTree = bestOf(Runs, openAndLoad, [&] {
        release();
        tree.nodes.clear();
    });
    print("open and load with a tree", withTree, floor,
          QStringLiteral("%1 tree nodes").arg(tree.nodes.size()));
    QHash<QString, QStringList> nodes;
    for (auto it = tree.nodes.cbegin(); it != tree.nodes.cend(); ++it)
        nodes.insert(it.key(), {it->parentKey, it->text, it->image});
    std::printf("  contents of the load: %s\n", qPrintable(LoadDigest(nodes)));
    int athletes = 0;
    for (ProgramClass &program : Global().AllPrograms())
        for (SportClass &sport : program.Sports())
            for (TeamClass &team : sport.Teams())
                athletes += int(team.Athletes().Count());
    std::printf("  loaded: %d programs, %d athletes\n", int(Global().AllPrograms().Count()),
                athletes);
    std::printf("  peak memory after loading: %.0f MB (target < 300 MB)\n", PeakMegabytes());

    TeamClass *team = largestTeam();
    if (team && team->Athletes().Count() > 0) {
        if (parts.hasTeam())
            measureTeam(*team, floor, parts);
    } else {
        std::printf("  the load built no teams: the team figures are those on the "
                    "generator's model above\n");
    }
    if (parts.has("exchange") && Global().AllPrograms().Count() > 0)
        MeasureProgramExchange(
            *Global().CurrentDatabase, Global().AllPrograms().Item(1)->ID,
            [](const std::function<void()> &action, const std::function<void()> &prepare) {
                return bestOf(3, action, prepare);
            },
            [](const char *what, double ms, double floor, const QString &note) {
                print(what, ms, floor, note);
            });
    if (SportClass *sport = parts.has("copy") ? largestSport() : nullptr)
        measureSportCopy(*sport);
    if (team && parts.has("roster"))
        MeasureRosterImport(
            *team, csvPath,
            [](const std::function<void()> &action, const std::function<void()> &prepare) {
                return bestOf(3, action, prepare);
            },
            [](const char *what, double ms, double floor, const QString &note) {
                print(what, ms, floor, note);
            });
    // Named alone: it imports and deletes a program three times.
    if (parts.only.contains(QLatin1String("memory")))
        MeasureMemoryAfterWork(*Global().CurrentDatabase);
    std::printf("  peak memory: %.0f MB\n", PeakMegabytes());
    Global().setTree(nullptr);
    Global().releaseModel();
    Global().CurrentDatabase.reset();
    if (parts.hasWindow())
        measureWindow(path, options, floor);
    return 0;
}

QString defaultCsv()
{
    return QStringLiteral(VANTREL_SOURCE_DIR "/tests/data/combine_pro_day.csv");
}

} // namespace

int main(int argc, char *argv[])
{
    // As the program does: freed memory is kept for reuse (see AllocatorTuning.h).
    KeepFreedMemoryForReuse();
    SetUpSqliteLibrary();
    // Reports are laid out with fonts and saved as PDF without a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Vantrel benchmark"));
    parser.addHelpOption();
    const QCommandLineOption file(QStringLiteral("file"), QStringLiteral("Database file."),
                                  QStringLiteral("path"), QStringLiteral("vantrel_bench.mdb"));
    const QCommandLineOption regenerate(QStringLiteral("regenerate"),
                                        QStringLiteral("Write the file anew."));
    const QCommandLineOption generateOnly(QStringLiteral("generate-only"),
                                          QStringLiteral("Only write the file."));
    const QCommandLineOption csv(QStringLiteral("csv"), QStringLiteral("Combine results."),
                                 QStringLiteral("path"), defaultCsv());
    const QCommandLineOption athletes(QStringLiteral("athletes"),
                                      QStringLiteral("Athletes to generate."), QStringLiteral("n"),
                                      QStringLiteral("2000"));
    const QCommandLineOption rows(QStringLiteral("rows"), QStringLiteral("History rows."),
                                  QStringLiteral("n"), QStringLiteral("1000000"));
    const QCommandLineOption only(
        QStringLiteral("only"),
        QStringLiteral(
            "Measure only these after the load (comma-"
            "separated: team, exchange, copy, roster; cards, logviews or previews for those of "
            "the team alone; window for the Logs-folder QuickView in the window alone; load for "
            "none; repair, named alone, for two repairs of a damaged copy; memory, named alone, "
            "for "
            "the memory kept after three imports and deletes of a program)."),
        QStringLiteral("parts"));
    const QCommandLineOption repairOnly(QStringLiteral("repair-only"),
                                        QStringLiteral("Only repair a copy damaged so."),
                                        QStringLiteral("damage"));
    parser.addOptions({file, regenerate, generateOnly, csv, athletes, rows, only, repairOnly});
    parser.process(app);

    // Logs, settings and conversion work files go to a folder of their own.
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("VANTREL_HOME"))
        qputenv("VANTREL_HOME", home.path().toLocal8Bit());

    const QString path = QFileInfo(parser.value(file)).absoluteFilePath();
    try {
        if (parser.isSet(generateOnly)) {
            BenchmarkSizes sizes;
            sizes.Athletes = parser.value(athletes).toInt();
            sizes.HistoryRows = parser.value(rows).toLongLong();
            return generate(path, parser.value(csv), sizes);
        }
        if (parser.isSet(regenerate) || !QFileInfo::exists(path)) {
            QFile::remove(path);
            const int status = QProcess::execute(
                QCoreApplication::applicationFilePath(),
                {QStringLiteral("--generate-only"), QStringLiteral("--file"), path,
                 QStringLiteral("--csv"), parser.value(csv), QStringLiteral("--athletes"),
                 parser.value(athletes), QStringLiteral("--rows"), parser.value(rows)});
            if (status != 0)
                return status < 0 ? 1 : status;
        }
        if (parser.isSet(repairOnly))
            return MeasureRepairOfOneDamage(path, parser.value(repairOnly));
        Parts parts;
        if (parser.isSet(only))
            parts.only = parser.value(only).split(QLatin1Char(','), Qt::SkipEmptyParts);
        // The repairs are timed only where named, each in a process of its own
        // so that its peak memory is its own.
        if (parts.only.removeAll(QStringLiteral("repair")) > 0) {
            std::printf("Repairing a damaged copy of %s:\n", qPrintable(path));
            MeasureRepairYardsticks(path);
            for (const QString &damage :
                 {QStringLiteral("history-leaf"), QStringLiteral("catalogue-leaf")})
                QProcess::execute(
                    QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--repair-only"), damage, QStringLiteral("--file"), path});
            if (parts.only.isEmpty())
                return 0;
        }
        return measure(path, parser.value(csv), parts);
    } catch (const NumberedError &e) {
        std::fprintf(stderr, "vantrel_bench: %d %s\n", e.number(), qPrintable(e.description()));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "vantrel_bench: %s\n", e.what());
    }
    return 1;
}
