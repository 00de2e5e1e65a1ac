#pragma once

#include "commands/AnswerStore.h"

#include <QString>

#include <optional>

class CommandWindow;
class ProgramClass;

// The training program dialog as the program commands drive it: a new
// program (KeyID 0) or the program whose ID is KeyID.
struct ProgramDialogInput
{
    int KeyID = 0;
    QString ProgramName;
    qint16 ProgramType = 0;
};
struct ProgramDialogOutput
{
    QString ProgramName;
    qint16 ProgramType = 0;
};

class ProgramDialogHost
{
public:
    virtual ~ProgramDialogHost() = default;
    // Shows the dialog modally and hands its answer to `store`, showing it
    // again as the user left it while the answer is to be tried again. The
    // answer stored; none when cancelled or not stored.
    virtual std::optional<ProgramDialogOutput>
    askProgram(const ProgramDialogInput &input, const AnswerStore<ProgramDialogOutput> &store) = 0;
};

// New, edit and delete of training programs. Each checks the access level
// first (administrators only), runs its change as one transaction and shows
// the node it changed.
namespace ProgramCommands {

// The program with its three default bars ("Bench Bar", "Squat Bar",
// "Olympic Bar"); its node is selected. Returns the new program, or none.
ProgramClass *NewProgram(CommandWindow &window, ProgramDialogHost &dialogs);
// Renames the program and the users' access-list entries that name it.
void EditProgram(CommandWindow &window, ProgramDialogHost &dialogs, ProgramClass &program);
// Asks, then removes the program with everything under it and its bars; the
// node's neighbour is selected unless told not to.
void DeleteProgram(CommandWindow &window, ProgramClass &program, bool doSelect = true);

// Inserts the three bar configurations every new program starts with.
void InsertDefaultBars(int programID);

} // namespace ProgramCommands
