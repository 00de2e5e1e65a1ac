#pragma once

#include "commands/GroupDialogHost.h"

class QWidget;

// The group and template commands' dialogs shown over the main window: each
// is made for one use, shown modally and read once it has closed.
class GroupDialogs final : public GroupDialogHost
{
public:
    explicit GroupDialogs(QWidget &parent) : m_parent(parent) {}

    QList<LogClass *> chooseLogGroups(TeamClass &team) override;
    QList<RankingClass *> chooseRankingGroups(TeamClass &team) override;
    WorkoutClass *chooseReportTemplate(TeamClass &team) override;
    std::optional<QString> logGroupName(int keyID, const QString &name,
                                        const AnswerStore<QString> &store) override;
    std::optional<QString> rankingGroupName(int keyID, const QString &name,
                                            const AnswerStore<QString> &store) override;
    std::optional<LogTemplateEntries>
    logTemplate(LogClass &log, int keyID, const LogTemplateEntries &entries,
                const AnswerStore<LogTemplateEntries> &store) override;

private:
    QWidget &m_parent;
};
