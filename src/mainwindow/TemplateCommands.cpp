/*
 * Links the buttons of the log and ranking template frames to tree commands by name. New, delete
 * and edit requests run their command and then select the current node again, while printing only
 * runs its command.
 */
#include "mainwindow/TemplateCommands.h"

#include "common/GlobalState.h"
#include "mainwindow/DetailPanes.h"
#include "mainwindow/TreeController.h"
#include "views/ui/TemplateFrame.h"

#include <array>

namespace TemplateCommands {

namespace {

// Runs the command and shows the selected node anew, so that the frame shows
// what the command changed.
void runAndReselect(TreeController &tree, const QString &command)
{
    tree.runCommand(command);
    // Read after the command, so a node the command itself selected is the one shown. An empty key
    // means there is nothing to show again.
    const QString key(Global().CurrentNodeKey);
    if (!key.isEmpty())
        tree.SelectNode(key);
}

// The commands must be given in the order new, delete, edit.
void connectFrame(DetailPanes &panes, TreeController &tree, const char *frame,
                  const std::array<const char *, 3> &commands, const char *print)
{
    auto *form = qobject_cast<TemplateFrame *>(panes.frame(QLatin1String(frame)));
    if (!form)
        return;
    // The handlers capture these pointers and not the array, which is gone after the call; string
    // literals last for the whole run, so only literals may be passed.
    const char *create = commands[0];
    const char *remove = commands[1];
    const char *edit = commands[2];
    QObject::connect(form, &TemplateFrame::newTemplateRequested, form,
                     [&tree, create] { runAndReselect(tree, QLatin1String(create)); });
    QObject::connect(form, &TemplateFrame::deleteTemplateRequested, form,
                     [&tree, remove] { runAndReselect(tree, QLatin1String(remove)); });
    QObject::connect(form, &TemplateFrame::editTemplateRequested, form,
                     [&tree, edit] { runAndReselect(tree, QLatin1String(edit)); });
    QObject::connect(form, &TemplateFrame::printRequested, form,
                     [&tree, print] { tree.runCommand(QLatin1String(print)); });
}

} // namespace

void connectFrames(DetailPanes &panes, TreeController &tree)
{
    connectFrame(panes, tree, "fraLogTemplate",
                 {"mnuLogsNewSkill", "DeleteLogTemplate", "EditSkill"}, "cmdPrintSkill");
    connectFrame(panes, tree, "fraRankingTemplate",
                 {"mnuRankingNewComponent", "DeleteComponent", "EditComponent"},
                 "cmdPrintComponent");
}

} // namespace TemplateCommands
