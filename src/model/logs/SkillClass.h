#pragma once

#include "model/logs/HistorySeries.h"

#include <QString>
#include <QStringList>

#include <optional>

class Database;
class LogClass;
class NavigationTreeSink;

// The columns SkillClass::Edit can change; a field left empty is not written.
struct SkillChanges
{
    std::optional<QString> Description = std::nullopt;
    std::optional<qint16> ImprovementDirection = std::nullopt;
    std::optional<qint32> LineColor = std::nullopt;
    std::optional<qint32> TeamAvgLineColor = std::nullopt;
    std::optional<qint32> PositionAvgLineColor = std::nullopt;
    std::optional<QString> PositionList = std::nullopt;
    std::optional<LogClass *> Log = std::nullopt; // changes the reference and row only
};

// A log template ("Log Template"): one test or exercise of a log group, one
// row of Skills. Athletes' results for it sit in their sheets.
class SkillClass
{
public:
    static constexpr bool ItemRaises = false;
    static inline const QString Prefix = QStringLiteral("SK");
    // Improvement directions.
    static constexpr qint16 MoreIsBetter = 1;
    static constexpr qint16 LessIsBetter = 2;

    int ID = 0;
    QString Key; // empty on a sample template
    QString Description;
    LogClass *Log = nullptr; // owner; none on a sample template
    qint16 ImprovementDirection = 0;
    qint32 LineColor = 0;
    qint32 TeamAvgLineColor = 0;
    qint32 PositionAvgLineColor = 0;
    QString Node; // key of the template's tree node; empty when none

    // The positions the template applies to, names joined by ","; empty means
    // all positions. Setting it makes the ranking templates that draw on this
    // template rebuild their own lists.
    const QString &PositionList() const { return m_positionList; }
    void setPositionList(const QString &list);
    QStringList GetPositionArray() const;
    // Makes every ranking template with an active row on this template rebuild
    // its position list.
    void UpdateComponentPositionList() const;

    // The History rows of this template for an athlete, or a team's athletes
    // (of one primary position). Raises error 5 when neither is given.
    SkillHistory PullLogData(const SkillHistoryQuery &query) const;

    // Writes the given columns, then takes them over. A new name shows on the
    // node only when the log group is given too.
    bool Edit(const SkillChanges &changes);
    // Moves the template into another log group (member, node and row). Its
    // sheets stay where they are.
    bool Move(LogClass &destination);
    // A copy of the template (name, direction, colours, positions) in another
    // log group, in one transaction; no sheets are made.
    SkillClass &Copy(LogClass &destination) const;

    // Removal phases (see CascadeChildren): every sheet of the template in any
    // book, with its History, then the template's row.
    void deleteRows(Database &db) const;
    void detach(NavigationTreeSink &tree);

private:
    QString m_positionList;
};
