#pragma once

#include <QDate>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

class Database;
class NavigationTreeSink;
class ProgressSink;
class RankingClass;
class TeamClass;

// One of the ten source rows of a ranking template: a statistic of one log
// template's History over a time frame.
struct ComponentRow
{
    bool RowActive = false;    // the row takes part in the score
    qint16 Source = 0;         // 2: a log template
    qint32 SourceParentID = 0; // LogID of the log group
    qint32 SourceChildID = 0;  // SkillID of the log template
    qint16 SourceType = 0;     // statistic, 1 to 6
    qint16 TimeFrame = 0;      // 1 to 13
    QDate TheDate = {};        // time frames 2 and 3
    QDate BeginDate = {};      // time frame 4
    QDate EndDate = {};        // time frame 4
    qint16 PreviousType = 0;   // unit of time frame 5: days, weeks, months, years
    float PreviousValue = 0;   // number of units of time frame 5
    bool RankIt = false;       // the value becomes the athlete's place in the team
    bool Reverse = false;      // with RankIt: places in reverse order

    bool operator==(const ComponentRow &) const = default;
};

Q_DECLARE_METATYPE(ComponentRow)

// The settings ComponentClass::Edit can change; a field left empty is not
// written.
struct ComponentChanges
{
    std::optional<QString> Description = std::nullopt;
    std::optional<bool> RecalcNeeded = std::nullopt;
    std::optional<qint16> Mode = std::nullopt;
    std::optional<qint16> Source = std::nullopt;
    std::optional<qint32> SourceParentID = std::nullopt;
    std::optional<qint32> SourceChildID = std::nullopt;
    std::optional<qint16> SourceType = std::nullopt;
    std::optional<qint16> TimeFrame = std::nullopt;
    std::optional<QDate> TheDate = std::nullopt;
    std::optional<QDate> BeginDate = std::nullopt;
    std::optional<QDate> EndDate = std::nullopt;
    std::optional<qint16> PreviousType = std::nullopt;
    std::optional<float> PreviousValue = std::nullopt;
    std::optional<qint16> CalculationType = std::nullopt;
    std::optional<QString> Formula = std::nullopt;
    std::optional<qint16> ResultSort = std::nullopt;
    std::optional<qint16> ResultTie = std::nullopt;
    std::optional<qint16> ResultDecimalPlaces = std::nullopt;
    std::optional<qint16> ResultRoundingType = std::nullopt;
    std::optional<float> ResultRoundingMultiple = std::nullopt;
    std::optional<QString> PositionList = std::nullopt;
    std::optional<QString> PositionActive = std::nullopt;
    // Changes the reference and row only; Move re-files the template.
    std::optional<RankingClass *> Ranking = std::nullopt;
};

// The settings of anything holding a ranking template's fields under their
// names (the template itself, the dialog's definition of one), as Edit takes
// them; the positions are handed over apart.
template <typename Fields>
ComponentChanges SettingsOf(const Fields &f, const QString &positionList,
                            const QString &positionActive)
{
    return {.Description = f.Description,
            .RecalcNeeded = std::nullopt,
            .Mode = f.Mode,
            .Source = f.Source,
            .SourceParentID = f.SourceParentID,
            .SourceChildID = f.SourceChildID,
            .SourceType = f.SourceType,
            .TimeFrame = f.TimeFrame,
            .TheDate = f.TheDate,
            .BeginDate = f.BeginDate,
            .EndDate = f.EndDate,
            .PreviousType = f.PreviousType,
            .PreviousValue = f.PreviousValue,
            .CalculationType = f.CalculationType,
            .Formula = f.Formula,
            .ResultSort = f.ResultSort,
            .ResultTie = f.ResultTie,
            .ResultDecimalPlaces = f.ResultDecimalPlaces,
            .ResultRoundingType = f.ResultRoundingType,
            .ResultRoundingMultiple = f.ResultRoundingMultiple,
            .PositionList = positionList,
            .PositionActive = positionActive};
}

// A ranking template ("Ranking Template"): one row of Components, the recipe
// that turns logged results into one score per athlete (up to ten source rows
// combined by a sum, an average or a formula, then rounded and sorted).
class ComponentClass
{
public:
    static constexpr bool ItemRaises = true;
    static inline const QString Prefix = QStringLiteral("CO");
    static constexpr int RowLimit = 10;
    static constexpr int UserMemorySlots = 5;

