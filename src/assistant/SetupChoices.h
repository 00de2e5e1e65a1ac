#pragma once

#include <QList>
#include <QString>

#include <array>

class ProgramClass;
class SportClass;
class TeamClass;

// What the setup assistant's steps collected, read by its Finish. Nothing of
// it is written before Finish. The references are borrowed from the model.
struct SetupChoices
{
    static constexpr int PositionCount = 15;
    static constexpr int OwnLogCount = 10;
    static constexpr int OwnRankingLimit = 51;
    static constexpr int AthleteRows = 30;
    static constexpr int LogBoxCount = 19;
    static constexpr int RankingBoxCount = 23;

    // Training Program step: a new program's name as typed, or the chosen one.
    bool IsNewProgram = false;
    QString ProgramName;
    ProgramClass *SelectedProgram = nullptr;

    // Sport step.
    bool IsNewSport = false;
    QString SportName;
    SportClass *SelectedSport = nullptr;

    // Positions step: trimmed names, empty where a box is blank.
    std::array<QString, PositionCount> PositionNames;

    // Logs step: own log templates (a name as typed, empty for an unused row),
    // their improvement direction (1 more is better, 2 less is better) and
    // graph line colour; and the preset log boxes that are ticked and enabled.
    std::array<QString, OwnLogCount> LogNames;
    std::array<qint16, OwnLogCount> LogDirections{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::array<qint32, OwnLogCount> LogLineColors{};
    std::array<bool, LogBoxCount> LogBoxes{};

    // Rankings step: own ranking templates (name, log names joined by ",",
    // 1 "Sum Tests", 2 "Sum Places", 0 neither), in list order, and the preset
    // ranking boxes that are ticked and enabled.
    struct OwnRanking
    {
        QString Name;
        QString Logs;
        qint16 Method = 0;
    };
    QList<OwnRanking> Rankings;
    std::array<bool, RankingBoxCount> RankingBoxes{};

    // Reports step: the ticked preconfigured report templates, in list order.
    struct Report
    {
        int WorkoutID = 0;
        QString Text; // the list's text, which the messages name
    };
    QList<Report> Reports;

    // Teams step: a new team (IsNewTeam), an existing one (SelectedTeam), or
    // none ("No team changes at this time": TeamChosen false).
    bool IsNewTeam = false;
    bool TeamChosen = false;
    QString TeamName;
    TeamClass *SelectedTeam = nullptr;

    // Athletes step: trimmed names; both empty for a row that is not taken.
    std::array<QString, AthleteRows> AthleteFirstNames;
    std::array<QString, AthleteRows> AthleteLastNames;
};
