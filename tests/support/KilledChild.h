#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class Database;

// The parent's side of the tests that kill an operation part way: the
// operation runs in a child, this test program started again with "--child"
// and the arguments; the child prints its count of writes when it ends.
namespace KilledChild {

// Runs the child; its count of writes, or -1 when it was killed. A child
// that fails otherwise ends the test program.
long run(const QStringList &arguments);

// Opens a file as the program does, with the database password where it has one.
std::unique_ptr<Database> openAsTheProgram(const QString &path);

// The names of the entries below a folder, folders included, that others
// than the owner may read or write.
QStringList notOwnerOnly(const QString &folder);

} // namespace KilledChild
