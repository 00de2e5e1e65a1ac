#pragma once

#include "model/organisation/FilledFixture.h"

#include "commands/AthleteCommands.h"
#include "commands/CommandWindow.h"
#include "commands/ProgramCommands.h"
#include "commands/SportCommands.h"
#include "commands/StoredOnce.h"
#include "commands/TeamCommands.h"
#include "commands/ToolCommands.h"
#include "commands/TreeClipboard.h"
#include "model/organisation/TeamFolderNodes.h"
#include "support/FakePrompter.h"
#include "support/RecordingWindow.h"

// Dialogs that answer from a script and record what they were given. A
// dialog shown without a scripted answer is cancelled.
struct ScriptedDialogs final : ProgramDialogHost,
                               SportDialogHost,
                               TeamDialogHost,
                               AthleteDialogHost,
                               ToolHost
{
    std::optional<ProgramDialogOutput> program;
    std::optional<SportDialogOutput> sport;
    std::optional<QString> team;
    AthleteDialogOutput athlete;
    QList<ProgramDialogInput> programShown;
    QList<SportDialogInput> sportShown;
    QList<TeamDialogInput> teamShown;
    QList<AthleteClass *> athleteShown;
    QList<ToolCommands::Tool> toolsOpened;
    int positionsShown = 0;

    std::optional<ProgramDialogOutput>
    askProgram(const ProgramDialogInput &input,
               const AnswerStore<ProgramDialogOutput> &store) override
    {
        programShown.append(input);
        return storedOnce(program, store);
    }
    std::optional<SportDialogOutput> askSport(const SportDialogInput &input,
                                              const AnswerStore<SportDialogOutput> &store) override
    {
        sportShown.append(input);
        return storedOnce(sport, store);
    }
    void showPositions() override { ++positionsShown; }
    std::optional<QString> askTeam(const TeamDialogInput &input,
                                   const AnswerStore<QString> &store) override
    {
        teamShown.append(input);
        return storedOnce(team, store);
    }
    AthleteDialogOutput runAthleteDialog(AthleteClass *shown, TeamClass &) override
    {
        athleteShown.append(shown);
        return athlete;
    }
    void open(ToolCommands::Tool tool) override { toolsOpened.append(tool); }

    int shownCount() const
    {
        return int(programShown.size() + sportShown.size() + teamShown.size() +
                   athleteShown.size() + toolsOpened.size()) +
               positionsShown;
    }
};

// The filled fixture under the tree's root, with an administrator logged in,
// a recording window, scripted dialogs and an asserting prompter.
struct CommandFixture : FilledFixture
{
    FakePrompter prompter;
    RecordingWindow window{tree};
    ScriptedDialogs dialogs;

    CommandFixture()
    {
        tree.addNode(Programs::RootNodeKey, QString(), QStringLiteral("Vantrel"),
                     QStringLiteral("1"));
        Global().AccessLevel = AccessLevels::Full;
        TreeClipboard::clear();
        tree.log.clear();
    }
    ~CommandFixture() { TreeClipboard::clear(); }

    // The Varsity team's folders show its log group, ranking group and report
    // template under the first athlete's ID, as loading a file shows them.
    void showAssignments()
    {
        using TeamFolderNodes::Folder;
        const int first = ann().ID;
        TeamFolderNodes::add(*varsity, Folder::Logs, first, strength->ID, strength->Description);
        TeamFolderNodes::add(*varsity, Folder::Rankings, first, combine->ID, combine->Description);
        const WorkoutClass *workout = sport->Workouts().Item(1);
        TeamFolderNodes::add(*varsity, Folder::Reports, first, workout->ID, workout->Description);
        tree.log.clear();
    }

    // Every row count of the organisation, log, ranking and report tables.
    static QList<int> allRowCounts()
    {
        return rowCounts() + logRowCounts() + rankingRowCounts() +
               QList<int>{OrganisationFile::rows(QStringLiteral("Cards")),
                          OrganisationFile::rows(QStringLiteral("Bars")),
                          OrganisationFile::rows(QStringLiteral("Users"))};
    }
    // Makes the next delete of a row of the table fail inside the database.
    void refuseDelete(const QString &table)
    {
        db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON ") + table +
                   QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    void addUser(const QString &id, const QVariant &accessList)
    {
        db.execute(QStringLiteral("INSERT INTO Users (UserID, AccessList) VALUES (?, ?)"),
                   {id, accessList});
    }
    static QString accessListOf(const QString &id)
    {
        return Global()
            .CurrentDatabase
            ->openRecordset(QStringLiteral("SELECT AccessList FROM Users WHERE UserID = ?"), {id})
            .value(QStringLiteral("AccessList"))
            .toString();
    }
};
