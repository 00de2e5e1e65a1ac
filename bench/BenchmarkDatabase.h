#pragma once

#include "CombineFile.h"

#include <QList>
#include <QString>

// How large a benchmark file is. The defaults make the large file the
// benchmark measures; tests use tiny sizes.
struct BenchmarkSizes
{
    int Programs = 2;
    int SportsPerProgram = 2;
    int Teams = 40;            // spread evenly over the sports
    int Athletes = 2000;       // spread over the teams
    int LargeTeamSize = 60;    // the first team gets this many, when there are enough
    int LogGroupsPerSport = 4; // of up to 10 log templates each
    int SkillsPerLogGroup = 10;
    qint64 HistoryRows = 1'000'000;
    int Years = 5; // History is dated over this many years, from 2021 on
    quint32 Seed = 15;
};

// What a generated file holds.
struct BenchmarkSummary
{
    int Programs = 0;
    int Sports = 0;
    int Teams = 0;
    int Athletes = 0;
    int Skills = 0;
    int Sheets = 0;
    int Components = 0;
    int Workouts = 0;
    int Pages = 0;
    qint64 HistoryRows = 0;
    int LargeTeamID = 0; // the first team of the first sport
};

// Writes a large, realistic Vantrel file for benchmarks: programs, sports,
// positions, teams of athletes taken from real combine results (names,
// positions, heights and weights), log groups of tests and lifts, ranking
// groups whose templates use sums, averages and formulas, report templates
// with pages, and dated History whose values follow each athlete's combine
// results (or, where a test was not taken, the results of the same position
// group) with steady improvement over the years.
//
// The organisation and templates are made through the model; the History rows
// are inserted with one statement in the same transaction. The same records,
// sizes and seed give the same file.
class BenchmarkDatabase
{
public:
    BenchmarkDatabase(QList<CombineRecord> records, const BenchmarkSizes &sizes);

    // Creates a new file (the path must not exist) and fills it in one
    // transaction. The file stays open as the program's current database,
    // with the model built in Global().AllPrograms(). Raises on failure.
    BenchmarkSummary generate(const QString &path);

private:
    QList<CombineRecord> m_records;
    BenchmarkSizes m_sizes;
};
