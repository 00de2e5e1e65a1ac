/*
 * Fills the program-wide state from two tables of an open database: one user's row in Users and
 * the name and value rows of Config. Small column readers turn a loosely typed value into a float,
 * bool, int or text. The numeric ones share one conversion and leave their target alone when it
 * yields nothing, so ReadUserOptions sets the defaults before it calls them.
 */
#include "files/FileOptions.h"

#include "common/GlobalState.h"
#include "engine/Database.h"
#include "users/UserPreferences.h"

#include <optional>

namespace {

// A column's value as a number, or nothing when it is Null or no number.
std::optional<double> number(const Recordset &rs, const char *column)
{
    const QVariant value = rs.value(QLatin1String(column));
    bool ok = false;
    const double n = value.toDouble(&ok);
    // The Null test is needed beside ok, because a null QVariant of a numeric type can still
    // convert to 0 and would pass for a stored zero.
    if (value.isNull() || !ok)
        return std::nullopt;
    return n;
}

void readFloat(const Recordset &rs, const char *column, float &target)
{
    if (const auto n = number(rs, column))
        target = float(*n);
}

void readBool(const Recordset &rs, const char *column, bool &target)
{
    if (const auto n = number(rs, column))
        target = *n != 0;
}

void readInt(const Recordset &rs, const char *column, int &target)
{
    if (const auto n = number(rs, column))
        target = int(*n);
}

// Unlike the numeric readers it overwrites the target even on Null, so MobileDeviceName needs no
// reset before the read.
void readText(const Recordset &rs, const char *column, QString &target)
{
    const QVariant value = rs.value(QLatin1String(column));
    target = value.isNull() ? QString() : value.toString();
}

} // namespace

void ReadUserOptions(Database &db, const QString &userID)
{
    Recordset rs = db.openRecordset(QStringLiteral("select * from Users where UserID=?"), {userID});
    if (rs.recordCount() == 0)
        return;
    GlobalState &g = Global();
    // A column without a value gives what a user who chose nothing has,
    // never what the user logged in before had chosen.
    g.NavigationPaneFontSize = g.DetailPaneFontSize = 0;
    g.NavigationTooltipsActive = g.DetailTooltipsActive = g.ShowColorLegends = false;
    g.MobileDeviceType = 0;
    readFloat(rs, "NavigationPaneFontSize", g.NavigationPaneFontSize);
    readFloat(rs, "DetailPaneFontSize", g.DetailPaneFontSize);
    readBool(rs, "NavigationTooltipsActive", g.NavigationTooltipsActive);
    readBool(rs, "DetailTooltipsActive", g.DetailTooltipsActive);
    readBool(rs, "ShowColorLegends", g.ShowColorLegends);
    readInt(rs, "MobileDeviceType", g.MobileDeviceType);
    readText(rs, "MobileDeviceName", g.MobileDeviceName);

    // Taken before the replacements below, which would hide that a 0 was found. With 0 and 11
    // stored, the sizes become 1 and 11 and both are written back.
    const bool defaulted = g.NavigationPaneFontSize == 0 || g.DetailPaneFontSize == 0;
    if (g.NavigationPaneFontSize == 0)
        g.NavigationPaneFontSize = 1;
    if (g.DetailPaneFontSize == 0)
        g.DetailPaneFontSize = 2;
    if (defaulted) {
        db.execute(QStringLiteral("update Users set NavigationPaneFontSize=?, "
                                  "DetailPaneFontSize=? where UserID=?"),
                   {g.NavigationPaneFontSize, g.DetailPaneFontSize, userID});
    }
    // LoadDatabase moves the database into CurrentDatabase before it calls here, so this
    // comparison of addresses holds during a load.
    if (&db == g.CurrentDatabase.get() && userID == g.UserID)
        RememberStoredUserPreferences();
}

void ReadConfigValues(Database &db)
{
    GlobalState &g = Global();
    for (Recordset rs = db.openRecordset(QStringLiteral("select * from Config order by rowid"));
         !rs.eof(); rs.moveNext()) {
        const QString name = rs.value(QStringLiteral("ConfigName")).toString();
        const QVariant value = rs.value(QStringLiteral("ConfigValue"));
        if (value.isNull())
            continue;
        const QString text = value.toString().trimmed();
        bool ok = false;
        // Whole numbers convert: "7" gives 7, while "7.5" leaves ok false. For BackupOnStartup a
        // number such as "-1" counts as true.
        const int number = text.toInt(&ok);
        if (name == QLatin1String("BackupOnStartup")) {
            if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                g.BackupOnStartup = true;
            else if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                g.BackupOnStartup = false;
            else if (ok)
                g.BackupOnStartup = number != 0;
        } else if (name == QLatin1String("BackupPath")) {
            g.BackupPath = value.toString();
        } else if (name == QLatin1String("BackupDaysToKeep") && ok) {
            g.BackupDaysToKeep = number;
        }
    }
}
