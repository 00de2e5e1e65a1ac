/*
 * Creates a new database file and fills it with synthetic athletes, whose bodies and test results
 * come from combine records. Fixed plans give the names and numbers; generate() walks programs,
 * sports, teams and athletes, adds them through the model and remembers a SheetEntry for each
 * sheet and a Profile for each athlete. Once the sheets are known it shares out the history rows,
 * picks testing days per team and template, and inserts the values by SQL. One random generator is
 * handed through these steps, and one transaction spans them.
 */
#include "BenchmarkDatabase.h"

#include "common/DatabasePassword.h"
#include "common/GlobalState.h"
#include "common/Rounding.h"
#include "engine/Database.h"
#include "files/DefaultDatabase.h"
#include "model/logs/Books.h"
#include "model/logs/Logs.h"
#include "model/logs/Sheets.h"
#include "model/logs/Skills.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/Positions.h"
#include "model/organisation/Programs.h"
#include "model/organisation/Sports.h"
#include "model/organisation/Teams.h"
#include "model/rankings/Components.h"
#include "model/rankings/Measures.h"
#include "model/rankings/Rankings.h"
#include "model/rankings/Readings.h"
#include "model/reports/Cards.h"
#include "model/reports/Pages.h"
#include "model/reports/Workouts.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <stdexcept>

namespace {

using Random = std::mt19937;

// The distribution is built anew for each call, so the generator is the sole state carried from
// draw to draw. `sd` must be above 0.
float normal(Random &random, float mean, float sd)
{
    return std::normal_distribution<float>(mean, sd)(random);
}

// Both ends are included, and `low` must not exceed `high`; callers that index a list pass its
// size minus one and rule out an empty list first.
int between(Random &random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}

// An athlete's level in every test, at the end of the dated years.
struct Profile
{
    // Weight and height are the record's own; the other figures can be drawn or derived, see
    // profileOf().
    float weight, height, dash, split10, split20, vertical, broad, cone, shuttle, benchReps;
    float bench, squat;
};

// The combine results of a test, by position group and for everyone, from
// which a test an athlete did not take is drawn.
class ResultPools
{
public:
    using Field = std::optional<float> CombineRecord::*;

    // Keeps a reference, so the list must outlive the pools and stay unchanged, as pools already
    // built are not refreshed.
    explicit ResultPools(const QList<CombineRecord> &records) : m_records(records) {}

    // The athlete's own result of the test, else one drawn from the pool.
    float value(const CombineRecord &r, Field field, const char *test, float fallback,
                Random &random)
    {
        if (r.*field)
            return *(r.*field);
        // The pool can be empty when no record at all has the test. The fallback then applies,
        // since drawing from an empty list would ask between() for the range 0 to -1.
        const QList<float> &pool = poolOf(r.PositionGroup, field, QLatin1String(test));
        return pool.isEmpty() ? fallback : pool.at(between(random, 0, int(pool.size()) - 1));
    }

private:
    // Builds a pool on first use and keeps it. The returned reference points into the hash, where
    // a later insert may move it, so value() reads from it at once and does not store it.
    const QList<float> &poolOf(const QString &group, Field field, QLatin1String test)
    {
        // The key holds the test's name because a member pointer cannot be turned into text. Each
        // field therefore needs a name of its own, or two tests would share one pool.
        const QString key = group + QLatin1Char('/') + test;
        auto found = m_pools.find(key);
        if (found != m_pools.end())
            return *found;
        QList<float> values, everyone;
        for (const CombineRecord &r : m_records) {
            if (!(r.*field))
                continue;
            everyone.append(*(r.*field));
            if (r.PositionGroup == group)
                values.append(*(r.*field));
        }
        // A group with fewer than 5 results is too thin to draw from, so its athletes draw from
        // everyone: with 4 kickers timed in a test, a kicker without a time can get a lineman's.
        return *m_pools.insert(key, values.size() >= 5 ? values : everyone);
    }

