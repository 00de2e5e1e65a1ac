#pragma once

#include <QList>
#include <QString>

class Database;

// One line of a preconfigured template picker: a group heading (ID 0, the
// group name followed by ":") or a sample template with its comment.
struct PreconfiguredRow
{
    int ID = 0;
    QString Description;
    QString Comment;

    bool isHeading() const { return ID == 0; }
};

// The two kinds of sample templates the database keeps.
enum class PreconfiguredKind
{
    Logs,
    Rankings
};

// The sample templates of one kind, by group number (ranking samples then by
// group name) and description, each group introduced by a heading whenever the
// group name changes from the row before. Rows without a group name add no
// heading.
QList<PreconfiguredRow> PreconfiguredRows(Database &db, PreconfiguredKind kind);
