#pragma once

#include <QString>

#include <optional>

// One drawing of an athlete's history on a graph of the QuickView's stack:
// which graph, whose history and the drawing's optional arguments, each left
// empty where the selection does not give it.
struct QuickGraphCall
{
    int graph = 1; // the stack's graph, counted from 1
    int athleteID = 0;
    bool teamAverage = false;
    bool positionAverage = false;
    bool dataValues = false;
    std::optional<int> bookID;  // the whole log group of that book
    std::optional<int> sheetID; // one log template's history
    std::optional<QString> title;
    std::optional<bool> addGraph;
    std::optional<bool> randomColours;
    std::optional<QString> legendText;
    std::optional<int> colourIndex;
    bool resetDateSpan = false; // given at all: the shared date range starts afresh
    bool omitMissingData = false;
    std::optional<QString> position; // only log templates whose list names it
    bool operator==(const QuickGraphCall &) const = default;
};
