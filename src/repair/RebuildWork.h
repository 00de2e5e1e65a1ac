#pragma once

#include <QtGlobal>

// The work a rebuild counts into its progress, by the leaves of a table: a
// table's copy a unit for each leaf its rows come from, an index made from
// its rows half that (it reads the rows once and writes fewer bytes), and
// each one unit more, so that an empty one counts too.
namespace RebuildWork {

inline int table(qsizetype leaves)
{
    return 1 + int(leaves);
}

inline int index(qsizetype leavesOfItsTable)
{
    return 1 + int(leavesOfItsTable / 2);
}

} // namespace RebuildWork
