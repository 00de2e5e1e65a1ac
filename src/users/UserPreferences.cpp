#include "users/UserPreferences.h"

#include "common/GlobalState.h"
#include "engine/Database.h"

#include <array>

namespace {

std::optional<int> pointsOf(float code, const auto &points)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (code == float(i + 1))
            return points[i];
    }
    return std::nullopt;
}

} // namespace

void SaveUserPreferences()
{
    const GlobalState &g = Global();
    if (g.UserID.isEmpty() || !g.CurrentDatabase)
        return;
    g.CurrentDatabase->execute(
        QStringLiteral("update Users set NavigationPaneFontSize=?, DetailPaneFontSize=?, "
                       "NavigationTooltipsActive=?, DetailTooltipsActive=?, ShowColorLegends=?, "
                       "MobileDeviceType=?, MobileDeviceName=?, MobileDevicePassword=? "
                       "where UserID=?"),
        {g.NavigationPaneFontSize, g.DetailPaneFontSize, int(g.NavigationTooltipsActive),
         int(g.DetailTooltipsActive), int(g.ShowColorLegends), g.MobileDeviceType,
         g.MobileDeviceName.isNull() ? QString(QLatin1String("")) : g.MobileDeviceName,
         QString(QLatin1String("")), // no device password is kept: the device link has no login
         g.UserID});
}

std::optional<int> NavigationFontPoints(float code)
{
    return pointsOf(code, std::array{8, 10, 12});
}

std::optional<int> DetailFontPoints(float code)
{
    return pointsOf(code, std::array{7, 8, 10, 12});
}
