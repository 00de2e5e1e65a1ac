#pragma once

// Reading recorded pages of a print document in tests. Header-only, since the
// support library itself links no drawing.

#include "platform/PrintPage.h"

#include <QList>

// The page's items of one kind, in the order they were drawn.
inline QList<DisplayItem> itemsOf(const PrintPage &page, DisplayItem::Kind kind)
{
    QList<DisplayItem> found;
    for (const DisplayItem &item : page.items)
        if (item.kind == kind)
            found << item;
    return found;
}
