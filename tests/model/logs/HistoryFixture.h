#pragma once

#include "LogsFixture.h"

#include "model/logs/SheetClass.h"

// History for the series and graphs: the organisation fixture with Di Fox
// added to Varsity at Quarterback, the log group "Lifts" with "Bench Press"
// (all positions, red), "Squat" (for "Guard", blue) and "Sprint" (for "Point
// Guard" and "Receiver", orange) assigned to both teams, and "Speed" with
// "Dash" (green) for Ann alone.
//
//   Ann (Varsity, QB)  Bench Jan5 200, Jan12 210, Jan12 205, Jan19 190 bad test;
//                      Squat Jan12 300; Sprint Jan5 5.5; Dash Jan5 4.9
//   Bo (Varsity, none) Bench Jan5 180, Jan12 190 need retest
//   Di (Varsity, QB)   Bench Jan12 220
//   Cy (JV, Receiver)  Bench Jan5 150
struct HistoryFixture : OrganisationFixture
{
    static constexpr qint32 Red = 255;
    static constexpr qint32 Blue = 16711680;
    static constexpr qint32 Orange = 33023;
    static constexpr qint32 Green = 65280;
    static constexpr qint32 TeamAvgColour = 8421504;     // grey
    static constexpr qint32 PositionAvgColour = 8388736; // purple
    static inline const QDate Jan5{2026, 1, 5};
    static inline const QDate Jan12{2026, 1, 12};
    static inline const QDate Jan19{2026, 1, 19};

    LogClass *lifts = nullptr;
    LogClass *speed = nullptr;
    SkillClass *bench = nullptr;
    SkillClass *squat = nullptr;
    SkillClass *sprint = nullptr;
    SkillClass *dash = nullptr;
    AthleteClass *ann = nullptr;
    AthleteClass *bo = nullptr;
    AthleteClass *di = nullptr;
    AthleteClass *cy = nullptr;

    HistoryFixture()
    {
        addOrganisation();
        di = &varsity->Athletes().Add(
            athlete(QStringLiteral("Di"), QStringLiteral("Fox"), quarterback), 0);
        ann = varsity->Athletes().Item(1);
        bo = varsity->Athletes().Item(2);
        cy = jv->Athletes().Item(1);
        lifts = &sport->Logs().Add(QStringLiteral("Lifts"), 0);
        bench = &skill(*lifts, "Bench Press", Red, {});
        squat = &skill(*lifts, "Squat", Blue, QStringLiteral("Guard"));
        sprint = &skill(*lifts, "Sprint", Orange, QStringLiteral("Point Guard,Receiver"));
        LogsFixture::assign(*lifts, *varsity);
        LogsFixture::assign(*lifts, *jv);
        speed = &sport->Logs().Add(QStringLiteral("Speed"), 0);
        dash = &skill(*speed, "Dash", Green, {});
        BookClass &annSpeed = ann->Books().Add(*speed, 0);
        annSpeed.Sheets().Add(*dash, 0);

        add(*ann, *bench, Jan5, 200);
        add(*ann, *bench, Jan12, 210);
        add(*ann, *bench, Jan12, 205);
        add(*ann, *bench, Jan19, 190, true);
        add(*ann, *squat, Jan12, 300);
        add(*ann, *sprint, Jan5, 5.5f);
        add(*ann, *dash, Jan5, 4.9f);
        add(*bo, *bench, Jan5, 180);
        add(*bo, *bench, Jan12, 190, false, true);
        add(*di, *bench, Jan12, 220);
        add(*cy, *bench, Jan5, 150);
        tree.log.clear();
    }

    static SkillClass &skill(LogClass &log, const char *name, qint32 colour, const QString &list)
    {
        SkillClass &s = log.Skills().Add(QLatin1String(name), 0);
        s.Edit({.LineColor = colour,
                .TeamAvgLineColor = TeamAvgColour,
                .PositionAvgLineColor = PositionAvgColour,
                .PositionList = list});
        return s;
    }

    static void add(const AthleteClass &athlete, const SkillClass &skill, const QDate &date,
                    float value, bool badTest = false, bool needRetest = false)
    {
        SheetClass &sheet = *athlete.GetSheet(skill.ID);
        sheet.AddTargetToHistory2(value, date);
        if (badTest || needRetest)
            sheet.EditHistoryValue(value, badTest, needRetest,
                                   int(EntityRow::database().lastInsertId()), false);
    }

    int sheetID(const AthleteClass &athlete, const SkillClass &skill) const
    {
        return athlete.GetSheet(skill.ID)->ID;
    }
    int bookID(const AthleteClass &athlete, const LogClass &log) const
    {
        return athlete.GetBook(log.ID)->ID;
    }
};
