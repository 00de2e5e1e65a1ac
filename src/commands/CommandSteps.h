#pragma once

#include "commands/AnswerStore.h"
#include "commands/CascadeProgress.h"
#include "common/Prompter.h"

#include <QString>

#include <functional>
#include <optional>

class Database;
class NumberedError;

// The steps every tree command shares: the confirmation of a destructive
// command, the change as one transaction, and the boxes of a failed change.
namespace CommandSteps {

// The "Are you sure ...?" question of a destructive command: Yes and No, the
// question icon unless another is given, Yes the default. True only for Yes.
bool confirm(const QString &title, const QString &text,
             Prompter::Icon icon = Prompter::Icon::Question);
// An information box with the program's title, or the given one.
void tell(const QString &text, const QString &title = QString());

// Runs the change in one transaction of the current file. It commits when
// the change returns true. When the change returns false (it has told the
// user why) or raises an error, everything it did is rolled back: the rows,
// the model and the tree; an error is shown in a box. True when committed.
// With a progress given, the change, its commit (the file's pages written on
// a thread of their own) or its rollback run under the progress dialog, and
// an error's box shows once the dialog has gone.
bool inTransaction(const std::function<bool()> &change,
                   const std::optional<CascadeProgress> &progress = std::nullopt);
// The same for a change that either completes or raises an error.
template <typename Change>
bool storedInTransaction(Change &&change,
                         const std::optional<CascadeProgress> &progress = std::nullopt)
{
    return inTransaction(
        [&change] {
            change();
            return true;
        },
        progress);
}

// The same for a delete: error 4002 names the node ("Could not delete <text>
// (Key=<key>) from the database.").
bool deleteInTransaction(const QString &nodeText, const QString &nodeKey,
                         const std::function<bool()> &change,
                         const std::optional<CascadeProgress> &progress = std::nullopt);

// Stores a dialog's answer with `change` in one transaction of the current
// file (or of `db`), as inTransaction does, and says what became of it:
// TryAgain when another program held the file, so that the dialog shows again
// with what was typed.
AnswerStored storeAnswer(const std::function<bool()> &change);
AnswerStored storeAnswer(Database &db, const std::function<bool()> &change);

// An error as the boxes show it: "<source>: <text> (<number>)"; a file
// another program holds, in the words of that alone.
QString errorText(const NumberedError &error);
// The box of an error a command could not complete, with errorText(); for
// 4002 with a node text, which node could not be deleted.
void showError(const NumberedError &error, const QString &nodeText = {},
               const QString &nodeKey = {});

} // namespace CommandSteps
