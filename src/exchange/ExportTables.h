#pragma once

#include <QString>
#include <QStringList>

// The 18 tables a program export file carries, each with its own key and the
// column by which its rows hang under their parent table's rows.
namespace ExportTables {

struct Table
{
    QString name;         // "Athletes"
    QString idColumn;     // "AthleteID"
    QString parentColumn; // "AthleteTeamID"; empty for Programs
    QString parentTable;  // "Teams"; empty for Programs
};

// Every table in the order of the walk's first visit: Programs first.
const QList<Table> &all();
// The table of that exact name, or none.
const Table *find(const QString &name);
// The table's place in all().
int indexOf(const Table &table);
// The tables whose rows hang directly under the table's rows, in the order
// the export writes them.
QStringList childrenOf(const QString &table);

} // namespace ExportTables
