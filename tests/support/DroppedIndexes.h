#pragma once

#include <QString>
#include <QStringList>

// Drops every index of a table a file's definitions hold (those SQLite makes
// for a key stay), as a lost page of the definitions leaves them; their
// names as SQLite holds them.
QStringList DropIndexes(const QString &path, const QString &table);