    const QList<CombineRecord> &m_records;
    QHash<QString, QList<float>> m_pools;
};

// Turns a record into a complete profile. The dash comes first, because both splits may be derived
// from it, and the bench before the squat for the same reason.
Profile profileOf(const CombineRecord &r, ResultPools &pools, Random &random)
{
    Profile p{};
    p.weight = r.Weight;
    p.height = r.Height;
    p.dash = pools.value(r, &CombineRecord::Dash40, "dash", 4.8f, random);
    // The fallback scales with the dash: 4.8 gives a split of 1.68.
    p.split10 = pools.value(r, &CombineRecord::Split10, "split10", p.dash * 0.35f, random);
    // Not drawn from a pool: a missing 20-yard split follows the athlete's own dash, so 4.8 gives
    // about 2.78.
    p.split20 = r.Split20 ? *r.Split20 : p.dash * 0.58f;
    p.vertical = pools.value(r, &CombineRecord::Vertical, "vertical", 32, random);
    p.broad = pools.value(r, &CombineRecord::Broad, "broad", 115, random);
    p.cone = pools.value(r, &CombineRecord::Cone3, "cone", 7.2f, random);
    p.shuttle = pools.value(r, &CombineRecord::Shuttle, "shuttle", 4.4f, random);
    p.benchReps = pools.value(r, &CombineRecord::BenchReps, "bench", 20, random);
    // For example, 20 repetitions give 225 * (1 + 20 / 30) = 375. The repetitions are a float, so
    // the division keeps its fraction.
    p.bench = 225 * (1 + p.benchReps / 30); // repetitions of 225 lbs as a one-repetition maximum
    // Varies around 1.45 times the bench, so a bench of 375 gives a squat near 544.
    p.squat = p.bench * normal(random, 1.45f, 0.1f);
    return p;
}

// A log template: its name, direction, how an athlete's level follows from the
// profile, how much worse it was at the start of the years, the day-to-day
// noise and the unit values are rounded to.
struct SkillPlan
{
    const char *name;
    qint16 direction;
    // May draw from the generator, so two calls for one athlete can differ. generate() calls it
    // once per sheet and bases the sheet's values on that one level.
    std::function<float(const Profile &, Random &)> level;
    // A fraction of the level: 0.25 puts a lift with a level of 300 at 225 on the first day.
    float improvement;
    // Standard deviation as a fraction of the value, so heavier lifts scatter more in absolute
    // terms.
    float noise;
    // Must be above 0, as it is also the lowest value a history row can get.
    float unit;
};

constexpr qint16 More = SkillClass::MoreIsBetter;
constexpr qint16 Less = SkillClass::LessIsBetter;

// The order of the skills matters: a small SkillsPerLogGroup takes them from the front.
struct LogGroupPlan
{
    const char *name;
    QList<SkillPlan> skills;
};

// Four groups of ten templates. generate() keeps pointers to these plans, so the returned list has
// to stay alive and unmodified until the history is written.
QList<LogGroupPlan> logGroupPlans()
{
    using P = const Profile &;
    using R = Random &;
    // Levels without a random factor follow the profile directly, so related tests agree: a dash
    // of 4.8 gives 12.24 in the 100 Meters and 25.44 in the 200 Meters. Others add an athlete's
    // own deviation, and some have a floor. Pull-Ups at a weight of 300 centre on 28 - 300 / 15 =
    // 8 and cannot fall below 2, however heavy the athlete.
    return {
        {"Combine",
         {{"40-Yard Dash", Less, [](P p, R) { return p.dash; }, 0.06f, 0.015f, 0.01f},
          {"10-Yard Split", Less, [](P p, R) { return p.split10; }, 0.06f, 0.02f, 0.01f},
          {"20-Yard Split", Less, [](P p, R) { return p.split20; }, 0.06f, 0.02f, 0.01f},
          {"Vertical Leap", More, [](P p, R) { return p.vertical; }, 0.15f, 0.04f, 0.5f},
          {"Broad Jump", More, [](P p, R) { return p.broad; }, 0.10f, 0.03f, 1},
          {"3-Cone Drill", Less, [](P p, R) { return p.cone; }, 0.06f, 0.02f, 0.01f},
          {"Pro Shuttle", Less, [](P p, R) { return p.shuttle; }, 0.06f, 0.02f, 0.01f},
          {"225 Bench Reps", More, [](P p, R) { return p.benchReps; }, 0.35f, 0.08f, 1},
          {"Body Weight", More, [](P p, R) { return p.weight; }, 0.06f, 0.01f, 1},
          {"Height", More, [](P p, R) { return p.height; }, 0.01f, 0.002f, 0.25f}}},
        {"Strength",
         {{"Bench Press", More, [](P p, R) { return p.bench; }, 0.25f, 0.03f, 5},
          {"Back Squat", More, [](P p, R) { return p.squat; }, 0.25f, 0.03f, 5},
          {"Front Squat", More, [](P p, R r) { return p.squat * normal(r, 0.82f, 0.04f); }, 0.25f,
           0.03f, 5},
          {"Power Clean", More, [](P p, R r) { return p.squat * normal(r, 0.62f, 0.04f); }, 0.25f,
           0.03f, 5},
          {"Hang Clean", More, [](P p, R r) { return p.squat * normal(r, 0.58f, 0.04f); }, 0.25f,
           0.03f, 5},
          {"Deadlift", More, [](P p, R r) { return p.squat * normal(r, 1.12f, 0.06f); }, 0.2f,
           0.03f, 5},
          {"Incline Press", More, [](P p, R r) { return p.bench * normal(r, 0.85f, 0.04f); }, 0.25f,
           0.03f, 5},
          {"Push Press", More, [](P p, R r) { return p.bench * normal(r, 0.8f, 0.05f); }, 0.25f,
           0.03f, 5},
          {"Military Press", More, [](P p, R r) { return p.bench * normal(r, 0.6f, 0.04f); }, 0.25f,
           0.03f, 5},
          {"Pull-Ups", More,
           [](P p, R r) { return std::max(2.0f, 28 - p.weight / 15 + normal(r, 0, 3)); }, 0.4f,
           0.08f, 1}}},
        {"Conditioning",
         {{"300-Yard Shuttle", Less,
           [](P p, R r) { return 52 + (p.weight - 180) * 0.05f + normal(r, 0, 2.5f); }, 0.08f,
           0.02f, 0.1f},
          {"Mile Run", Less,
           [](P p, R r) { return 330 + (p.weight - 180) * 0.9f + normal(r, 0, 25); }, 0.1f, 0.02f,
           1},
          {"1.5 Mile Run", Less,
           [](P p, R r) { return 520 + (p.weight - 180) * 1.4f + normal(r, 0, 35); }, 0.1f, 0.02f,
           1},
          {"Beep Test Level", More,
           [](P p, R r) { return std::max(4.0f, 12 - (p.weight - 180) * 0.02f + normal(r, 0, 1)); },
           0.15f, 0.05f, 0.5f},
          {"Half Gasser", Less, [](P p, R) { return 14 + p.dash * 0.4f; }, 0.08f, 0.02f, 0.1f},
          {"Full Gasser", Less, [](P p, R) { return 30 + p.dash * 0.8f; }, 0.08f, 0.02f, 0.1f},
          {"400 Meters", Less, [](P p, R) { return p.dash * 12.2f; }, 0.07f, 0.02f, 0.01f},
          {"200 Meters", Less, [](P p, R) { return p.dash * 5.3f; }, 0.07f, 0.02f, 0.01f},
          {"100 Meters", Less, [](P p, R) { return p.dash * 2.55f; }, 0.07f, 0.015f, 0.01f},
          {"Box Jumps 60s", More, [](P p, R) { return 30 + p.vertical * 0.6f; }, 0.15f, 0.05f, 1}}},
        {"Body Composition",
         {{"Body Fat", Less,
           [](P p, R r) { return std::max(4.0f, 9 + (p.weight - 190) * 0.07f + normal(r, 0, 2)); },
           0.15f, 0.03f, 0.1f},
          {"Lean Mass", More, [](P p, R) { return p.weight * 0.86f; }, 0.06f, 0.01f, 0.5f},
          {"Waist", Less, [](P p, R) { return 31 + (p.weight - 180) * 0.05f; }, 0.02f, 0.01f,
           0.25f},
          {"Resting Heart Rate", Less, [](P, R r) { return normal(r, 62, 6); }, 0.08f, 0.04f, 1},
          {"Grip Strength Left", More, [](P p, R) { return 40 + p.weight * 0.1f; }, 0.12f, 0.04f,
           1},
          {"Grip Strength Right", More, [](P p, R) { return 43 + p.weight * 0.1f; }, 0.12f, 0.04f,
           1},
          {"Sit and Reach", More, [](P, R r) { return normal(r, 14, 3); }, 0.1f, 0.05f, 0.25f},
          {"Medicine Ball Throw", More, [](P p, R) { return 28 + p.bench * 0.03f; }, 0.12f, 0.04f,
           0.5f},
          {"Standing Reach", More, [](P p, R) { return p.height * 1.33f; }, 0.005f, 0.003f, 0.25f},
          {"Wingspan", More, [](P p, R) { return p.height * 1.03f; }, 0.005f, 0.003f, 0.25f}}},
    };
}

struct SportPlan
{
    const char *name;
    // Position of an athlete of a combine position group; "" keeps the combine's
    // own position.
    QHash<QString, QString> positions;
};

// generate() goes round this list by a sport index that runs on across programs. With 3 sports per
// program, the second program therefore starts with the fourth plan.
QList<SportPlan> sportPlans()
{
    const QHash<QString, QString> strengthGroups = {
        {"OL", "Lineman"},   {"DL", "Lineman"},   {"DT", "Lineman"},   {"EDGE", "Big Skill"},
        {"LB", "Big Skill"}, {"TE", "Big Skill"}, {"FB", "Big Skill"}, {"QB", "Big Skill"},
        {"RB", "Skill"},     {"WR", "Skill"},     {"DB", "Skill"},     {"K", "Specialist"},
        {"P", "Specialist"}, {"LS", "Specialist"}};
    const QHash<QString, QString> trackEvents = {
        {"OL", "Thrower"},  {"DL", "Thrower"},  {"DT", "Thrower"},  {"EDGE", "Jumper"},
        {"LB", "Jumper"},   {"TE", "Jumper"},   {"FB", "Hurdler"},  {"QB", "Hurdler"},
        {"RB", "Sprinter"}, {"WR", "Sprinter"}, {"DB", "Sprinter"}, {"K", "Distance"},
        {"P", "Distance"},  {"LS", "Distance"}};
    // An empty map has no group in it, so football athletes keep the position of their record.
    return {{"Football", {}},
            {"Track and Field", trackEvents},
            {"Weight Training", strengthGroups},
            {"Speed and Agility", strengthGroups}};
}

// Beyond the fourth program the names repeat with a number: the fifth is "Varsity Athletics 5".
const QStringList ProgramNames = {"Varsity Athletics", "Strength and Conditioning",
                                  "Summer Performance", "Middle School Athletics"};
const QStringList TeamNames = {"Varsity",   "Junior Varsity", "Freshman",    "Sophomore",
                               "Offense",   "Defense",        "Summer Camp", "Spring Squad",
                               "Redshirts", "Scout Team"};

// A ranking template: its name, calculation, formula, order, rounding, and
// rows naming log templates by their name with a statistic and time frame.
struct RowPlan
{
    // Must match a template name in logGroupPlans() to the letter; a row whose name is not found
    // is left out.
    const char *skill;
    qint16 sourceType; // 1 most recent, 2 average, 3 improvement, 5 best
    qint16 timeFrame;  // 1 all dates, 3 since, 4 between
};
struct ComponentPlan
{
    const char *name;
    qint16 calculation;
    // Empty for the calculations that are not formulas. The names row1, row2 and so on count the
    // component's rows from 1.
    const char *formula;
    // Follows from what is measured: sums of times rank low to high, lifts and jumps high to low.
    qint16 sort; // 1 high to low, 2 low to high
    qint16 decimals;
    qint16 rounding;
    // Is 0 where there is no rounding; with Nearest and 5 the total is kept to steps of 5.
    float multiple;
    QList<RowPlan> rows;
};
struct RankingPlan
{
    const char *name;
    QList<ComponentPlan> components;
};

// Names templates without a number, so the rows refer to the first run through the log groups and
// not to the numbered repeats.
QList<RankingPlan> rankingPlans()
{
    using C = ComponentClass;
    return {
        {"Combine Index",
         {{"Speed Score",
           C::SumOfRows,
           "",
           2,
           2,
           C::NoRounding,
           0,
           {{"40-Yard Dash", 1, 1}, {"10-Yard Split", 1, 1}}},
          {"Jump Average",
           C::AverageOfRows,
           "",
           1,
           1,
           C::NoRounding,
           0,
           {{"Vertical Leap", 5, 1}, {"Broad Jump", 5, 1}}},
          {"Agility Total",
           C::SumOfRows,
           "",
           2,
           2,
           C::NoRounding,
           0,
           {{"3-Cone Drill", 5, 1}, {"Pro Shuttle", 5, 1}}},
          {"Explosive Power",
           C::FormulaCalculation,
           "(row1 * row2) / weight",
           1,
           2,
           C::NoRounding,
           0,
           {{"Vertical Leap", 1, 1}, {"Broad Jump", 1, 1}}}}},
        {"Strength Index",
         {{"Big Three Total",
           C::SumOfRows,
           "",
           1,
           0,
           C::Nearest,
           5,
           {{"Bench Press", 5, 1}, {"Back Squat", 5, 1}, {"Power Clean", 5, 1}}},
          {"Pound for Pound",
           C::FormulaCalculation,
           "(row1 + row2 + row3) / weight",
           1,
           2,
           C::NoRounding,
           0,
           {{"Bench Press", 5, 1}, {"Back Squat", 5, 1}, {"Deadlift", 5, 1}}},
          {"Strength Average",
           C::AverageOfRows,
           "",
           1,
           0,
           C::NoRounding,
           0,
           {{"Bench Press", 2, 4}, {"Back Squat", 2, 4}, {"Deadlift", 2, 4}}},
          {"Bench Improvement",
           C::SumOfRows,
           "",
           1,
           0,
           C::NoRounding,
           0,
           {{"Bench Press", 3, 3}}}}},
    };
}

// Builds a small RTF document with one paragraph per name. A log template is tagged as [[name]]
// and a ranking component as ((name)), so "Broad Jump" becomes "Broad Jump: [[Broad Jump]]". The
// names must be those of the sport the page belongs to.
QString pageText(int page, const QStringList &skills, const QStringList &components)
{
    // The page number is filled in before names are appended, so a percent sign in a name is not
    // taken for a placeholder.
    QString text = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "
                                  "\\b Page %1\\b0\\par ")
                       .arg(page);
    for (const QString &skill : skills)
        text += skill + QStringLiteral(": [[") + skill + QStringLiteral("]]\\par ");
    for (const QString &component : components)
        text += component + QStringLiteral(": ((") + component + QStringLiteral("))\\par ");
    // Closes the group opened by the first brace of the header.
    return text + QLatin1Char('}');
}

