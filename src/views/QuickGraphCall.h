#pragma once

#include "views/HistoryGraph.h"

// One drawing of an athlete's history on a graph of the QuickView's stack.
struct QuickGraphCall
{
    int graph = 1; // the stack's graph, counted from 1
    int athleteID = 0;
    HistoryGraphOptions options;
};
