#pragma once

#include <QList>
#include <QString>

class Database;

// Damage of the kind a failing disk leaves, for the tests of repair: whole
// pages of a file overwritten.
namespace PageDamage {

struct Leaf
{
    int page = 0;
    int rows = 0;
};

// The leaf pages of a table in key order, with the number of rows on each.
QList<Leaf> leavesOf(Database &db, const QString &table);
// The interior pages of a table below its root, with the number of rows
// beneath each.
QList<Leaf> innerPagesOf(Database &db, const QString &table);
int pageSize(Database &db);
// The leaf page of the catalogue that holds a table's definition; 0 when none does.
int catalogueLeafOf(Database &db, const QString &table);
// The first overflow page of the catalogue (a long definition goes on there);
// 0 when it has none.
int catalogueOverflowPage(Database &db);
// Overwrites whole pages of a closed file.
void overwrite(const QString &path, const QList<int> &pages, int pageSize);
// Swaps two whole pages of a closed file, as a write to the wrong place does.
void swap(const QString &path, int first, int second, int pageSize);
// Overwrites 64 bytes from offset 8 of a page of a closed file with 0xff:
// the cell pointers of a leaf page, the start of what an overflow page holds.
// Where `from` is given, the damage starts that far into the page instead:
// 100 on the first page leaves the file's header whole and damages what
// follows it as on any other page.
void overwriteCellPointers(const QString &path, int page, int pageSize, int from = 0);
// Overwrites a page of a closed file, from `from` to its end, with random
// bytes, the same for the same seed.
void overwriteRandomly(const QString &path, int page, int pageSize, quint32 seed, int from = 0);

} // namespace PageDamage
