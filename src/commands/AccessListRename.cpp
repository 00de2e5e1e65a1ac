/*
 * Rewrites the program, sport and team names inside access lists, as pure text functions and as
 * commands that apply them to the database. Each command wraps its text function in a lambda and
 * hands it to rewriteUsers, which runs it over the Users table and then over the logged-in user's
 * list in Global(). The text functions all go through renamedEntries, which splits the list,
 * offers each entry to a matching rule and joins the result again.
 */
#include "commands/AccessListRename.h"

#include "common/GlobalState.h"
#include "engine/Database.h"
#include "engine/Recordset.h"
#include "model/organisation/ModelUndo.h"
#include "users/AccessList.h"

#include <QStringList>

#include <functional>

namespace AccessListRename {

namespace {

// The blanks belong to the separator. Ending a lead with it makes the match stop at a field
// boundary: "Golf - " does not match "Golf Juniors - ".
const QString Separator = QStringLiteral(" - ");

// Applies the rename to each entry; an entry the rename leaves alone keeps its
// exact text.
using EntryRename = std::function<QString(const QString &trimmedEntry)>;

// The callback sees the trimmed entry and returns a null text for "not mine", which is why isNull
// and not isEmpty is tested. A renamed entry loses its outer blanks, while an untouched one keeps
// them.
QString renamedEntries(const QString &list, const EntryRename &rename)
{
    if (list.isEmpty())
        return list;
    QStringList entries = list.split(QLatin1Char('+'));
    for (QString &entry : entries) {
        const QString renamed = rename(entry.trimmed());
        if (!renamed.isNull())
            entry = renamed;
    }
    return entries.join(QLatin1Char('+'));
}

// The entry with its leading fields replaced, or a null text when the entry
// does not begin with them.
QString replacedLead(const QString &entry, const QString &oldLead, const QString &newLead)
{
    if (!entry.startsWith(oldLead))
        return {};
    // With the lead "A - " replaced by "C - ", "A - Soccer - Varsity" becomes "C - Soccer -
    // Varsity".
    return newLead + entry.mid(oldLead.size());
}

void rewriteUsers(const std::function<QString(const QString &)> &rename)
{
    GlobalState &g = Global();
    Database &db = *g.CurrentDatabase;
    Recordset users = db.openRecordset(QStringLiteral("SELECT UserID, AccessList FROM Users"));
    for (users.moveFirst(); !users.eof(); users.moveNext()) {
        const QString list = users.value(QStringLiteral("AccessList")).toString();
        const QString renamed = rename(list);
        // Users whose list comes out the same are skipped, so a rename writes only the rows it
        // affects.
        if (renamed == list)
            continue;
        db.execute(QStringLiteral("UPDATE Users SET AccessList = ? WHERE UserID = ?"),
                   {renamed, users.value(QStringLiteral("UserID"))});
    }
    const QString mine = rename(g.AccessList);
    if (mine != g.AccessList) {
        // The old list must be kept before the assignment, or a rollback would have only the new
        // text to restore.
        ModelUndo::keep(g.AccessList);
        g.AccessList = mine;
    }
}

} // namespace

QString renamedProgram(const QString &list, const QString &oldName, const QString &newName)
{
    return renamedEntries(list, [&](const QString &entry) {
        return replacedLead(entry, oldName + Separator, newName + Separator);
    });
}

QString renamedSport(const QString &list, const QString &program, const QString &oldName,
                     const QString &newName)
{
    return movedSport(list, program, oldName, program, newName);
}

// Both leading fields must match, so a sport of the same name under another program is left alone.
// The comparison is case-sensitive.
QString movedSport(const QString &list, const QString &oldProgram, const QString &oldName,
                   const QString &newProgram, const QString &newName)
{
    const QString oldLead = oldProgram + Separator + oldName + Separator;
    const QString newLead = newProgram + Separator + newName + Separator;
    return renamedEntries(
        list, [&](const QString &entry) { return replacedLead(entry, oldLead, newLead); });
}

QString renamedTeam(const QString &list, const QString &program, const QString &sport,
                    const QString &oldName, const QString &newName)
{
    return movedTeam(list, {program, sport, oldName}, {program, sport, newName});
}

// A team is the last field, so the whole entry is compared instead of a lead. value() yields an
// empty text for a path with fewer than three parts instead of reading past its end.
QString movedTeam(const QString &list, const QStringList &oldPath, const QStringList &newPath)
{
    const QString oldEntry =
        AccessList::entry(oldPath.value(0), oldPath.value(1), oldPath.value(2));
    const QString newEntry =
        AccessList::entry(newPath.value(0), newPath.value(1), newPath.value(2));
    return renamedEntries(
        list, [&](const QString &entry) { return entry == oldEntry ? newEntry : QString(); });
}

void renameProgram(const QString &oldName, const QString &newName)
{
    // Capturing by reference is sound here and in the commands below because rewriteUsers finishes
    // with the callback before it returns.
    rewriteUsers([&](const QString &list) { return renamedProgram(list, oldName, newName); });
}

void renameSport(const QString &program, const QString &oldName, const QString &newName)
{
    rewriteUsers(
        [&](const QString &list) { return renamedSport(list, program, oldName, newName); });
}

void renameTeam(const QString &program, const QString &sport, const QString &oldName,
                const QString &newName)
{
    rewriteUsers(
        [&](const QString &list) { return renamedTeam(list, program, sport, oldName, newName); });
}

void moveSport(const QString &oldProgram, const QString &oldName, const QString &newProgram,
               const QString &newName)
{
    rewriteUsers([&](const QString &list) {
        return movedSport(list, oldProgram, oldName, newProgram, newName);
    });
}

void moveTeam(const QStringList &oldPath, const QStringList &newPath)
{
    rewriteUsers([&](const QString &list) { return movedTeam(list, oldPath, newPath); });
}

} // namespace AccessListRename
