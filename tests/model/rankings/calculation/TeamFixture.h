#pragma once

#include "CalculationFixture.h"

// Varsity with Ann and Dee at Quarterback, Bo without a position and Eve at
// Receiver, scored by best bench press over most recent dash time.
struct TeamFixture : CalculationFixture
{
    AthleteClass *bo = nullptr;
    AthleteClass *dee = nullptr;
    AthleteClass *eve = nullptr;

    static inline const QDate Jan1{2026, 1, 1};
    static inline const QDate Feb1{2026, 2, 1};

    TeamFixture()
    {
        bo = varsity->Athletes().Item(2);
        dee = &addAthlete(QStringLiteral("Dee"), QStringLiteral("Ray"), quarterback);
        eve = &addAthlete(QStringLiteral("Eve"), QStringLiteral("Fox"), receiver);
        power->EditRow(1, row(*bench, 5));
        power->EditRow(2, row(*dash, 1));
        power->Edit({.Mode = ComponentClass::RowsMode,
                     .CalculationType = ComponentClass::FormulaCalculation,
                     .Formula = QStringLiteral("row1/row2"),
                     .ResultSort = 1,
                     .ResultTie = 1,
                     .ResultDecimalPlaces = 2,
                     .ResultRoundingType = ComponentClass::NoRounding});
        log(ann(), *bench, 200, Jan1);
        log(ann(), *bench, 220, Feb1);
        log(ann(), *dash, 5.0f, Jan1);
        log(ann(), *dash, 4.8f, Feb1); // 220 / 4.8 = 45.83
        log(*bo, *bench, 180, Jan1);
        log(*bo, *dash, 4.5f, Jan1);
        log(*bo, *dash, 3.0f, Feb1, true); // a bad test: 180 / 4.5 = 40
        log(*dee, *bench, 176, Jan1);
        log(*dee, *dash, 3.84f, Jan1); // 176 / 3.84 = 45.83, a tie with Ann
        log(*eve, *bench, 150, Jan1);  // no dash time: missing
    }
};
