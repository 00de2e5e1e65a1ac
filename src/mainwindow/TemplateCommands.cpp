#include "mainwindow/TemplateCommands.h"

#include "common/GlobalState.h"
#include "mainwindow/DetailPanes.h"
#include "mainwindow/TreeController.h"
#include "rankingeditor/RankingTemplateCommands.h"
#include "views/ui/TemplateFrame.h"

#include <array>
#include <variant>

namespace TemplateCommands {

namespace {

// Runs the command and shows the selected node anew, so that the frame shows
// what the command changed.
void runAndReselect(TreeController &tree, const QString &command)
{
    tree.runCommand(command);
    const QString key(Global().CurrentNodeKey);
    if (!key.isEmpty())
        tree.SelectNode(key);
}

void connectFrame(DetailPanes &panes, TreeController &tree, const char *frame,
                  const std::array<const char *, 3> &commands, const char *print)
{
    auto *form = qobject_cast<TemplateFrame *>(panes.frame(QLatin1String(frame)));
    if (!form)
        return;
    const auto [create, remove, edit] = commands;
    QObject::connect(form, &TemplateFrame::newTemplateRequested, form,
                     [&tree, create] { runAndReselect(tree, QLatin1String(create)); });
    QObject::connect(form, &TemplateFrame::deleteTemplateRequested, form,
                     [&tree, remove] { runAndReselect(tree, QLatin1String(remove)); });
    QObject::connect(form, &TemplateFrame::editTemplateRequested, form,
                     [&tree, edit] { runAndReselect(tree, QLatin1String(edit)); });
    QObject::connect(form, &TemplateFrame::printRequested, form,
                     [&tree, print] { tree.runCommand(QLatin1String(print)); });
}

void editComponent(ComponentClass *component, QWidget &parent)
{
    if (component)
        EditRankingTemplate(*component, &parent);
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

void addRankingTemplateCommands(TreeController &tree, QWidget &parent)
{
    tree.setCommand(QStringLiteral("mnuRankingNewComponent"), [&parent] {
        if (RankingClass *ranking = Global().CurrentRanking)
            NewRankingTemplate(*ranking, &parent);
    });
    const auto editCurrent = [&parent] { editComponent(Global().CurrentComponent, parent); };
    tree.setCommand(QStringLiteral("EditComponent"), editCurrent);
    tree.setCommand(QStringLiteral("mnuComponentsEditComponent"), editCurrent);
    tree.setObjectCommand(QStringLiteral("EditComponent"), [&parent](const ListObject &object) {
        const auto *component = std::get_if<ComponentClass *>(&object);
        editComponent(component ? *component : Global().CurrentComponent, parent);
    });
}

} // namespace TemplateCommands
