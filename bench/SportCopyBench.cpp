/*
 * Times OrganisationCopies::CopySport against a floor of one INSERT ... SELECT per table.
 * sportRows() gives the tables with the conditions that pick out the sport's rows, and plainCopy()
 * runs them in a transaction that is never committed. The real copy goes into the sport's own
 * program and is removed through the model, before each further run and once more after the last.
 * It runs with a window whose tree is empty and with the access level set to Full, which is put
 * back at the end.
 */
#include "SportCopyBench.h"

#include "commands/CommandWindow.h"
#include "commands/OrganisationCopies.h"
#include "common/GlobalState.h"
#include "common/NavigationTree.h"
#include "engine/Database.h"
#include "engine/Recordset.h"
#include "model/organisation/Programs.h"
#include "model/organisation/Sports.h"

#include <QHash>

namespace {

// A window whose tree the copy never reads: a copy selects nothing.
class QuietWindow final : public CommandWindow
{
    // Drops every change and answers every question as an empty tree would.
    class NoTree final : public NavigationTree
    {
    public:
        void addNode(const QString &, const QString &, const QString &, const QString &) override {}
        std::unique_ptr<TakenTreeNode> takeNode(const QString &) override { return {}; }
        void setText(const QString &, const QString &) override {}
        QString text(const QString &) const override { return {}; }
        bool findNode(const QString &) const override { return false; }
        QStringList childKeys(const QString &) const override { return {}; }
        bool isExpanded(const QString &) const override { return false; }
        void setExpanded(const QString &, bool) override {}
    };

public:
    const NavigationTree &navigationTree() const override { return m_tree; }
    void selectNode(const QString &) override {}

private:
    NoTree m_tree;
};

// Each table a sport copy writes, with the rows of the sport it holds.
const QList<QPair<QString, QString>> &sportRows()
{
    // These key queries nest, each built from the one before it in the chain, so their order of
    // definition matters: sheets contains books, which contains athletes, which contains teams.
    // The sport's ID appears as :s only in the innermost condition.
    static const QString logs = QStringLiteral("SELECT LogID FROM Logs WHERE LogSportID = :s");
    static const QString rankings =
        QStringLiteral("SELECT RankingID FROM Rankings WHERE RankingSportID = :s");
    static const QString workouts =
        QStringLiteral("SELECT WorkoutID FROM Workouts WHERE WorkoutSportID = :s");
    static const QString teams = QStringLiteral("SELECT TeamID FROM Teams WHERE TeamSportID = :s");
    static const QString athletes =
        QStringLiteral("SELECT AthleteID FROM Athletes WHERE AthleteTeamID IN (") + teams + ')';
    static const QString books =
        QStringLiteral("SELECT BookID FROM Books WHERE BookAthleteID IN (") + athletes + ')';
    static const QString sheets =
        QStringLiteral("SELECT SheetID FROM Sheets WHERE SheetBookID IN (") + books + ')';
    static const QString measures =
        QStringLiteral("SELECT MeasureID FROM Measures WHERE MeasureAthleteID IN (") + athletes +
        ')';
    // For History the finished condition runs from the sheet through book, athlete and team to the
    // sport. A table that a sport copy comes to write needs an entry here, or the floor counts too
    // few rows.
    static const QList<QPair<QString, QString>> rows{
        {QStringLiteral("Sports"), QStringLiteral("SportID = :s")},
        {QStringLiteral("Logs"), QStringLiteral("LogSportID = :s")},
        {QStringLiteral("Skills"), QStringLiteral("SkillLogID IN (") + logs + ')'},
        {QStringLiteral("Rankings"), QStringLiteral("RankingSportID = :s")},
        {QStringLiteral("Components"), QStringLiteral("ComponentRankingID IN (") + rankings + ')'},
        {QStringLiteral("Workouts"), QStringLiteral("WorkoutSportID = :s")},
        {QStringLiteral("Pages"), QStringLiteral("PageWorkoutID IN (") + workouts + ')'},
        {QStringLiteral("Positions"), QStringLiteral("PositionSportID = :s")},
        {QStringLiteral("Teams"), QStringLiteral("TeamSportID = :s")},
        {QStringLiteral("Athletes"), QStringLiteral("AthleteTeamID IN (") + teams + ')'},
        {QStringLiteral("Cards"), QStringLiteral("CardAthleteID IN (") + athletes + ')'},
        {QStringLiteral("Books"), QStringLiteral("BookAthleteID IN (") + athletes + ')'},
        {QStringLiteral("Sheets"), QStringLiteral("SheetBookID IN (") + books + ')'},
        {QStringLiteral("History"), QStringLiteral("HistorySheetID IN (") + sheets + ')'},
        {QStringLiteral("Measures"), QStringLiteral("MeasureAthleteID IN (") + athletes + ')'},
        {QStringLiteral("Readings"), QStringLiteral("ReadingMeasureID IN (") + measures + ')'}};
    return rows;
}

// Every row of the sport written again by INSERT ... SELECT, new keys and
// otherwise the same values, in one transaction that is then taken back.
// Returns the rows written.
qint64 plainCopy(Database &db, int sportID)
{
    qint64 written = 0;
    Transaction transaction(db);
    // Foreign keys are copied unchanged, so the new rows belong to the same parents as the old
    // ones. The nested queries therefore also find the new keys of tables already copied, but the
    // existing child rows refer to the old keys, so they are not picked twice.
    for (const auto &[table, where] : sportRows()) {
        // Reading the columns from the file keeps this in step with the schema without a list of
        // fields per table.
        Recordset columns = db.openRecordset(QStringLiteral("PRAGMA table_info(") + table + ')');
        QStringList names;
        // table_info gives pk as 0 for a column outside the primary key. Key columns are left out,
        // so that the inserted rows get keys of their own instead of clashing with the rows they
        // are copied from.
        for (columns.moveFirst(); !columns.eof(); columns.moveNext())
            if (columns.value(QStringLiteral("pk")).toInt() == 0)
                names << columns.value(QStringLiteral("name")).toString();
        // The same list names the target columns and the selected ones, so each value lands in the
        // column it came from.
        const QString list = names.join(QStringLiteral(", "));
        QString condition = where;
        condition.replace(QStringLiteral(":s"), QStringLiteral("?"));
        // One value is bound per placeholder. The present conditions have one each; counting them
        // lets a condition name the sport more than once.
        const int parameters = int(condition.count(QLatin1Char('?')));
        QVariantList values;
        for (int i = 0; i < parameters; ++i)
            values << sportID;
        // Table and column names cannot be bound as parameters, so they are joined into the text;
        // the sport's ID is bound.
        written += db.execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                                  list + QStringLiteral(") SELECT ") + list +
                                  QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") +
                                  condition,
                              values);
    }
    // Taken back when the transaction ends uncommitted.
    return written;
}

} // namespace

