/*
 * Fills the organisation built by the RankingsFixture constructor, which has run by the time this
 * one starts. One counter runs on across all athletes, so each sheet gets a history entry with its
 * own value and date. The tree log is emptied last, so that a test finds only its own calls there.
 */
#pragma once

#include "model/rankings/RankingsFixture.h"

#include "model/reports/Cards.h"
#include "model/reports/Workouts.h"

// The rankings fixture with every athlete holding a report template "Workout
// A", contact data, some History and stored results, so that copies and
// removals have something to carry.
struct FilledFixture : RankingsFixture
{
    FilledFixture()
    {
        WorkoutClass &workout = sport->Workouts().Add(QStringLiteral("Workout A"), 0);
        int day = 1;
        for (TeamClass &team : sport->Teams())
            for (AthleteClass &athlete : team.Athletes()) {
                athlete.Cards().Add(workout, 0);
                // The apostrophe would end a quoted SQL text early, so the name survives only
                // where it is bound or escaped.
                athlete.EditContactInfo({.Guardian = QStringLiteral("Pat O'Neil"),
                                         .City = QStringLiteral("Springfield")});
                for (const BookClass &book : athlete.Books())
                    for (SheetClass &sheet : book.Sheets()) {
                        // The first sheet gets 101 on 1 January, the second 102 on 2 January with
                        // the second argument true. Beyond 31 sheets the date would be invalid.
                        sheet.AddTargetToHistory(float(100 + day), day % 2 == 0, false,
                                                 QDate(2026, 1, day), false);
                        ++day;
                    }
                for (const MeasureClass &measure : athlete.Measures())
                    for (ReadingClass &reading : measure.Readings())
                        reading.Edit({.TeamTotal = float(day),
                                      .TeamRank = 2,
                                      .PositionTotal = 3.5f,
                                      .PositionRank = 1,
                                      .SportTotal = 7.25f,
                                      .SportRank = 4});
            }
        tree.log.clear();
    }
};
