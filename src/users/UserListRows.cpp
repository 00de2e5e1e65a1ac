/*
 * Turns user records into the texts and measures of the user grid. Headings, widths, centred
 * columns and cells are tied together only by column position, so adding or moving a column means
 * changing all four alike. The current day comes from the caller.
 */
#include "users/UserListRows.h"

#include "users/AccessList.h"

namespace UserListRows {

namespace {

QString yesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString shortDate(const QDate &date)
{
    return date.toString(QStringLiteral("MM/dd/yy"));
}

} // namespace

QStringList headings()
{
    return {QStringLiteral("UserID"),
            QStringLiteral("User Name"),
            QStringLiteral("Password"),
            QStringLiteral("Access Level"),
            QStringLiteral("Access List"),
            QStringLiteral("Account Disabled"),
            QStringLiteral("Password Is User Editable"),
            QStringLiteral("Password Can Expire"),
            QStringLiteral("Date Password Last Changed"),
            QStringLiteral("Password Expires After"),
            QStringLiteral("Password Will Expire On")};
}

QList<int> widths()
{
    return {1950, 1950, 1450, 700, 3000, 800, 800, 800, 900, 900, 900};
}

// Positions count from 0: 3 is the access level, while 4, the access list, stays left-aligned.
QList<int> centredColumns()
{
    return {3, 5, 6, 7, 8, 9, 10};
}

QStringList cells(const UserRecord &user, const QDate &today)
{
    const QDate expiresOn = user.PasswordDate.addDays(user.PasswordExpiresAfter);
    QString password =
        user.PasswordHash.isEmpty() ? QStringLiteral("Not set") : QStringLiteral("Set");
    // The expiry day itself counts as expired: changed on 1 March with 90 days, the password shows
    // as expired from 30 May. This replaces both earlier texts.
    if (user.PasswordCanExpire && today >= expiresOn)
        password = QStringLiteral("Expired");
    QStringList row{user.UserID,
                    user.UserName,
                    password,
                    AccessList::levelName(user.AccessLevel),
                    AccessList::onLines(user.AccessList),
                    yesNo(user.Disabled),
                    yesNo(user.PasswordEditableByUser),
                    yesNo(user.PasswordCanExpire)};
    if (user.PasswordCanExpire) {
        row << shortDate(user.PasswordDate)
            << QString::number(user.PasswordExpiresAfter) + QStringLiteral(" days")
            << shortDate(expiresOn);
    } else {
        // Empty cells keep the row at eleven columns.
        row << QString() << QString() << QString();
    }
    return row;
}

int rowHeight(const UserRecord &user)
{
    // Entries are joined by plus signs, so two signs mean three entries and 640 twips.
    return 240 + 200 * int(user.AccessList.count(QLatin1Char('+')));
}

} // namespace UserListRows
