/*
 * Adds, changes and removes user rows and supplies the name lists for editing them. Each change
 * runs in its own transaction, which is committed only after exactly one row was affected; every
 * earlier return leaves it uncommitted. Changes and removals first make sure that an enabled
 * administrator remains. Changing the logged-in user's own row also refreshes the global state,
 * after the commit.
 */
#include "users/UserAccounts.h"

#include "common/GlobalState.h"
#include "common/NameOrder.h"
#include "common/NullReaders.h"
#include "common/PasswordHash.h"
#include "engine/Database.h"
#include "users/AccessList.h"

#include <algorithm>

namespace UserAccounts {

namespace {

bool isEnabledAdministrator(int level, bool disabled)
{
    return level == AccessLevels::Full && !disabled;
}

// Enabled administrators other than the user with the ID.
int otherEnabledAdministrators(Database &db, const QString &userID)
{
    // A Disabled column that is null counts as enabled, as it does where the user's own row is
    // read. The user is left out of the count because the pending change is about to take that
    // user's rights away.
    return db
        .openRecordset(QStringLiteral("select count(*) as n from Users where AccessLevel=? and "
                                      "(Disabled=0 or Disabled is null) and UserID<>?"),
                       {AccessLevels::Full, userID})
        .value(QStringLiteral("n"))
        .toInt();
}

// True when the user is now an enabled administrator and no other one exists.
bool isLastAdministrator(Database &db, const QString &userID)
{
    const Recordset rs = db.openRecordset(
        QStringLiteral("select AccessLevel, Disabled from Users where UserID=?"), {userID});
    // A user without a row is not the last administrator; the caller then goes on, and its
    // statement reports that no row was changed.
    if (rs.eof())
        return false;
    const bool enabledAdmin =
        isEnabledAdministrator(NullToZero(rs.value(QStringLiteral("AccessLevel"))).toInt(),
                               NullToZero(rs.value(QStringLiteral("Disabled"))).toInt() != 0);
    // The other administrators are counted only when this user is one, since otherwise the change
    // cannot take the last one away.
    return enabledAdmin && otherEnabledAdministrators(db, userID) == 0;
}

QString passwordHash(const QString &password)
{
    // An account without a password keeps the empty text.
    return password.isEmpty() ? QString() : PasswordHash::hash(password);
}

} // namespace

QString message(Outcome outcome, bool adding)
{
    switch (outcome) {
    case Outcome::Done:
        return {};
    case Outcome::DuplicateID:
        return QStringLiteral("This UserID is already in use.  Please choose another one.");
    case Outcome::LastAdministrator:
        return QStringLiteral("At least one enabled user must keep full access.  This change "
                              "would leave nobody who can manage users.");
    case Outcome::NotChanged:
        break;
    }
    // Only this outcome depends on whether a user was being added or changed.
    return adding ? QStringLiteral("Database error.  Could not insert the new user.")
                  : QStringLiteral("Database error.  Could not update this user.");
}

Outcome add(Database &db, const UserEntry &entry)
{
    Transaction transaction(db);
    // The lookup shares the transaction with the insert, and finding the ID gives the caller a
    // clear answer instead of a failed insert.
    if (db.openRecordset(QStringLiteral("select UserID from Users where UserID=?"), {entry.UserID})
            .recordCount() > 0)
        return Outcome::DuplicateID;
    // The values are bound by position, so their order must follow the column list. An entry
    // without a new password is stored with an empty one.
    const int added = db.execute(
        QStringLiteral("insert into Users (UserID,Password,AccessLevel,AccessList,UserName,"
                       "Disabled,PasswordEditableByUser,PasswordCanExpire,"
                       "PasswordExpiresAfter,PasswordDate) values (?,?,?,?,?,?,?,?,?,?)"),
        {entry.UserID, passwordHash(entry.NewPassword.value_or(QString())), entry.AccessLevel,
         entry.AccessList, entry.UserName, entry.AccountDisabled, entry.Editable, entry.CanExpire,
         entry.ExpiresAfter, entry.LastChanged});
    if (added != 1)
        return Outcome::NotChanged;
    transaction.commit();
    return Outcome::Done;
}

Outcome update(Database &db, const UserEntry &entry, const std::optional<UserEntry> &loaded)
{
    Transaction transaction(db);
    // Needed only when the entry itself would not leave an enabled administrator. It has to run
    // before the update, because it reads the row as it is still stored.
    if (!isEnabledAdministrator(entry.AccessLevel, entry.AccountDisabled) &&
        isLastAdministrator(db, entry.UserID))
        return Outcome::LastAdministrator;
    // Both entries go through the same list, so equal positions hold the same column and can be
    // compared by index.
    const auto valuesOf = [](const UserEntry &e) -> QList<std::pair<const char *, QVariant>> {
        return {{"AccessLevel", e.AccessLevel},
                {"AccessList", e.AccessList},
                {"UserName", e.UserName},
                {"Disabled", e.AccountDisabled},
                {"PasswordEditableByUser", e.Editable},
                {"PasswordCanExpire", e.CanExpire},
                {"PasswordExpiresAfter", e.ExpiresAfter}};
    };
    const auto given = valuesOf(entry);
    // Without a loaded entry this is only a filler that keeps the index valid; the loop then takes
    // every column without looking at it.
    const auto before = valuesOf(loaded.value_or(UserEntry{}));
    QStringList columns;
    QVariantList params;
    // Only columns that differ from what was loaded are written, so a change made elsewhere to
    // another column is not overwritten. If just the level went from 1 to 2, the statement becomes
    // "update Users set AccessLevel=? where UserID=?" with 2 and the ID as values.
    for (qsizetype i = 0; i < given.size(); ++i)
        if (!loaded || given[i].second != before[i].second) {
            columns << QLatin1StringView(given[i].first) + QStringLiteral("=?");
            params << given[i].second;
        }
    // No value means that the password stays as it is; an empty value removes it. The date is
    // written only together with a password, so a changed date alone is not stored.
    if (entry.NewPassword) {
        columns << QStringLiteral("Password=?") << QStringLiteral("PasswordDate=?");
        params << passwordHash(*entry.NewPassword) << entry.LastChanged;
    }
    // With nothing changed the row is only looked for.
    const QString sql = columns.isEmpty()
                            ? QStringLiteral("update Users set UserID=UserID where UserID=?")
                            : QStringLiteral("update Users set ") + columns.join(QLatin1Char(',')) +
                                  QStringLiteral(" where UserID=?");
    // Added last because the ID's placeholder stands at the end in both forms of the statement.
    params << entry.UserID;
    if (db.execute(sql, params) != 1)
        return Outcome::NotChanged;
    transaction.commit();

    // Done after the commit, so a failed update leaves the running session as it was. The new
    // level and list apply to the logged-in user without another log-in.
    GlobalState &g = Global();
    if (entry.UserID == g.UserID) {
        g.UserName = entry.UserName;
        g.AccessLevel = entry.AccessLevel;
        g.AccessList = entry.AccessList;
        g.CanChangePassword = entry.Editable;
    }
    return Outcome::Done;
}

Outcome remove(Database &db, const QString &userID)
{
    Transaction transaction(db);
    // Checked before the delete, while the user's row can still be read.
    if (isLastAdministrator(db, userID))
        return Outcome::LastAdministrator;
    if (db.execute(QStringLiteral("delete from Users where UserID=?"), {userID}) != 1)
        return Outcome::NotChanged;
    transaction.commit();
    return Outcome::Done;
}

QStringList athleteNames(Database &db)
{
    // Sorted once read, as the user's language sorts names.
    struct Name
    {
        QString first;
        QString last;
    };
    QList<Name> read;
    for (Recordset rs = db.openRecordset(
             QStringLiteral("select AthleteFirstName,AthleteLastName from Athletes"));
         !rs.eof(); rs.moveNext())
        read.append({NullToDefault(rs.value(QStringLiteral("AthleteFirstName"))).toString(),
                     NullToDefault(rs.value(QStringLiteral("AthleteLastName"))).toString()});
    // Sorts by last name and uses the first name only to break a tie, although the text shows the
    // first name in front: "Bob Adams" comes before "Ann Young".
    std::stable_sort(read.begin(), read.end(), [](const Name &a, const Name &b) {
        const int last = CompareNames(a.last, b.last);
        return last != 0 ? last < 0 : CompareNames(a.first, b.first) < 0;
    });
    QStringList names;
    for (const Name &name : std::as_const(read))
        names << name.first + QLatin1Char(' ') + name.last;
    return names;
}

QStringList accessListChoices(Database &db)
{
    // Sorted once read, as the user's language sorts names; a program or
    // sport of the same name as another keeps its teams together.
    struct Choice
    {
        QString program;
        qint64 programID = 0;
        QString sport;
        qint64 sportID = 0;
        QString team;
    };
    QList<Choice> read;
    // The joins give one row for each team, so a program without sports or a sport without teams
    // offers no choice.
    for (Recordset rs = db.openRecordset(QStringLiteral(
             "select ProgramDescription,ProgramID,SportDescription,SportID,TeamDescription "
             "from Programs join Sports on SportProgramID=ProgramID join Teams on "
             "TeamSportID=SportID"));
         !rs.eof(); rs.moveNext())
        read.append({NullToDefault(rs.value(QStringLiteral("ProgramDescription"))).toString(),
                     rs.value(QStringLiteral("ProgramID")).toLongLong(),
                     NullToDefault(rs.value(QStringLiteral("SportDescription"))).toString(),
                     rs.value(QStringLiteral("SportID")).toLongLong(),
                     NullToDefault(rs.value(QStringLiteral("TeamDescription"))).toString()});
    // Each ID is compared right after its name and before the next level. Two programs named
    // "Main" with the IDs 4 and 9 thus list all teams of 4 and then those of 9, instead of mixing
    // their sports.
    std::stable_sort(read.begin(), read.end(), [](const Choice &a, const Choice &b) {
        if (const int c = CompareNames(a.program, b.program))
            return c < 0;
        if (a.programID != b.programID)
            return a.programID < b.programID;
        if (const int c = CompareNames(a.sport, b.sport))
            return c < 0;
        if (a.sportID != b.sportID)
            return a.sportID < b.sportID;
        return CompareNames(a.team, b.team) < 0;
    });
    QStringList choices;
    // Uses the same builder as the stored list, since the choices are later matched with its
    // entries character by character.
    for (const Choice &choice : std::as_const(read))
        choices << AccessList::entry(choice.program, choice.sport, choice.team);
    return choices;
}

} // namespace UserAccounts
