#pragma once

#include "engine/TableDef.h"
#include "repair/PageReader.h"

#include <QList>
#include <QString>

// What a row read from a damaged file's pages looks like: which table it may
// be a row of, told by its values alone.
namespace RowShapes {

// How closely a row must fit a table's columns.
struct Fit
{
    // Fewer values than columns are taken too: a row written before columns
    // were added.
    bool shortRows = false;
    // No text or bytes in a number column (other than a date) either.
    bool strictly = false;
};
// Whether a row fits a table: as many values as columns, the key not stored,
// and no number in a text column, with what `fit` adds.
bool fits(const PageReader::Row &row, const TableDef &table, Fit fit);
// A row of the catalogue: type, name, table name, first page, statement.
bool isCatalogueRow(const PageReader::Row &row);
// The name of the table a row of the catalogue defines, told by its type or
// its statement; empty where it defines none. The row names its table three
// times (its name, its table name and its statement): where a letter of one
// is damaged, the two that agree tell it.
QString tableDefined(const PageReader::Row &row);
// A row of the stored next numbers: a table's name and its number.
bool isSequenceRow(const PageReader::Row &row);
// The row of the database password: its hash, whole.
bool isPasswordRow(const PageReader::Row &row);
QString text(const PageReader::Value &v);
// The place of the table of that name among `tables`, whatever its case; -1
// when none is.
int tableIndex(const QList<TableDef> &tables, const QString &name);

} // namespace RowShapes
