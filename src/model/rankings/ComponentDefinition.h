#pragma once

#include "model/rankings/ComponentClass.h"

#include <array>

// Everything the ranking template dialog edits, as plain values: the name,
// the scoring settings, the ten source rows and the positions. The settings
// of the older single-source form pass through unchanged.
struct ComponentDefinition
{
    QString Description;
    qint16 Mode = ComponentClass::RowsMode;
    qint16 Source = 0;
    qint32 SourceParentID = 0;
    qint32 SourceChildID = 0;
    qint16 SourceType = 0;
    qint16 TimeFrame = 0;
    QDate TheDate = {};
    QDate BeginDate = {};
    QDate EndDate = {};
    qint16 PreviousType = 0;
    float PreviousValue = 0;
    qint16 CalculationType = ComponentClass::SumOfRows;
    QString Formula;
    qint16 ResultSort = 1;
    qint16 ResultTie = 1;
    qint16 ResultDecimalPlaces = 0;
    qint16 ResultRoundingType = ComponentClass::NoRounding;
    float ResultRoundingMultiple = 1;
    QString PositionList;
    QString PositionActive;
    std::array<ComponentRow, ComponentClass::RowLimit> Rows{};

    bool operator==(const ComponentDefinition &) const = default;

    static ComponentDefinition of(const ComponentClass &component);
    // Every setting as ComponentClass::Edit takes it.
    ComponentChanges changes() const;
};

// Stores the definition as the ranking template with the ID (0: a new one in
// the ranking group, which every athlete holding the group gets a reading of)
// and sets its recalculation flag, in one transaction: on an error nothing of
// it stays, in the file or the model, and the error goes to the caller.
ComponentClass &StoreComponentDefinition(RankingClass &ranking, int componentID,
                                         const ComponentDefinition &definition);