void MeasureSportCopy(
    SportClass &sport,
    const std::function<double(const std::function<void()> &, const std::function<void()> &)> &time,
    const std::function<void(const char *, double, double, const QString &)> &report)
{
    Database &db = *Global().CurrentDatabase;
    qint64 rows = 0;
    // No preparation is needed between runs, as plainCopy() takes its own rows back. That rollback
    // is part of the floor's time.
    const double floor = time([&] { rows = plainCopy(db, sport.ID); }, {});
    report("floor: INSERT ... SELECT of the sport's rows", floor, floor,
           QStringLiteral("%1 rows").arg(rows));
    QuietWindow window;
    ProgramClass &program = *sport.Program;
    // Kept so that the caller's access level can be restored after the last removal.
    const int level = Global().AccessLevel;
    Global().AccessLevel = AccessLevels::Full;
    SportClass *copy = nullptr;
    // Serves as the preparation before each run: it does nothing before the first, when there is
    // no copy yet, and removes the previous run's copy before the others. Clearing the pointer
    // keeps a copy from being removed twice.
    const auto removeCopy = [&] {
        if (copy)
            program.Sports().Remove(copy->Key);
        copy = nullptr;
    };
    const double copying = time(
        [&] { copy = OrganisationCopies::CopySport(window, sport, program, {}); }, removeCopy);
    // The preparation runs only ahead of a run, so the last copy is still there. It is removed
    // before the access level goes back, under the same level it was made with.
    removeCopy();
    Global().AccessLevel = level;
    report("copy the sport with every athlete and its History", copying, floor,
           QStringLiteral("target < 3 s"));
}
