#pragma once

#include "common/Prompter.h"

#include <QString>

#include <functional>
#include <optional>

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
// `fileInUse` tells whether it failed because another program held the file.
bool inTransaction(const std::function<bool()> &change, bool *fileInUse = nullptr);
// The same for a change that either completes or raises an error.
template <typename Change> bool storedInTransaction(Change &&change)
{
    return inTransaction([&change] {
        change();
        return true;
    });
}

// The same for a delete: error 4002 names the node ("Could not delete <text>
// (Key=<key>) from the database.").
bool deleteInTransaction(const QString &nodeText, const QString &nodeKey,
                         const std::function<bool()> &change, bool *fileInUse = nullptr);

// Shows a dialog (`ask`, given what was typed before, none the first time)
// and stores its answer with `change` in one transaction, until it is stored
// or the user cancels. A change refused because another program holds the
// file shows the dialog again with what was typed, for a second try. Returns
// the answer stored, or none.
template <typename Ask, typename Change> auto askUntilStored(Ask ask, Change change)
{
    decltype(ask(std::nullopt)) typed;
    for (;;) {
        typed = ask(typed);
        if (!typed)
            return typed;
        bool fileInUse = false;
        if (inTransaction([&] { return change(*typed); }, &fileInUse))
            return typed;
        if (!fileInUse)
            return decltype(typed)();
    }
}

// An error as the boxes show it: "<source>: <text> (<number>)"; a file
// another program holds, in the words of that alone.
QString errorText(const NumberedError &error);
// The box of an error a command could not complete, with errorText(); for
// 4002 with a node text, which node could not be deleted.
void showError(const NumberedError &error, const QString &nodeText = {},
               const QString &nodeKey = {});

} // namespace CommandSteps
