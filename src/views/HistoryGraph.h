#pragma once

#include <QString>

#include <optional>

class AthleteClass;
struct LineGraph;

// How an athlete's history graph is drawn. Absent fields are told apart from
// any value where the drawing cares.
struct HistoryGraphOptions
{
    // Flat lines at the team's and at the position's average per log
    // template; the team's average on each test date per log template.
    bool ShowTeamAverage = false;
    bool ShowHistoricalAverage = false;
    bool ShowPositionAverage = false;
    // The sheets of one of the athlete's books (a BookID), or one sheet (a
    // SheetID, which wins); absent both: all of the athlete's values.
    std::optional<int> PassedBookID = std::nullopt;
    std::optional<int> PassedSheetID = std::nullopt;
    // The graph's title; absent: the athlete's full name.
    std::optional<QString> PassedTitle = std::nullopt;
    // Add to what the graph shows instead of starting afresh.
    bool AddGraph = false;
    // Colour the own and flat average lines from the palette, taking the next
    // palette colour once per drawing.
    bool RandomColors = false;
    // Legend of the own and flat average lines in place of the template name.
    std::optional<QString> OverrideLegendText = std::nullopt;
    // Palette number (1 to 21) of the own and flat average lines.
    std::optional<int> OverrideColorIndex = std::nullopt;
    // Restart the span shared by every graph drawn onto the control.
    bool ResetDateSpan = false;
    // Leave out values flagged bad test or need retest.
    bool OmitMissingData = false;
    // Only log templates whose position list covers this position name.
    std::optional<QString> PassedPosition = std::nullopt;
    // Write each own value beside its point.
    bool ShowDataValues = false;
};

// Fills the graph with the athlete's logged values, one line per log
// template, and the comparison lines asked for; an athlete without values
// gets one legend entry "<name> - n/a". Reads and updates the program-wide
// Global().HistoryGraph. Raises the errors of the queries, and error 9 for an
// OverrideColorIndex outside the palette or a book or sheet not the athlete's.
void DrawHistoryGraph(const AthleteClass &athlete, LineGraph &graph,
                      const HistoryGraphOptions &options = {});
