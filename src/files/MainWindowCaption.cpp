#include "files/MainWindowCaption.h"

#include "common/GlobalState.h"

namespace {

const QString FiveBlanks = QStringLiteral("     ");

QString levelWord(int accessLevel)
{
    switch (accessLevel) {
    case AccessLevels::Full:
        return QStringLiteral("Full");
    case AccessLevels::Edit:
        return QStringLiteral("Edit");
    case AccessLevels::ViewAll:
        return QStringLiteral("View Only");
    case AccessLevels::ViewMe:
        return QStringLiteral("View Me");
    default:
        return {};
    }
}

} // namespace

QString ProgramVersion()
{
    return QStringLiteral("3.0.3");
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
           levelWord(accessLevel) + QStringLiteral(" access");
}
