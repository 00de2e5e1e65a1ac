/*
 * Answers whether a menu entry is enabled for an access level, from a fixed table of entry names.
 * Each name is stored with a string of five digits, one for each of the levels 0 to 3 and one for
 * any other value. The table is built on first use and does not change afterwards; Entries hands
 * out its names and IsEnabled picks the digit for a level.
 */
#include "tree/MenuAccess.h"

#include <QHash>

#include <utility>

namespace MenuAccess {

namespace {

// Enabled states for levels 0, 1, 2, 3 and any other, as five digits.
constexpr const char *All = "11111";
// Read from the left, the digits say on for levels 0 and 1 and off for 2, 3 and any other.
constexpr const char *EditUp = "11000";
// On for level 0 alone.
constexpr const char *FullOnly = "10000";
// On for levels 0 to 3, off for any value outside them.
constexpr const char *LoggedIn = "11110";

// The list keeps the names in the order they were added, which the hash does not; the hash serves
// the lookup by name.
struct Table
{
    QStringList entries;
    QHash<QString, QByteArray> states;

    // The string must have five digits, as IsEnabled reads up to index 4 without checking the
    // length. A name added twice would stand twice in the list, while the hash would keep only the
    // later digits.
    void add(std::initializer_list<const char *> names, const char *columns)
    {
        for (const char *name : names) {
            entries.append(QString::fromLatin1(name));
            states.insert(entries.constLast(), QByteArray(columns));
        }
    }
};

const Table &table()
{
    // A local static is initialised once, even if threads race for the first call, and lives to
    // the end of the program, so references to it can be handed out.
    static const Table built = [] {
        Table t;
        // Menu bar.
        t.add({"mnuFile"}, All);
        t.add({"mnuFileList1"}, EditUp);
        t.add({"mnuFileList2"}, All);
        t.add({"mnuFileList3", "mnuFileList4"}, EditUp);
        t.add({"mnuFileList6", "mnuFileList8"}, LoggedIn);
        // On for levels 0 and 1 and for values outside 0 to 3, but off for levels 2 and 3, a
        // pattern none of the named constants has.
        t.add({"mnuFileList10"}, "11001");
        t.add({"mnuFileList12"}, All);
        t.add({"mnuEdit", "mnuEditList1"}, LoggedIn);
        t.add({"mnuTools"}, All);
        t.add({"mnuToolsList1"}, LoggedIn);
        t.add({"mnuToolsList2"}, All);
        t.add({"mnuToolsList3", "mnuToolsList4", "mnuToolsList5", "mnuRunAssistant"}, FullOnly);
        t.add({"mnuHelp", "mnuHelpAbout"}, All);
        // Popup menus of the tree.
        t.add({"mnuRoot"}, EditUp);
        // Level 1 can open the popup but finds these four off; mnuRootList5 and mnuRootList6,
        // added further down, are on for it.
        t.add({"mnuRootList1", "mnuRootList2", "mnuRootList3", "mnuRootList4"}, FullOnly);
        t.add({"mnuPrograms"}, EditUp);
        t.add({"mnuProgramsList1", "mnuProgramsList2", "mnuProgramsList3", "mnuProgramsList4",
               "mnuProgramsList5", "mnuProgramsList6", "mnuProgramsList7"},
              FullOnly);
        // Unlike the seven entries before it, this one is on for level 1, as is the popup itself.
        t.add({"mnuProgramsList8"}, EditUp);
        t.add({"mnuSports", "mnuSportsList1", "mnuSportsList2", "mnuSportsList3", "mnuSportsList4"},
              FullOnly);
        t.add({"mnuSportsList5", "mnuSportsList6"}, EditUp);
        t.add({"mnuWorkout", "mnuWorkoutList1", "mnuWorkoutList2", "mnuWorkoutList3",
               "mnuWorkoutsEditWorkout", "mnuWorkoutsCopyWorkout", "mnuWorkoutsCutWorkout",
               "mnuWorkoutsDeleteWorkout"},
              FullOnly);
        t.add({"mnuLogs", "mnuLogsList1", "mnuLogsList2", "mnuLogsList3"}, All);
        t.add({"mnuLogsEditLog", "mnuLogsCopyLog", "mnuLogsCutLog", "mnuLogsDeleteLog",
               "mnuLogsNewSkill", "mnuLogsPasteSkill", "mnuSkills", "mnuSkillsEditSkill",
               "mnuSkillsCopySkill", "mnuSkillsCutSkill", "mnuSkillsDeleteSkill"},
              FullOnly);
        t.add({"mnuRankings", "mnuRankingsList1", "mnuRankingsList2", "mnuRankingsList3"}, All);
        t.add({"mnuRankingEditRanking", "mnuRankingCopyRanking", "mnuRankingCutRanking",
               "mnuRankingDeleteRanking", "mnuRankingNewComponent", "mnuRankingPasteComponent",
               "mnuComponents", "mnuComponentsEditComponent", "mnuComponentsCopyComponent",
               "mnuComponentsCutComponent", "mnuComponentsDeleteComponent"},
              FullOnly);
        t.add({"mnuTeam",
               "mnuTeamsList1",
               "mnuTeamsList2",
               "mnuTeamsList3",
               "mnuTeamsEditTeam",
               "mnuTeamsCopyTeam",
               "mnuTeamsCutTeam",
               "mnuTeamsDeleteTeam",
               "mnuTeamsImportAthletes",
               "mnuAthletes",
               "mnuTeamsNewAthlete",
               "mnuTeamsPasteAthlete",
               "mnuTeamsAdvanceGrade",
               "mnuAthlete",
               "mnuAthleteEditAthlete",
               "mnuAthleteCopyAthlete",
               "mnuAthleteCutAthlete",
               "mnuAthleteDeleteAthlete",
               "mnuTeamWorkoutAnchor",
               "mnuTeamsAddWorkout",
               "mnuTeamWorkout",
               "mnuTeamWorkoutDeleteWorkout",
               "mnuTeamWorkoutEditWorkout",
               "mnuTeamLogAnchor",
               "mnuTeamsAddLog",
               "mnuTeamLog",
               "mnuTeamLogDeleteLog",
               "mnuTeamRankingAnchor",
               "mnuTeamsAddRanking",
               "mnuTeamsRecalculateRankings",
               "mnuTeamRanking",
               "mnuTeamRankingDeleteRanking"},
              EditUp);
        // Entries that write, enabled where their commands let the user on:
        // the device exchange (download and upload need edit rights, and the
        // popups that carry them are off for viewers) and the athletes' bulk
        // and log data commands.
        t.add({"mnuRootList5", "mnuRootList6", "mnuProgramsList9", "mnuProgramsList10",
               "mnuSportsList7", "mnuSportsList8", "mnuTeamsDownloadTeam", "mnuTeamsUploadTeam",
               "mnuTeamsDeleteAllAthletes", "mnuAthleteMoveAthlete", "mnuAthletePasteLogData"},
              EditUp);
        return t;
    }();
    return built;
}

} // namespace

// The reference points into the static table, so it stays valid and callers need no copy.
const QStringList &Entries()
{
    return table().entries;
}

bool IsEnabled(const QString &entry, int accessLevel)
{
    // For a name that is not in the table, value() returns an empty array, so an unknown or
    // misspelt entry counts as disabled and raises no error.
    const QByteArray columns = table().states.value(entry);
    if (columns.isEmpty())
        return false;
    // Levels outside 0 to 3, negative ones included, share the last column. For mnuFileList10 with
    // "11001", level 2 reads '0' and is disabled, while level -1 goes to column 4, reads '1' and
    // is enabled.
    const int column = accessLevel >= 0 && accessLevel <= 3 ? accessLevel : 4;
    return columns.at(column) == '1';
}

} // namespace MenuAccess
