#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The dated History rows that the history graphs draw and that log data entry
// and athlete sorting read: read-only snapshots, taken at the call and owned by
// the caller.

// What the athlete queries (AthleteClass::PullLogData, PullTeamLogData and
// PullPositionLogData) take. An absent field is told apart from 0 and "".
struct HistorySeriesQuery
{
    // The sheets of this book of the athlete (a BookID).
    std::optional<int> PassedBookID = std::nullopt;
    // This sheet of the athlete (a SheetID); wins over PassedBookID.
    std::optional<int> PassedSheetID = std::nullopt;
    // True leaves out rows flagged bad test or need retest; absent is false.
    std::optional<bool> OmitMissingData = std::nullopt;
    // A position name: only log templates whose position list covers it (a
    // whole name of the list, or the empty list of all positions); absent or
    // empty filters nothing.
    std::optional<QString> PassedPosition = std::nullopt;
};

// One row of an athlete query. The team and position queries leave HistoryID 0.
struct AthleteHistoryRow
{
    QDate HistoryDate;
    int HistoryID = 0;
    float HistoryValue = 0;
    int HistorySheetID = 0;
    QString SkillDescription;
    qint32 SkillLineColor = 0;
    qint32 SkillTeamAvgLineColor = 0;
    qint32 SkillPositionAvgLineColor = 0;
    int SkillID = 0;
    bool operator==(const AthleteHistoryRow &) const = default;
};
using AthleteHistory = QList<AthleteHistoryRow>;

// What SkillClass::PullLogData takes: the athlete wins over the team; else a
// position (0: athletes without one) limits the team, which must be given.
struct SkillHistoryQuery
{
    std::optional<int> PassedTeamID = std::nullopt;
    std::optional<int> PassedAthleteID = std::nullopt;
    std::optional<int> PassedPositionID = std::nullopt;
    // The team case's order: 0 (absent) by team, athlete and date; 1 by date;
    // any other value the database's order.
    std::optional<int> SortBy = std::nullopt;
};

// One row of SkillClass::PullLogData.
struct SkillHistoryRow
{
    int AthleteID = 0;
    int AthleteTeamID = 0;
    QDate HistoryDate;
    float HistoryValue = 0;
    int HistorySheetID = 0;
    QString AthleteFirstName;
    QString AthleteLastName;
    qint32 AthleteLineColor = 0;
    int AthletePositionID = 0;
    bool operator==(const SkillHistoryRow &) const = default;
};
using SkillHistory = QList<SkillHistoryRow>;
