#pragma once

#include <QString>
#include <QStringList>

// Keeps the users' access lists in step when a program, sport or team is
// renamed. A list joins entries "Program - Sport - Team" with "+"; an entry is
// matched by its whole leading fields (blanks around the entry aside, as the
// tree's pruning reads it), never by a text inside it: renaming program "A"
// leaves "BA - Soccer - Varsity" alone.
namespace AccessListRename {

// The list with each entry of the program renamed; entries that do not name
// the program stay as they are, in their order.
QString renamedProgram(const QString &list, const QString &oldName, const QString &newName);
QString renamedSport(const QString &list, const QString &program, const QString &oldName,
                     const QString &newName);
QString renamedTeam(const QString &list, const QString &program, const QString &sport,
                    const QString &oldName, const QString &newName);

// The list with each entry of the sport or team taken to its new place and
// name (a move into another program or sport); other entries stay as they are.
QString movedSport(const QString &list, const QString &oldProgram, const QString &oldName,
                   const QString &newProgram, const QString &newName);
QString movedTeam(const QString &list, const QStringList &oldPath, const QStringList &newPath);

// Rewrites every stored list that a rename changes (one bound UPDATE per
// changed user), and the logged-in user's list in memory. Runs inside the
// caller's transaction; the in-memory list follows it back on a rollback.
void renameProgram(const QString &oldName, const QString &newName);
void renameSport(const QString &program, const QString &oldName, const QString &newName);
void renameTeam(const QString &program, const QString &sport, const QString &oldName,
                const QString &newName);
void moveSport(const QString &oldProgram, const QString &oldName, const QString &newProgram,
               const QString &newName);
// Each path is program, sport and team.
void moveTeam(const QStringList &oldPath, const QStringList &newPath);

} // namespace AccessListRename
