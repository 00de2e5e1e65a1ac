#pragma once

#include <QList>
#include <QString>

#include <optional>

// One athlete's line of the combine and pro-day results: who, at which
// position, body size and the tests taken (a test not taken is empty).
struct CombineRecord
{
    int Year = 0;
    QString FirstName;
    QString LastName;
    QString PositionGroup; // "OL", "DB", ...
    QString Position;      // "OT", "CB", ...
    float Height = 0;      // inches
    float Weight = 0;      // pounds
    std::optional<float> Dash40;
    std::optional<float> Split10;
    std::optional<float> Split20;
    std::optional<float> Vertical;
    std::optional<float> Broad;
    std::optional<float> Cone3;
    std::optional<float> Shuttle;
    std::optional<float> BenchReps;
};

// Reads the comma-separated combine results (one header row, columns found by
// their names). Lines without a name, height or weight are passed over.
// Raises std::runtime_error when the file cannot be read or lacks a column.
QList<CombineRecord> ReadCombineFile(const QString &path);
