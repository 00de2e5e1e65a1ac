#pragma once

#include <QString>

#include <array>
#include <optional>

class Database;
class NavigationTreeSink;
class SkillClass;
class WorkoutClass;

// One of the five SRP rows of a drill: sets, a repetition prescription and an
// adjustment of the target.
struct SRPRow
{
    bool InUse = false;
    qint16 Set = 0;
    qint16 RepType = 0; // 1 counted repetitions, 2 to failure, other: sets alone
    qint16 Rep = 0;
    qint16 AdjType = 0; // 0 the target, 1 percent, 2 minus, 3 plus, other: no target
    float Adjustment = 0;
};

// The fields of a drill that Drills::Add writes.
struct DrillDetails
{
    QString Description = QString();
    bool Active = false;
    qint16 Order = 0;
    qint16 DrillType = 0;
    bool DrillPlaceOnCard = false;
    qint16 TargetType = -1; // -1 none, 0 a log template, 1 manual, 2 max, 3 best
    int TargetSkillID = 0;
    qint16 TargetAdjType = 0;
    float TargetAdj = 0;
    QString Memo = QString();
    int BarID = 0;
};

// The columns DrillClass::Edit can change; a field left empty is not written.
struct DrillChanges
{
    std::optional<QString> Description = std::nullopt;
    std::optional<bool> Active = std::nullopt;
    std::optional<qint16> Order = std::nullopt;
    std::optional<qint16> DrillType = std::nullopt;
    std::optional<bool> DrillPlaceOnCard = std::nullopt;
    std::optional<qint16> TargetType = std::nullopt;
    std::optional<int> TargetSkillID = std::nullopt;
    std::optional<qint16> TargetAdjType = std::nullopt;
    std::optional<float> TargetAdj = std::nullopt;
    std::optional<QString> Memo = std::nullopt;
    std::optional<int> BarID = std::nullopt;
    std::optional<qint16> RoundingType = std::nullopt;
    std::optional<float> RoundingMultiple = std::nullopt;
    std::optional<WorkoutClass *> Workout = std::nullopt;
};

// A drill of a report template: one row of Drills, with five SRP rows, the bar
// its weights are loaded on and a rounding rule. It builds the texts that
// describe it and the plate loadings on its bar.
class DrillClass
{
public:
    static constexpr bool ItemRaises = true;
    static inline const QString Prefix = QStringLiteral("DR");
    static constexpr int RowCount = 5;

    int ID = 0;
    QString Key;
    DrillDetails Details;
    SkillClass *TargetSkill = nullptr; // the log template of TargetSkillID, when found
    qint16 RoundingType = 0;           // 0 none, 1 nearest, 2 up, 3 down
    float RoundingMultiple = 0;
    WorkoutClass *Workout = nullptr; // owner; may be none
    QString Node;                    // key of the drill's tree node; empty when none

    // SRP row 1 to 5; any other number raises error 9.
    const SRPRow &Row(int index) const;

    // Writes the given columns, then takes them over. A target log template
    // needs a report template to be looked up in; without one nothing is written.
    bool Edit(const DrillChanges &changes);
    // Writes SRP row 1 to 5.
    bool EditSRP(int index, const SRPRow &row);

    // "3 x 10 @ Max", "Not in use", ...
    QString SRPDescription(int index) const;
    QString RepTypesText(int index) const;
    QString AdjTypesText(int index) const;
    QString TargetText() const;
    QString RoundingDescription() const;
    // The bar's name; "" without a bar, "Not found" when its row is gone.
    QString BarDescription() const;
    // The plates for one side of the drill's bar, without a mark for a weight
    // the plates cannot make exactly; "" without a bar or target.
    QString BarLoading(float targetWeight) const;
    // The target rounded up to a weight the bar can be loaded with (a multiple
    // of twice its lightest plate); unchanged without a bar or usable plate.
    float BarTarget(float targetWeight) const;

    // Looks the target log template up among the log groups of the report
    // template's sport.
    void findTargetSkill(const WorkoutClass *workout);

    // Removal phases (see CascadeChildren).
    void deleteRows(Database &db) const;
    void detach(NavigationTreeSink &tree);

private:
    std::array<SRPRow, RowCount> m_rows{};
};
