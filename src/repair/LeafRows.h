#pragma once

#include "repair/PageReader.h"

#include <QList>

// Calls `each` with the key and values of every row of the leaves that reads
// whole; returns how many rows do not.
template <typename Each>
qint64 ForEachLeafRow(PageReader &reader, const QList<quint32> &leaves, Each each)
{
    qint64 unreadable = 0;
    for (const quint32 leaf : leaves) {
        for (const auto &row : reader.leafRows(leaf)) {
            if (row)
                each(row->first, row->second);
            else
                ++unreadable;
        }
    }
    return unreadable;
}
