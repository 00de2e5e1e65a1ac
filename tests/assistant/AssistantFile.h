#pragma once

#include "model/organisation/ModelState.h"

#include "common/GlobalState.h"
#include "common/Today.h"
#include "engine/Database.h"
#include "support/FakePrompter.h"
#include "support/FakeTreeSink.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

// A current file (with the preconfigured log and ranking templates) holding
// two preconfigured report templates, opened as the program's file with full
// access, a recording tree and a scripted prompter. "Workout Card" has two
// sections stored out of order: section 1 ("Front", rich text) names the log
// templates Bench and Power Snatch (which has no preconfigured row) and the
// ranking template Strength; section 2 ("Back") names Bench again.
struct AssistantFile
{
    TestHome home;
    FakeTreeSink tree;
    FakePrompter prompter;
    FixedToday today{QDate(2026, 5, 4)};
    int workoutCard = 0;
    int emptyReport = 0;

    AssistantFile()
    {
        const QString path = home.file(QStringLiteral("assistant.mdb"));
        TestDatabase file = TestDatabase::createCurrent(path);
        workoutCard = int(file.insert(QStringLiteral("Workouts"),
                                      {{QStringLiteral("WorkoutDescription"), "Workout Card"},
                                       {QStringLiteral("WorkoutSportID"), 0},
                                       {QStringLiteral("WorkoutSortBy1"), "A-LastName"}}));
        emptyReport = int(file.insert(QStringLiteral("Workouts"),
                                      {{QStringLiteral("WorkoutDescription"), "Empty Report"},
                                       {QStringLiteral("WorkoutSportID"), 0}}));
        file.insert(QStringLiteral("Pages"), page(2, "Back", "{\\rtf1 Again [[Bench]] }"));
        file.insert(
            QStringLiteral("Pages"),
            page(1, "Front", "{\\rtf1 [[Bench]] [[Power Snatch,!2]] ((Strength$,P)) [[Bench]] }"));
        file.close();
        Global().CurrentDatabase = Database::open(path);
        Global().AccessLevel = AccessLevels::Full;
    }
    ~AssistantFile() { Global().reset(); }

    QVariantMap page(int number, const char *name, const char *contents) const
    {
        return {{QStringLiteral("PageWorkoutID"), workoutCard},
                {QStringLiteral("PageNumber"), number},
                {QStringLiteral("PageDescription"), name},
                {QStringLiteral("PageInUse"), 1},
                {QStringLiteral("PageVisible"), 1},
                {QStringLiteral("PageCardStyle"), 0},
                {QStringLiteral("PageColumnsPerSheet"), 1},
                {QStringLiteral("PageRowsPerSheet"), 1},
                {QStringLiteral("PageWidth"), 4.0},
                {QStringLiteral("PageHeight"), 3.0},
                {QStringLiteral("PageSheetWidth"), 8.5},
                {QStringLiteral("PageSheetHeight"), 11.0},
                {QStringLiteral("PageSheetContents"), contents}};
    }
};
