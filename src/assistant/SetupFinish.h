#pragma once

#include <QStringList>

class MissingLogHost;
struct SetupChoices;

// The setup assistant's Finish: makes the program (with its three bars), the
// sport, its positions, log groups and log templates, ranking groups and
// ranking templates, the report templates, the team and its athletes that the
// choices describe, through the model (which adds each tree node). All of it
// is one transaction: when anything fails, nothing is written, the model and
// the tree stay as they were, the error is shown, and false comes back so
// that the assistant stays open.
namespace SetupFinish {

bool Run(const SetupChoices &choices, MissingLogHost &missingLogs);

// The ticked preset logs and rankings that Run will not make because the
// coach entered a log or ranking of the same name, which is made instead.
struct SkippedPresets
{
    QStringList Logs;
    QStringList Rankings;

    bool isEmpty() const { return Logs.isEmpty() && Rankings.isEmpty(); }
    // The question that names them and why, and asks whether to finish.
    QString question() const;
};
SkippedPresets Skipped(const SetupChoices &choices);

} // namespace SetupFinish
