#pragma once

#include "model/organisation/FilledFixture.h"
#include "model/organisation/ModelState.h"

#include "commands/CommandWindow.h"
#include "commands/GroupDialogHost.h"
#include "commands/StoredOnce.h"
#include "common/GlobalState.h"
#include "support/FakePrompter.h"
#include "support/RecordingWindow.h"

#include <QTest>

// Dialogs that answer from what the test set; every one asked is recorded.
struct ScriptedGroupDialogs final : GroupDialogHost
{
    QList<LogClass *> chooseLogGroups(TeamClass &) override
    {
        asked << QStringLiteral("frmBook");
        return logGroups;
    }
    QList<RankingClass *> chooseRankingGroups(TeamClass &) override
    {
        asked << QStringLiteral("frmMeasure");
        return rankingGroups;
    }
    WorkoutClass *chooseReportTemplate(TeamClass &) override
    {
        asked << QStringLiteral("frmCard");
        return workout;
    }
    std::optional<QString> logGroupName(int, const QString &,
                                        const AnswerStore<QString> &store) override
    {
        asked << QStringLiteral("frmLogGroup");
        return storedOnce(name, store);
    }
    std::optional<QString> rankingGroupName(int, const QString &,
                                            const AnswerStore<QString> &store) override
    {
        asked << QStringLiteral("frmRanking");
        return storedOnce(name, store);
    }
    std::optional<LogTemplateEntries>
    logTemplate(LogClass &, int, const LogTemplateEntries &shown,
                const AnswerStore<LogTemplateEntries> &store) override
    {
        asked << QStringLiteral("frmSkill");
        this->shown = shown;
        return storedOnce(entries, store);
    }

    QList<LogClass *> logGroups;
    QList<RankingClass *> rankingGroups;
    WorkoutClass *workout = nullptr;
    std::optional<QString> name;
    std::optional<LogTemplateEntries> entries;
    LogTemplateEntries shown;
    QStringList asked;
};

// The filled fixture (two teams holding a log group, a ranking group and a
// report template, with History) logged in with full access, with the
// assignment nodes of what the teams hold, a recording window, scripted
// dialogs and an asserting prompter. Tests reset the program's state in
// their cleanup.
struct CommandsFixture : FilledFixture
{
    RecordingWindow window{tree};
    ScriptedGroupDialogs dialogs;
    FakePrompter prompter;

    CommandsFixture()
    {
        Global().AccessLevel = AccessLevels::Full;
        // The root the fixture's program hangs from.
        tree.addNode(Programs::RootNodeKey, QString(), QStringLiteral("Vantrel"),
                     QStringLiteral("1"));
        for (const TeamClass &team : sport->Teams()) {
            const AthleteClass &first = *team.Athletes().Item(1);
            for (const BookClass &book : first.Books())
                tree.addNode(node("TL", first, book.Log->ID), team.NodeLogs, book.Log->Description,
                             "24");
            for (const MeasureClass &measure : first.Measures())
                tree.addNode(node("TR", first, measure.Ranking->ID), team.NodeRankings,
                             measure.Ranking->Description, "25");
            for (const CardClass &card : first.Cards())
                tree.addNode(node("TW", first, card.Workout->ID), team.NodeWorkouts,
                             card.Workout->Description, "23");
        }
        tree.log.clear();
    }
    static QString node(const char *prefix, const AthleteClass &first, int id)
    {
        return QLatin1String(prefix) + QString::number(first.ID) + QLatin1Char(':') +
               QString::number(id);
    }

    // Everything a command could change: the file, the model and the tree.
    static QStringList everything(const FakeTreeSink &tree)
    {
        return ModelState::file() + ModelState::model() + ModelState::tree(tree);
    }

    // Makes every statement of the kind ("INSERT", "DELETE", "UPDATE") on the
    // table fail from now on.
    static void refuse(const char *statement, const char *table)
    {
        Global().CurrentDatabase->execute(
            QStringLiteral("CREATE TRIGGER refuse_%2 BEFORE %1 ON %2 BEGIN "
                           "SELECT RAISE(ABORT, 'refused'); END")
                .arg(QLatin1String(statement), QLatin1String(table)));
    }
};
