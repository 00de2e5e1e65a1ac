#include "views/PaneButtonAccess.h"

#include "common/GlobalState.h"

#include <QHash>

namespace PaneButtonAccess {

namespace {

// The highest level each button's command accepts.
const QHash<QString, int> &levels()
{
    static const QHash<QString, int> table = [] {
        QHash<QString, int> t;
        const auto add = [&t](std::initializer_list<const char *> names, int level) {
            for (const char *name : names)
                t.insert(QString::fromLatin1(name), level);
        };
        // Log data entry and the athletes' own data: users with edit rights.
        add({"cmdEditLogEntries", "cmdMoveLogData", "cmdEditCardLogEntries",
             "cmdEditAthleteLogData", "cmdEditAthlete1", "cmdEditAthlete2", "cmdEditAthlete3"},
            AccessLevels::Edit);
        // Report, log and ranking templates: administrators.
        add({"cmdNewWorkout", "cmdDeleteWorkout", "cmdEditWorkout", "cmdNewLogTemplate",
             "cmdDeleteSkill", "cmdEditSkill", "cmdNewRankingTemplate", "cmdDeleteComponent",
             "cmdEditComponent"},
            AccessLevels::Full);
        return t;
    }();
    return table;
}

} // namespace

const QStringList &Buttons()
{
    static const QStringList names = levels().keys();
    return names;
}

bool IsEnabled(const QString &button, int accessLevel)
{
    const auto found = levels().constFind(button);
    if (found == levels().cend())
        return true;
    return accessLevel >= AccessLevels::Full && accessLevel <= *found;
}

} // namespace PaneButtonAccess
