/*
 * Sets up what the handheld tests share: stored results, access rights, the current file and
 * selection, and the device link. The constructor writes to Global() and to the program-wide link
 * in HandheldDevice, and the destructor here clears the link alone. Tests then act on the device
 * and compare through history() and messages().
 */
#pragma once

#include "model/rankings/RankingsFixture.h"

#include "common/Today.h"
#include "handheld/DeviceScope.h"
#include "handheld/FakeDevice.h"
#include "handheld/HandheldDevice.h"
#include "model/logs/SheetClass.h"
#include "support/FakeProgressSink.h"
#include "support/FakePrompter.h"

// The rankings fixture with some History, an administrator logged in, a
// connected fake handheld as the program's device, and a fixed today.
// Ann Lee has Bench Press 225 on 3/14/2011 and 230.5 (a bad test) on
// 4/1/2011; Bo Park has 40-Yard Dash 5.1 on 3/14/2011.
struct ExchangeFixture : RankingsFixture
{
    FakePrompter prompter;
    FakeProgressSink progress;
    FakeDevice device;
    FixedToday today{QDate(2026, 12, 5)};

    // A device file joins program, sport, team and log with underscores; the entry text in
    // BenchEntry joins the same four with slashes.
    static inline const QString BenchFile =
        QStringLiteral("North High_Football_Varsity_Bench Press.txt");
    static inline const QString DashFile =
        QStringLiteral("North High_Football_Varsity_40-Yard Dash.txt");
    static inline const QString BenchEntry =
        QStringLiteral("North High/Football/Varsity/Bench Press");

    ExchangeFixture()
    {
        Global().AccessLevel = AccessLevels::Full;
        Global().CurrentFilePath = db.path();
        annSheet(*bench).AddTargetToHistory(225, false, false, QDate(2011, 3, 14), false);
        annSheet(*bench).AddTargetToHistory(230.5f, true, false, QDate(2011, 4, 1), false);
        bo().GetSheet(dash->ID)->AddTargetToHistory(5.1f, false, false, QDate(2011, 3, 14), false);
        HandheldDevice::setLink(&device);
        select(teamScope());
    }
    // The device is a member and is destroyed after this body, so the link must be cleared first
    // or it would point to a dead object.
    ~ExchangeFixture() { HandheldDevice::setLink(nullptr); }

    // Relies on Bo Park being the second athlete of Varsity; another order in the base fixture
    // would pick the wrong one.
    AthleteClass &bo() const { return *varsity->Athletes().Item(2); }
    DeviceScope teamScope() const { return {DeviceScope::Team, program, sport, varsity}; }
    static void select(const DeviceScope &scope)
    {
        GlobalState &g = Global();
        g.CurrentNodeType = scope.type;
        g.CurrentProgram = scope.program;
        g.CurrentSport = scope.sport;
        g.CurrentTeam = scope.team;
    }

    // The History of a sheet as "date value bad retest" texts, by date.
    static QStringList history(const SheetClass &sheet)
    {
        // Rows read like "2011-03-14 225 0 0". ISO dates and flags turned into numbers keep the
        // texts the same under the German locale of the exchange tests.
        QStringList rows;
        Recordset rs = sheet.GetLogData();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            rows.append(rs.value(QStringLiteral("HistoryDate")).toDate().toString(Qt::ISODate) +
                        QLatin1Char(' ') + rs.value(QStringLiteral("HistoryValue")).toString() +
                        QLatin1Char(' ') +
                        QString::number(rs.value(QStringLiteral("HistoryBadTest")).toInt()) +
                        QLatin1Char(' ') +
                        QString::number(rs.value(QStringLiteral("HistoryNeedRetest")).toInt()));
        return rows;
    }
    QStringList messages() const
    {
        QStringList texts;
        for (const FakePrompter::Shown &shown : prompter.shown())
            texts.append(shown.text);
        return texts;
    }
};