    // Codes of Mode, Sources, CalculationType and ResultRoundingType.
    static constexpr qint16 SingleSourceMode = 1;
    static constexpr qint16 RowsMode = 2;
    static constexpr qint16 LogTemplateSource = 2;
    enum CalculationTypes : qint16
    {
        SumOfRows = 1,
        AverageOfRows = 2,
        FormulaCalculation = 3
    };
    enum RoundingTypes : qint16
    {
        NoRounding = 0,
        Nearest = 1,
        Up = 2,
        Down = 3
    };

    int ID = 0;
    QString Key; // empty on a sample template
    QString Description;
    RankingClass *Ranking = nullptr; // owner; none on a sample template
    // Added by this program since the file was opened: its row holds only what
    // Add wrote, so an edit writes every value it is given.
    bool AddedHere = false;
    QString Node; // key of the template's tree node; empty when none
    bool RecalcNeeded = false;
    qint16 Mode = 0;
    // The single source of the legacy mode 1.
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
    // Scoring, rounding and ordering.
    qint16 CalculationType = 0;
    QString Formula;       // rows are named row1 to row10
    qint16 ResultSort = 0; // 1 high to low, 2 low to high
    qint16 ResultTie = 0;  // 1 ties skip the next place, 2 they do not
    qint16 ResultDecimalPlaces = 0;
    qint16 ResultRoundingType = 0;
    float ResultRoundingMultiple = 0;

    // Row 1 to 10; any other index raises error 9. Assigning changes the
    // object only; EditRow changes row and object together.
    ComponentRow &Row(int index);
    const ComponentRow &Row(int index) const;
    // The number of active rows.
    int RowCount() const;

    // Scratch slots 1 to 5 that a view keeps with the template; never stored.
    QVariant &UserMemory(int index);

    // Positions the active rows' log templates are meant for, and positions
    // whose athletes the team ranking view shows; names joined by ",", empty
    // for all. The setters write through (as Edit).
    const QString &PositionList() const { return m_positionList; }
    const QString &PositionActive() const { return m_positionActive; }
    void setPositionList(const QString &list);
    void setPositionActive(const QString &list);
    // Takes both lists as a loaded row holds them, without writing.
    void takeStoredPositionLists(const QString &list, const QString &active)
    {
        m_positionList = list;
        m_positionActive = active;
    }
    QStringList GetPositionListArray() const;
    QStringList GetPositionActiveArray() const;
    // Rebuilds PositionList from the active rows' log templates.
    void UpdatePositionList();

    // Texts for views: one row at detail level 1 (name), 2 (with statistic)
    // or 3 (with time frame); the expression the calculation evaluates (or its
    // label); the rounding setting.
    QString RowDescription(int index, int detailLevel = 1) const;
    QString GetCalculationExpression(bool forDisplayOnly = false) const;
    QString RoundingDescription() const;

    // Writes the given settings, then takes them over. A new name shows on the
    // node only when the ranking group is given too.
    bool Edit(const ComponentChanges &changes);
    // Every setting except the ranking group, as Edit takes them.
    ComponentChanges Settings() const;
    // Writes all fields of one row, then takes them over.
    bool EditRow(int index, const ComponentRow &row);
    // Moves the template into another ranking group (row, member and node).
    // Its readings stay where they are.
    bool Move(RankingClass &destination);
    // A copy of the template with all settings and rows in another ranking
    // group of any sport, in one transaction. A log-template row points at the
    // log group and log template of the same names in the destination sport;
    // with copyMissingLogs missing ones are copied there first, otherwise the
    // row is left inactive. No readings are made.
    ComponentClass &Copy(RankingClass &destination, bool copyMissingLogs) const;

    // Scores every athlete of the team from History, places them within the
    // team and within their positions and stores score and places in their
    // readings of the template, in one transaction. Shows progress when given
    // a sink. Reports its own errors; false when one was reported.
    bool CalculateRanking(TeamClass &team, ProgressSink *progress = nullptr) const;

    // Removal phases (see CascadeChildren): the template's readings in every
    // measure, then its row.
    void deleteRows(Database &db) const;
    void detach(NavigationTreeSink &tree);

private:
    ComponentRow mappedRow(int index, RankingClass &destination, bool copyMissingLogs) const;

    std::array<ComponentRow, RowLimit> m_rows;
    std::array<QVariant, UserMemorySlots> m_userMemory;
    QString m_positionList;
    QString m_positionActive;
};
