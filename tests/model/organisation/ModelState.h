#pragma once

#include "common/GlobalState.h"
#include "engine/Database.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/Sheets.h"
#include "model/logs/Skills.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/Positions.h"
#include "model/organisation/Programs.h"
#include "model/organisation/Sports.h"
#include "model/organisation/Teams.h"
#include "model/rankings/Components.h"
#include "model/rankings/MeasureClass.h"
#include "model/rankings/Measures.h"
#include "model/rankings/Rankings.h"
#include "model/rankings/Readings.h"
#include "model/reports/CardClass.h"
#include "model/reports/Cards.h"
#include "model/reports/Pages.h"
#include "model/reports/Workouts.h"
#include "support/FakeTreeSink.h"

#include <QStringList>

#include <functional>
#include <memory>

// Whole-state dumps for before-and-after comparisons: the file row by row, the
// model below the programs, and the tree node by node in order.
namespace ModelState {

// The History rows of a sheet, by date, without IDs.
inline QStringList historyOf(const SheetClass &sheet)
{
    Recordset rows = Global().CurrentDatabase->openRecordset(
        QStringLiteral("SELECT HistoryDate, HistoryValue, HistoryBadTest, HistoryNeedRetest "
                       "FROM History WHERE HistorySheetID = ? ORDER BY HistoryDate"),
        {sheet.ID});
    QStringList lines;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(rows.value(0).toString(), rows.value(1).toString(),
                          rows.value(2).toString(), rows.value(3).toString());
    return lines;
}

// The teams of a sport and everything below them, without any ID.
inline QStringList teams(const SportClass &sport)
{
    QStringList lines;
    for (const TeamClass &team : sport.Teams()) {
        lines << QStringLiteral("team ") + team.Description;
        for (const AthleteClass &a : team.Athletes()) {
            lines << QStringLiteral(" athlete %1|%2|%3|%4|%5|%6|%7|%8|%9")
                         .arg(a.FirstName, a.LastName, a.IDNumber)
                         .arg(a.Grade)
                         .arg(a.DOB.toString(Qt::ISODate))
                         .arg(double(a.Weight))
                         .arg(double(a.Height))
                         .arg(a.Position ? a.Position->Description : QStringLiteral("-"))
                         .arg(a.Guardian + QLatin1Char('/') + a.City);
            for (const CardClass &card : a.Cards())
                lines << QStringLiteral("  card ") + card.Workout->Description;
            for (const MeasureClass &measure : a.Measures()) {
                lines << QStringLiteral("  measure ") + measure.Ranking->Description;
                for (const ReadingClass &r : measure.Readings())
                    lines << QStringLiteral("   reading %1 %2 %3 %4 %5 %6 %7")
                                 .arg(r.Component->Description)
                                 .arg(double(r.TeamTotal))
                                 .arg(r.TeamRank)
                                 .arg(double(r.PositionTotal))
                                 .arg(r.PositionRank)
                                 .arg(double(r.SportTotal))
                                 .arg(r.SportRank);
            }
            for (const BookClass &book : a.Books()) {
                lines << QStringLiteral("  book ") + book.Log->Description;
                for (const SheetClass &sheet : book.Sheets())
                    lines << QStringLiteral("   sheet ") + sheet.Skill->Description +
                                 QStringLiteral(": ") + historyOf(sheet).join(QStringLiteral("; "));
            }
        }
    }
    return lines;
}

// Every program with its sports, their groups and templates and their teams,
// and the current objects, each member with its key and node.
inline QStringList model()
{
    QStringList lines;
    const auto member = [&lines](const char *kind, const auto &m, const QString &more = {}) {
        lines << QStringLiteral("%1 %2 %3 node=%4 %5")
                     .arg(QLatin1StringView(kind), m.Key, m.Description, m.Node, more);
    };
    for (const ProgramClass &program : Global().AllPrograms()) {
        member("program", program);
        for (const SportClass &sport : program.Sports()) {
            member("sport", sport,
                   sport.ThisSeason.SeasonBeginDate.toString(Qt::ISODate) +
                       sport.LastSeason.SeasonEndDate.toString(Qt::ISODate));
            for (const PositionClass &position : sport.Positions())
                lines << QStringLiteral(" position ") + position.Key + position.Description;
            for (const LogClass &log : sport.Logs()) {
                member(" log", log);
                for (const SkillClass &skill : log.Skills())
                    member("  skill", skill, skill.PositionList());
            }
            for (const RankingClass &ranking : sport.Rankings()) {
                member(" ranking", ranking);
                for (const ComponentClass &component : ranking.Components())
                    member("  component", component,
                           QString::number(component.Row(1).SourceChildID) +
                               (component.RecalcNeeded ? QStringLiteral(" recalc") : QString()));
            }
            for (const WorkoutClass &workout : sport.Workouts()) {
                member(" workout", workout);
                for (const PageClass &page : workout.Pages())
                    lines << QStringLiteral("  page ") + page.Key + page.Description;
            }
            for (const TeamClass &team : sport.Teams())
                member(" team", team);
            lines << teams(sport);
        }
    }
    const GlobalState &g = Global();
    lines << QStringLiteral("current %1 %2 %3 %4")
                 .arg(g.CurrentProgram ? g.CurrentProgram->Key : QString(),
                      g.CurrentSport ? g.CurrentSport->Key : QString(),
                      g.CurrentTeam ? g.CurrentTeam->Key : QString(),
                      g.CurrentAthlete ? g.CurrentAthlete->Key : QString());
    return lines;
}

// Every row of every table of the file the connection has open, in stored
// order.
inline QStringList file(Database &db)
{
    QStringList lines;
    for (const QString &table : db.tableNames()) {
        const Recordset rows = db.openRecordset(QStringLiteral("SELECT * FROM ") + table);
        for (qsizetype r = 0; r < rows.recordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rows.columns().size(); ++c)
                cells << rows.cell(r, c).toString();
            lines << table + QLatin1Char(' ') + cells.join(QLatin1Char('|'));
        }
    }
    return lines;
}

// Every row of every table of the current file, in stored order.
inline QStringList file()
{
    return file(*Global().CurrentDatabase);
}

// The same read through a connection of its own, as the next opening of the
// file finds it (SQLite takes back there what a hot journal says was left
// unfinished), whatever the current connection has pending.
inline QStringList fileAsStored()
{
    const std::unique_ptr<Database> fresh = Database::open(Global().CurrentDatabase->path());
    return file(*fresh);
}

// Every node of the tree, parents before children, children in order.
inline QStringList tree(const FakeTreeSink &tree)
{
    QStringList lines;
    const std::function<void(const QString &)> add = [&](const QString &key) {
        const FakeTreeSink::Node &node = tree.nodes.value(key);
        lines << QStringLiteral("%1 in %2: %3 [%4]%5")
                     .arg(key, node.parentKey, node.text, node.image,
                          tree.expanded.contains(key) ? QStringLiteral(" expanded") : QString());
        for (const QString &child : tree.childrenOf(key))
            add(child);
    };
    for (const QString &key : tree.order)
        if (!tree.nodes.contains(tree.nodes.value(key).parentKey))
            add(key);
    return lines;
}

} // namespace ModelState
