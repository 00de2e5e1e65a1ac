/*
 * Carries out adding, editing and deleting of training programs. Adding and editing let the dialog
 * host call back with the answer, and the model is changed inside that callback, so a dialog that
 * is shown again simply runs the callback again. Deleting needs no dialog host: it confirms, then
 * removes the program and its bars in one transaction. What must outlive a change, such as the old
 * name, the key, the ID and the node, is copied beforehand.
 */
#include "commands/ProgramCommands.h"

#include "commands/AccessListRename.h"
#include "commands/CascadeProgress.h"
#include "commands/CommandSteps.h"
#include "commands/CommandWindow.h"
#include "commands/NodeAfterDelete.h"
#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "common/NavigationTree.h"
#include "engine/Database.h"
#include "model/organisation/BarConfiguration.h"
#include "model/organisation/Programs.h"

#include <initializer_list>

namespace ProgramCommands {

namespace {

// Fills plate slots from index 0 in the order given: "45", "35" become Plates[0] and Plates[1].
// Slots beyond the list keep the defaults of BarConfiguration. The index is not checked, so a list
// must not be longer than Plates; the longest one here has seven weights.
BarConfiguration defaultBar(const QString &description, std::initializer_list<const char *> plates)
{
    BarConfiguration bar;
    bar.Description = description;
    bar.BarWeight = QStringLiteral("45");
    int slot = 0;
    for (const char *weight : plates)
        bar.Plates[std::size_t(slot++)] = {true, QString::fromLatin1(weight)};
    return bar;
}

} // namespace

// Opens no transaction of its own. NewProgram calls it in the same step that adds the program, so
// the bars are stored together with it.
void InsertDefaultBars(int programID)
{
    defaultBar(QStringLiteral("Bench Bar"), {"45", "35", "25", "10", "5", "2.5"}).Insert(programID);
    defaultBar(QStringLiteral("Squat Bar"), {"100", "45", "35", "25", "10", "5", "2.5"})
        .Insert(programID);
    defaultBar(QStringLiteral("Olympic Bar"), {"45", "35", "25", "10", "5", "2.5"})
        .Insert(programID);
}

ProgramClass *NewProgram(CommandWindow &window, ProgramDialogHost &dialogs)
{
    if (!CheckAccess(0, false, QStringLiteral("You cannot add new training programs.")))
        return nullptr;
    // Set inside the callback, and read only after askProgram has returned an answer, so an
    // attempt that was not stored is never selected or returned.
    ProgramClass *added = nullptr;
    if (!dialogs.askProgram({}, [&](const ProgramDialogOutput &chosen) {
            return CommandSteps::storeAnswer([&] {
                added =
                    &Global().AllPrograms().Add(chosen.ProgramName, chosen.ProgramType, 0, false);
                InsertDefaultBars(added->ID);
                return true;
            });
        }))
        return nullptr;
    window.selectNode(added->Node);
    return added;
}

void EditProgram(CommandWindow &window, ProgramDialogHost &dialogs, ProgramClass &program)
{
    if (!CheckAccess(0, false,
                     QStringLiteral("Sorry, you cannot make changes to this training program.")))
        return;
    // Taken before Edit overwrites the description, because the access-list entries are still
    // found under the old name.
    const QString oldName = program.Description;
    dialogs.askProgram({program.ID, program.Description, program.ProgramType},
                       [&](const ProgramDialogOutput &chosen) {
                           return CommandSteps::storeAnswer([&] {
                               program.Edit({.Description = chosen.ProgramName,
                                             .ProgramType = chosen.ProgramType});
                               AccessListRename::renameProgram(oldName, chosen.ProgramName);
                               return true;
                           });
                       });
    window.selectNode(QString(Global().CurrentNodeKey));
}

void DeleteProgram(CommandWindow &window, ProgramClass &program, bool doSelect)
{
    if (!CheckAccess(0, false, QStringLiteral("You are not allowed to delete training programs.")))
        return;
    const QString node = program.Node;
    // Built while the node is still in the tree; its key is asked for only after the delete has
    // gone through.
    const NodeAfterDelete after(window.navigationTree(), node);
    if (!CommandSteps::confirm(QStringLiteral("Delete Training Program"),
                               QStringLiteral("Are you sure you want to delete ") +
                                   program.Description + QLatin1Char('?')))
        return;
    const QString nodeText = window.navigationTree().text(node);
    // Key and ID are copied because the program object is gone once Remove has run, while the bars
    // are deleted after it by ID.
    const QString key = program.Key;
    const int programID = program.ID;
    const bool done = CommandSteps::deleteInTransaction(
        nodeText, node,
        [&] {
            Global().AllPrograms().Remove(key);
            Global().CurrentDatabase->execute(
                QStringLiteral("DELETE FROM Bars WHERE BarProgramID = ?"), {programID});
            return true;
        },
        CascadeProgress::deleting(program));
    if (done && doSelect)
        window.selectNode(after.key(window.navigationTree(), Global().CurrentNodeKey));
}

} // namespace ProgramCommands
