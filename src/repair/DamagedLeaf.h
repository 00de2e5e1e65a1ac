#pragma once

#include "engine/TableDef.h"
#include "repair/FoundTable.h"
#include "repair/PageReader.h"

#include <QList>
#include <QSet>

// Tells, of a table's leaf page in a damaged file, the cells whose rows
// cannot be trusted.
namespace DamagedLeaf {

// The places among a leaf's cells of those whose rows are left out: none
// where the page shows no damage. A page shows damage where a cell's head
// does not read or holds no payload (as where a page torn in writing ends in
// zeros), or its keys do not ascend. There, a row is kept only where it reads
// whole, lies before the run of zeros the page may end in, fits the table's
// columns (no text or bytes in a number column but a date's, as the check of
// a table's leaves asks: a type damaged into one of as many bytes), and holds
// no NUL byte in a text.
QList<int> unsoundCells(PageReader &reader, quint32 leaf, const TableDef &table);

// The keys of the rows left out of the leaves of a table's own tree, as far
// as their cells' keys read.
QSet<qint64> unsoundKeys(PageReader &reader, const FoundTable &found);

} // namespace DamagedLeaf
