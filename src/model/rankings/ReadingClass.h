#pragma once

#include <QString>

#include <optional>

class ComponentClass;
class Database;
class MeasureClass;
class NavigationTreeSink;

// The columns ReadingClass::Edit can change; a field left empty is not
// written.
struct ReadingChanges
{
    std::optional<ComponentClass *> Component = std::nullopt; // reference and row only
    std::optional<MeasureClass *> Measure = std::nullopt;     // reference and row only
    std::optional<float> TeamTotal = std::nullopt;
    std::optional<qint32> TeamRank = std::nullopt;
    std::optional<float> PositionTotal = std::nullopt;
    std::optional<qint32> PositionRank = std::nullopt;
    std::optional<float> SportTotal = std::nullopt;
    std::optional<qint32> SportRank = std::nullopt;
};

// One athlete's stored result for one ranking template: one row of Readings,
// held by the athlete's measure of the template's group. A total or place
// whose absolute value is 99999 means no result.
class ReadingClass
{
public:
    static constexpr bool ItemRaises = true;
    static inline const QString Prefix = QStringLiteral("RE");
    static constexpr float NoResult = 99999.0f;

    int ID = 0;
    QString Key;
    float TeamTotal = 0;
    qint32 TeamRank = 0;
    float PositionTotal = 0;
    qint32 PositionRank = 0;
    float SportTotal = 0;
    qint32 SportRank = 0;
    ComponentClass *Component = nullptr;
    MeasureClass *Measure = nullptr; // owner

    // Moves the reading, keeping its ID, to another measure and template.
    bool Move(MeasureClass &destinationMeasure, ComponentClass &destinationComponent);
    // Writes the given columns, then takes them over.
    bool Edit(const ReadingChanges &changes);
    // A reading with the same totals and places in another measure, for the
    // template of the same name in that measure's group (copied there first
    // when missing, see ComponentClass::Copy). One transaction.
    ReadingClass &Copy(MeasureClass &destinationMeasure, bool copyMissingLogs) const;

    // Removal phases (see CascadeChildren). Readings have no tree node.
    void deleteRows(Database &db) const;
    void detach(NavigationTreeSink &) {}
};