// A sheet's place in the model while History is written.
struct SheetEntry
{
    int id;
    int team;    // index over all teams
    // Position in the sport's list in sportSkills, which leads back to the SkillPlan.
    int skill;   // index within the sport
    int athlete; // index over all athletes
    // Set after the sheets exist, as the share depends on how many there are.
    int rows = 0;
};

} // namespace

BenchmarkDatabase::BenchmarkDatabase(QList<CombineRecord> records, const BenchmarkSizes &sizes)
    : m_records(std::move(records)), m_sizes(sizes)
{
    // generate() takes records by index modulo their number, which needs at least one.
    if (m_records.isEmpty())
        throw std::invalid_argument("no combine records to draw athletes from");
}

// Leaves the new database as the current one, with the model filled, and returns counts of what
// was added. Throws if the file exists or cannot be created.
BenchmarkSummary BenchmarkDatabase::generate(const QString &path)
{
    if (QFileInfo::exists(path))
        throw std::invalid_argument("the file exists already: " + path.toStdString());
    if (const int status = CreateDefaultDatabase(path); status != 0)
        throw std::runtime_error("could not create the file, status " + std::to_string(status));
    Database::OpenOptions options;
    options.password = DatabasePassword();
    // Comes before the switch, so the programs added below go into a model that belongs to the new
    // file.
    Global().releaseModel();
    Global().CurrentDatabase = Database::open(path, options);
    Database &db = *Global().CurrentDatabase;

    Random random(m_sizes.Seed);
    // A shuffled copy, so neighbours in the source list do not end up on one team. The pools use
    // the member list, which keeps its order.
    QList<CombineRecord> records = m_records;
    std::shuffle(records.begin(), records.end(), random);
    ResultPools pools(m_records);

    const QList<LogGroupPlan> logPlans = logGroupPlans();
    const QList<SportPlan> sports = sportPlans();
    const QList<RankingPlan> rankingList = rankingPlans();
    const QDate firstDay(2021, 1, 4);

    BenchmarkSummary summary;
    QList<SheetEntry> sheets;
    QList<Profile> profiles;
    QList<QList<const SkillPlan *>> sportSkills; // per sport, by skill index
    QList<int> teamSport;                        // sport index of each team

    // Opened before the first addition and committed after the last history row, so the many
    // inserts are not committed one by one.
    Transaction tx(db);
    const int sportCount = m_sizes.Programs * m_sizes.SportsPerProgram;
    int athleteIndex = 0;
    int teamIndex = 0;
    for (int p = 0; p < m_sizes.Programs; ++p) {
        ProgramClass &program = Global().AllPrograms().Add(
            ProgramNames.at(p % ProgramNames.size()) +
                (p < ProgramNames.size() ? QString() : QStringLiteral(" %1").arg(p + 1)),
            qint16(p % 3 + 1), 0, false);
        ++summary.Programs;
        for (int s = 0; s < m_sizes.SportsPerProgram; ++s) {
            // Counts sports over all programs, and so also picks the share of teams below.
            const int sportIndex = p * m_sizes.SportsPerProgram + s;
            const SportPlan &plan = sports.at(sportIndex % sports.size());
            SportClass &sport = program.Sports().Add(QString::fromLatin1(plan.name), 0);
            ++summary.Sports;

            // Log groups and templates; every name is unique within the sport.
            QList<const SkillPlan *> skillPlans;
            QList<SkillClass *> skills;
            QHash<QString, SkillClass *> skillByName;
            for (int g = 0; g < m_sizes.LogGroupsPerSport; ++g) {
                const LogGroupPlan &groupPlan = logPlans.at(g % logPlans.size());
                // Beyond the fourth group the plans repeat, and the number keeps names apart: the
                // fifth group is "Combine 5" and its first template "40-Yard Dash 5". Without it
                // skillByName would overwrite the earlier template.
                const QString suffix =
                    g < logPlans.size() ? QString() : QStringLiteral(" %1").arg(g + 1);
                LogClass &log = sport.Logs().Add(QString::fromLatin1(groupPlan.name) + suffix, 0);
                const int count = std::min<int>(m_sizes.SkillsPerLogGroup, groupPlan.skills.size());
                for (int k = 0; k < count; ++k) {
                    const SkillPlan &skillPlan = groupPlan.skills.at(k);
                    SkillClass &skill =
                        log.Skills().Add(QString::fromLatin1(skillPlan.name) + suffix, 0);
                    skill.Edit({.ImprovementDirection = skillPlan.direction,
                                .LineColor = qint32(random() & 0xFFFFFF)});
                    // Appended in the order the templates are added; a sheet's skill index later
                    // points into this list.
                    skillPlans.append(&skillPlan);
                    skills.append(&skill);
                    skillByName.insert(skill.Description, &skill);
                }
            }
            sportSkills.append(skillPlans);
            summary.Skills += int(skills.size());

            // Ranking groups whose rows name the templates of the first log groups.
            QList<RankingClass *> rankings;
            QStringList componentNames;
            for (const RankingPlan &rankingPlan : rankingList) {
                RankingClass &ranking =
                    sport.Rankings().Add(QString::fromLatin1(rankingPlan.name), 0);
                for (const ComponentPlan &c : rankingPlan.components) {
                    ComponentClass &component =
                        ranking.Components().Add(QString::fromLatin1(c.name), 0);
                    component.Edit({.Mode = ComponentClass::RowsMode,
                                    .CalculationType = c.calculation,
                                    .Formula = QString::fromLatin1(c.formula),
                                    .ResultSort = c.sort,
                                    .ResultTie = 1,
                                    .ResultDecimalPlaces = c.decimals,
                                    .ResultRoundingType = c.rounding,
                                    .ResultRoundingMultiple = c.multiple});
                    int index = 0;
                    for (const RowPlan &r : c.rows) {
                        // Null when the sizes leave the template out. Deadlift is sixth in its
                        // group, so with 5 skills per group it is missing and its row is skipped.
                        const SkillClass *skill = skillByName.value(QString::fromLatin1(r.skill));
                        if (!skill)
                            continue;
                        // The index advances after the check, so skipped rows leave no gap in the
                        // numbering. The three dates are the same for each row, whatever its time
                        // frame.
                        component.EditRow(++index, {.RowActive = true,
                                                    .Source = ComponentClass::LogTemplateSource,
                                                    .SourceParentID = skill->Log->ID,
                                                    .SourceChildID = skill->ID,
                                                    .SourceType = r.sourceType,
                                                    .TimeFrame = r.timeFrame,
                                                    .TheDate = QDate(2023, 1, 1),
                                                    .BeginDate = QDate(2024, 1, 1),
                                                    .EndDate = QDate(2025, 12, 31)});
                    }
                    componentNames.append(component.Description);
                    ++summary.Components;
                }
                rankings.append(&ranking);
            }

            // Report templates with pages naming the templates in tags.
            QStringList skillNames;
            for (const SkillClass *skill : skills)
                skillNames.append(skill->Description);
            WorkoutClass *card = nullptr;
            for (const auto &[name, pageCount] :
                 {std::pair{"Athlete Card", 3}, std::pair{"Testing Report", 2}}) {
                WorkoutClass &workout = sport.Workouts().Add(QString::fromLatin1(name), 0);
                // Keeps the first template, "Athlete Card", which is the one the athletes get.
                card = card ? card : &workout;
                for (int n = 1; n <= pageCount; ++n) {
                    PageClass &page = workout.Pages().Add(QStringLiteral("Section %1").arg(n), 0);
                    page.Edit({.PageNumber = qint16(n), .InUse = true, .Visible = true});
                    // The page measures are the sheet less its margins: 8.5 - 2 * 0.5 = 7.5 wide
                    // and 11 - 2 * 0.5 = 10 high. Page n takes the n-th eight templates and the
                    // n-th three components; mid() returns fewer, or none, past the end. With 8
                    // components the third page gets the last two.
                    page.EditPage({.SheetOrientation = 0,
                                   .SheetSize = 1,
                                   .SheetWidth = 8.5f,
                                   .SheetHeight = 11,
                                   .PagesPerSheet = 1,
                                   .ColumnsPerSheet = 1,
                                   .RowsPerSheet = 1,
                                   .DrawBorders = false,
                                   .CardStyle = PageClass::RichText,
                                   .MarginTop = 0.5f,
                                   .MarginBottom = 0.5f,
                                   .MarginLeft = 0.5f,
                                   .MarginRight = 0.5f,
                                   .SheetContents = pageText(n, skillNames.mid((n - 1) * 8, 8),
                                                             componentNames.mid((n - 1) * 3, 3)),
                                   .PageWidth = 7.5f,
                                   .PageHeight = 10});
                    ++summary.Pages;
                }
                ++summary.Workouts;
            }

            // Teams: the sport's share of the teams and of the athletes.
            const int firstTeam = m_sizes.Teams * sportIndex / sportCount;
            const int endTeam = m_sizes.Teams * (sportIndex + 1) / sportCount;
            QHash<QString, PositionClass *> positions;
            for (int t = firstTeam; t < endTeam; ++t, ++teamIndex) {
                // The same scheme for athletes: 1000 over 3 teams gives 333, 333 and 334.
                int size = m_sizes.Athletes * (t + 1) / m_sizes.Teams -
                           m_sizes.Athletes * t / m_sizes.Teams;
                // With enough athletes the first team gets the large size and the others share the
                // rest. For 1000 athletes, a large team of 200 and 4 teams that is 200, 266, 267
                // and 267. The check for more than one team keeps Teams - 1 from being 0.
                if (m_sizes.Athletes >= m_sizes.LargeTeamSize * 2 && m_sizes.Teams > 1) {
                    const int rest = m_sizes.Athletes - m_sizes.LargeTeamSize;
                    size = t == 0 ? m_sizes.LargeTeamSize
                                  : rest * t / (m_sizes.Teams - 1) -
                                        rest * (t - 1) / (m_sizes.Teams - 1);
                }
                // Names count from the start of each sport, so sports reuse them; the eleventh
                // team of a sport is "Varsity 11".
                const int inSport = t - firstTeam;
                TeamClass &team = sport.Teams().Add(
                    TeamNames.at(inSport % TeamNames.size()) +
                        (inSport < TeamNames.size() ? QString()
                                                    : QStringLiteral(" %1").arg(inSport + 1)),
                    0);
                if (teamIndex == 0)
                    summary.LargeTeamID = team.ID;
                teamSport.append(sportIndex);
                ++summary.Teams;
                for (int a = 0; a < size; ++a, ++athleteIndex) {
                    // Records are used again once there are more athletes than records, so names
                    // can repeat while the ID number does not.
                    const CombineRecord &r = records.at(athleteIndex % records.size());
                    // A group missing from the plan's map falls back to the record's own position.
                    QString positionName = plan.positions.value(r.PositionGroup, r.Position);
                    if (positionName.isEmpty())
                        positionName = QStringLiteral("Athlete");
                    // A reference to the map's slot, which starts as null. The first athlete with
                    // the position creates it, and later ones in the sport share it, across teams
                    // too.
                    PositionClass *&position = positions[positionName];
                    if (!position)
                        position = &sport.Positions().Add(positionName, 0);
                    const qint16 grade = qint16(between(random, 9, 12));
                    // The birth year follows the grade: 2025 - 12 - 5 = 2008 for grade 12 and 2011
                    // for grade 9. At most 364 days are added, so the date stays in that year. The
                    // number is padded to five digits, as in V00001.
                    AthleteClass &athlete = team.Athletes().Add(
                        {.FirstName = r.FirstName,
                         .LastName = r.LastName,
                         .IDNumber =
                             QStringLiteral("V%1").arg(athleteIndex + 1, 5, 10, QLatin1Char('0')),
                         .Grade = grade,
                         .DOB = QDate(2025 - grade - 5, 1, 1).addDays(between(random, 0, 364)),
                         .Weight = r.Weight,
                         .Height = r.Height,
                         .Position = position},
                        0);
                    // Appended once per athlete, so athleteIndex is also the index into
                    // `profiles`.
                    profiles.append(profileOf(r, pools, random));
                    // Counts templates across the sport's logs. The walk must meet them in the
                    // order skillPlans was filled, or a sheet would get values of another test.
                    int skillIndex = 0;
                    for (LogClass &log : sport.Logs()) {
                        BookClass &book = athlete.Books().Add(log, 0);
                        for (SkillClass &skill : log.Skills()) {
                            sheets.append({book.Sheets().Add(skill, 0).ID, teamIndex, skillIndex++,
                                           athleteIndex, 0});
                        }
                    }
                    // Each athlete gets a measure for each ranking and a reading for each of its
                    // components.
                    for (RankingClass *ranking : rankings) {
                        MeasureClass &measure = athlete.Measures().Add(*ranking, 0);
                        for (ComponentClass &component : ranking->Components())
                            measure.Readings().Add(component, 0);
                    }
                    if (card)
                        athlete.Cards().Add(*card, 0);
                    ++summary.Athletes;
                }
            }
        }
    }
    summary.Sheets = int(sheets.size());

    // Rows per sheet: the total spread evenly, then pairs of sheets trade rows
    // so that counts vary from athlete to athlete.
    const qint64 sheetCount = sheets.size();
    // The differences add up to HistoryRows exactly: 10 rows over 4 sheets give 2, 3, 2 and 3. `i`
    // is 64 bits wide, so the product has room for large sizes.
    for (qint64 i = 0; i < sheetCount; ++i)
        sheets[i].rows =
            int(m_sizes.HistoryRows * (i + 1) / sheetCount - m_sizes.HistoryRows * i / sheetCount);
    // The total stays the same, and the giver keeps at least two fifths of the smaller count, so
    // no sheet goes negative. Two sheets of 10 rows trade 0 to 6 and can end as 16 and 4. With an
    // odd number the last sheet keeps its share.
    for (qint64 i = 0; i + 1 < sheetCount; i += 2) {
        const int trade = between(random, 0, std::min(sheets[i].rows, sheets[i + 1].rows) * 3 / 5);
        sheets[i].rows += trade;
        sheets[i + 1].rows -= trade;
    }

    // The testing days: weekly over the years (daily when a sheet needs more).
    int longest = 0;
    for (const SheetEntry &sheet : sheets)
        longest = std::max(longest, sheet.rows);
    // Over 5 years there are 260 weekly days, so a longest sheet of 300 rows switches to daily
    // ones. The calendar holds at least as many days as the longest sheet has rows, on which the
    // sampling below relies.
    const int step = longest > m_sizes.Years * 52 ? 1 : 7;
    QList<QDate> calendar;
    for (QDate day = firstDay; calendar.size() < std::max(longest, m_sizes.Years * 52);
         day = day.addDays(step))
        calendar.append(day);
    // At least 1, so a calendar of a single day does not divide by 0 when progress is worked out.
    const double span = std::max<qint64>(1, firstDay.daysTo(calendar.last()));

    // A team tests a template on the same days; an athlete's sheet holds the
    // last of them (athletes who joined later have fewer rows).
    QHash<qint64, QList<int>> teamDays; // team * 1000 + skill -> calendar indexes
    QHash<qint64, int> teamLongest;
    for (const SheetEntry &sheet : sheets) {
        // A new entry starts at 0, so the first sheet sets it.
        int &most = teamLongest[qint64(sheet.team) * 1000 + sheet.skill];
        most = std::max(most, sheet.rows);
    }
    for (auto it = teamLongest.cbegin(); it != teamLongest.cend(); ++it) {
        // Selection sampling: `it.value()` sorted days out of the calendar.
        QList<int> days;
        int needed = it.value();
        for (int d = 0; d < calendar.size() && needed > 0; ++d) {
            // Takes a day with the chance needed / days left: for 2 days out of 5 the first is
            // taken when a draw from 0 to 4 is below 2. Once as many days are left as are needed,
            // each is taken, so the list comes out complete and in date order.
            if (between(random, 0, int(calendar.size()) - d - 1) < needed) {
                days.append(d);
                --needed;
            }
        }
        teamDays.insert(it.key(), days);
    }

    const QString insert = QStringLiteral(
        "INSERT INTO History (HistorySheetID, HistoryDate, HistoryValue, HistoryBadTest, "
        "HistoryNeedRetest) VALUES (?, ?, ?, ?, ?)");
    // Each day is wrapped once here, and the inserts reuse it by calendar index.
    QList<QVariant> dateValues;
    for (const QDate &day : calendar)
        dateValues.append(QVariant(day));
    std::uniform_real_distribution<float> chance(0, 1);
    for (const SheetEntry &sheet : sheets) {
        const SkillPlan &plan = *sportSkills.at(teamSport.at(sheet.team)).at(sheet.skill);
        // Drawn once per sheet, before the rows, so they follow one level and differ by progress
        // and noise.
        const float level = plan.level(profiles.at(sheet.athlete), random);
        const float sign = plan.direction == More ? 1 : -1;
        const QList<int> &days = teamDays.value(qint64(sheet.team) * 1000 + sheet.skill);
        // The team's list is as long as its longest sheet for the template, so the start cannot be
        // negative. With 10 days and 7 rows it starts at index 3.
        for (qsizetype d = days.size() - sheet.rows; d < days.size(); ++d) {
            const int day = days.at(d);
            // Runs from 0 on the first day to 1 on the last. It goes by date and not by row
            // number, so a late joiner starts near the level already reached.
            const float progress = float(firstDay.daysTo(calendar.at(day)) / span);
            // The sign makes the early values worse in either direction. With More and 0.25 a
            // level of 300 starts at 225; with Less and 0.06 a dash of 4.80 starts near 5.09. At
            // progress 1 the factor is 1 and just the noise remains. The lower bound of one unit
            // keeps small results from rounding to 0.
            float value = level * (1 - sign * plan.improvement * (1 - progress)) *
                          (1 + normal(random, 0, plan.noise));
            // Rounded as a decimal, so the value is one a coach types (8.93),
            // never a neighbouring float (8.929999) of a float product.
            value = std::max(plan.unit, RoundToNearestMultiple(value, plan.unit));
            // The values follow the column order of the statement. The two flags are drawn
            // separately, each set in about one row of a hundred, so a row can have both.
            db.execute(insert, {sheet.id, dateValues.at(day), value, chance(random) < 0.01f,
                                chance(random) < 0.01f});
            ++summary.HistoryRows;
        }
    }
    // An exception in the steps above skips this call, and the summary is then not returned
    // either.
    tx.commit();
    return summary;
}
