/*
 * Looks up a table's name in a fixed list and returns the descriptive words with the name in
 * brackets, or the bare name when the list lacks it.
 */
#include "files/TableWords.h"

#include <QHash>

QString TableInWords(const QString &table)
{
    // Built at the first call and kept for later ones. The keys are compared with letter case
    // counting, so "logs" is not found although "Logs" is.
    static const QHash<QString, QString> words = {
        {QStringLiteral("Programs"), QStringLiteral("Training Programs")},
        {QStringLiteral("Bars"), QStringLiteral("Bars")},
        {QStringLiteral("Sports"), QStringLiteral("Sports")},
        {QStringLiteral("Positions"), QStringLiteral("Positions")},
        {QStringLiteral("Workouts"), QStringLiteral("Report Templates")},
        {QStringLiteral("Pages"), QStringLiteral("Report Templates' Pages")},
        {QStringLiteral("Logs"), QStringLiteral("Log Groups")},
        {QStringLiteral("Skills"), QStringLiteral("Log Templates")},
        {QStringLiteral("Rankings"), QStringLiteral("Ranking Groups")},
        {QStringLiteral("Components"), QStringLiteral("Ranking Templates")},
        {QStringLiteral("Teams"), QStringLiteral("Teams")},
        {QStringLiteral("Athletes"), QStringLiteral("Athletes")},
        {QStringLiteral("Cards"), QStringLiteral("Report Templates Assigned to Athletes")},
        {QStringLiteral("Books"), QStringLiteral("Log Groups Assigned to Athletes")},
        {QStringLiteral("Sheets"), QStringLiteral("Log Templates Assigned to Athletes")},
        {QStringLiteral("History"), QStringLiteral("Log Entries")},
        {QStringLiteral("Measures"), QStringLiteral("Ranking Groups Assigned to Athletes")},
        {QStringLiteral("Readings"), QStringLiteral("Athletes' Readings of Ranking Templates")},
        {QStringLiteral("Tokens"), QStringLiteral("Special Tags of Report Templates")},
        {QStringLiteral("Users"), QStringLiteral("Users")},
        {QStringLiteral("Config"), QStringLiteral("Options")}};
    // "Pages" gives "Report Templates' Pages (Pages)", and "Bars" gives "Bars (Bars)", since the
    // name is added even where the words equal it. A name not in the list, such as "Extra", comes
    // back unchanged.
    const auto found = words.constFind(table);
    return found == words.cend() ? table
                                 : *found + QStringLiteral(" (") + table + QLatin1Char(')');
}
