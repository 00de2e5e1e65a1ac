#pragma once

#include <QString>
#include <QStringList>

// Whether SQLite reads a file's table definitions whole: every definition the
// file holds parses, as it must for the file to open, and `tables` are all
// among them. Asked on a connection of its own: a repair's connection reads
// the catalogue with writable_schema, which passes over a definition that does
// not parse as if the file did not hold it.
bool DefinitionsRead(const QString &path, const QStringList &tables, const QString &source);
