/*
 * Saves the display preferences by comparing the program-wide state with a snapshot of what the
 * user's row holds, and writes the differences in one update. Snapshot and save both draw on
 * preferenceColumns, so a column added there takes part in both. The snapshot has to be taken once
 * the row's values are in the program-wide state, or real differences would go unnoticed.
 */
#include "users/UserPreferences.h"

#include "common/GlobalState.h"
#include "engine/Database.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <array>

namespace {

// A code is the position in the array counted from 1: with 8, 10, 12 the code 2 gives 10, while 0,
// 2.5 and 4 match nothing.
std::optional<int> pointsOf(float code, const auto &points)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (code == float(i + 1))
            return points[i];
    }
    return std::nullopt;
}

} // namespace

namespace {

// Each preference's column and its value in the program-wide state as the
// row stores it. No device password is kept: the device link has no login.
QList<std::pair<QString, QVariant>> preferenceColumns()
{
    const GlobalState &g = Global();
    const QString empty(QLatin1String(""));
    return {{QStringLiteral("NavigationPaneFontSize"), g.NavigationPaneFontSize},
            {QStringLiteral("DetailPaneFontSize"), g.DetailPaneFontSize},
            {QStringLiteral("NavigationTooltipsActive"), int(g.NavigationTooltipsActive)},
            {QStringLiteral("DetailTooltipsActive"), int(g.DetailTooltipsActive)},
            {QStringLiteral("ShowColorLegends"), int(g.ShowColorLegends)},
            {QStringLiteral("MobileDeviceType"), g.MobileDeviceType},
            {QStringLiteral("MobileDeviceName"),
             g.MobileDeviceName.isNull() ? empty : g.MobileDeviceName},
            {QStringLiteral("MobileDevicePassword"), empty}};
}

// What a user's row holds, by column, as last read or written here.
struct StoredPreferences
{
    // Path and ID together name the row, since two files can hold the same user ID.
    QString path;
    QString userID;
    QVariantMap columns;
};

// One snapshot serves the whole program and is unset until the first
// RememberStoredUserPreferences.
std::optional<StoredPreferences> &storedPreferences()
{
    static std::optional<StoredPreferences> stored;
    return stored;
}

} // namespace

void RememberStoredUserPreferences()
{
    const GlobalState &g = Global();
    if (g.UserID.isEmpty() || !g.CurrentDatabase)
        return;
    StoredPreferences stored{g.CurrentDatabase->path(), g.UserID, {}};
    for (const auto &[column, value] : preferenceColumns())
        stored.columns.insert(column, value);
    storedPreferences() = std::move(stored);
}

void SaveUserPreferences()
{
    const GlobalState &g = Global();
    if (g.UserID.isEmpty() || !g.CurrentDatabase)
        return;
    const std::optional<StoredPreferences> &stored = storedPreferences();
    const bool known =
        stored && stored->path == g.CurrentDatabase->path() && stored->userID == g.UserID;
    QStringList assignments;
    QVariantList values;
    // Column names come from the list above alone; every value is bound.
    for (const auto &[column, value] : preferenceColumns()) {
        // If only the detail font size changed, one assignment remains and two values are bound:
        // the size and the user ID.
        if (known && stored->columns.value(column) == value)
            continue;
        assignments << column + QStringLiteral("=?");
        values << value;
    }
    if (assignments.isEmpty())
        return;
    // The ID goes last because its placeholder follows those of the assignments.
    values << g.UserID;
    g.CurrentDatabase->execute(QStringLiteral("update Users set ") +
                                   assignments.join(QLatin1Char(',')) +
                                   QStringLiteral(" where UserID=?"),
                               values);
    // Reached only when execute raised no error; otherwise the old snapshot stays and the next
    // save finds the same differences again.
    RememberStoredUserPreferences();
}

std::optional<int> NavigationFontPoints(float code)
{
    return pointsOf(code, std::array{8, 10, 12});
}

std::optional<int> DetailFontPoints(float code)
{
    return pointsOf(code, std::array{7, 8, 10, 12});
}
