/*
 * Builds the fixed texts that carry the program's name, version or login state; the caption and
 * the footer both take the version from ProgramVersion(), so a new version number is entered there
 * alone.
 */
#include "files/MainWindowCaption.h"

#include "users/AccessList.h"

namespace {

const QString FiveBlanks = QStringLiteral("     ");

} // namespace

QString ProgramVersion()
{
    return QStringLiteral("3.0.3");
}

QString PrintFooterText(int year)
{
    // The first arg() fills %1 with the version, the second %2 with the year.
    return QStringLiteral("|Vantrel %1 \u00a9 %2 The Vantrel developers|")
        .arg(ProgramVersion())
        .arg(year);
}

QString MainWindowCaption(const QString &filePath)
{
    QString caption = QStringLiteral("Vantrel ") + ProgramVersion() + FiveBlanks;
    if (!filePath.isEmpty())
        caption += QStringLiteral("File ") + filePath + FiveBlanks;
    return caption;
}

QString LoggedInCaption(const QString &userID, int accessLevel)
{
    return QStringLiteral(" Logged in as ") + userID + QStringLiteral(" for ") +
           AccessList::levelName(accessLevel) + QStringLiteral(" access");
}
