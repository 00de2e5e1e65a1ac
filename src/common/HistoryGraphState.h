#pragma once

#include <QDate>

// What the history graphs carry from one drawing to the next, program-wide:
// the drawing's own span, the span of every graph drawn onto the current
// control (the zero date until the first), the palette number of drawings in
// turn and the number of graphs added since the last clearing drawing.
struct HistoryGraphState
{
    QDate GraphStart;
    QDate GraphEnd;
    QDate DateSpanStart = QDate(1899, 12, 30);
    QDate DateSpanEnd = QDate(1899, 12, 30);
    int GraphColorIndex = 0;
    int GraphCount = 0;
};
