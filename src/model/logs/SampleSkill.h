#pragma once

#include <QString>

#include <optional>

class Database;

// What the log template dialog takes over from a picked sample log template.
// A value the row leaves Null is absent, and the dialog keeps its own.
struct SampleSkill
{
    std::optional<QString> Description;
    std::optional<qint16> ImprovementDirection;
    std::optional<qint32> LineColor;
    std::optional<qint32> TeamAvgLineColor;
    std::optional<qint32> PositionAvgLineColor;
    std::optional<QString> PositionList;

    // The Skills row with that ID, or none (an ID of 0 finds none).
    static std::optional<SampleSkill> read(Database &db, int skillID);
};
