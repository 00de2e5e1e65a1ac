#pragma once

#include "commands/AnswerStore.h"

#include <QList>
#include <QString>

#include <optional>

class LogClass;
class RankingClass;
class TeamClass;
class WorkoutClass;

// A log template's entries as its dialog shows and returns them.
struct LogTemplateEntries
{
    QString Description = {};
    qint16 ImprovementDirection = 1;
    qint32 LineColor = 0;
    qint32 TeamAvgLineColor = 0;
    qint32 PositionAvgLineColor = 0;
    QString PositionList = {};

    bool operator==(const LogTemplateEntries &) const = default;
};

// The dialogs of the group and template commands, as the commands see them:
// values in, values out, nothing changed by the dialog itself. A dialog that
// names or describes something hands its answer to the command's `store` and
// shows again as the user left it while the answer is to be tried again. The
// window shows the real dialogs; tests answer from a script.
class GroupDialogHost
{
public:
    virtual ~GroupDialogHost() = default;

    // The groups the user ticked among those the team does not hold yet, in
    // list order; empty after Cancel or when none was ticked.
    virtual QList<LogClass *> chooseLogGroups(TeamClass &team) = 0;
    virtual QList<RankingClass *> chooseRankingGroups(TeamClass &team) = 0;
    // The report template chosen for the team; none after Cancel.
    virtual WorkoutClass *chooseReportTemplate(TeamClass &team) = 0;

    // The name stored for a new group (keyID 0) or a renamed one; none after
    // Cancel or when not stored. The dialogs refuse a name another group of
    // the sport has.
    virtual std::optional<QString> logGroupName(int keyID, const QString &name,
                                                const AnswerStore<QString> &store) = 0;
    virtual std::optional<QString> rankingGroupName(int keyID, const QString &name,
                                                    const AnswerStore<QString> &store) = 0;
    // The entries stored for a new log template of the group (keyID 0) or an
    // edited one; none after Cancel or when not stored.
    virtual std::optional<LogTemplateEntries>
    logTemplate(LogClass &log, int keyID, const LogTemplateEntries &entries,
                const AnswerStore<LogTemplateEntries> &store) = 0;
};
