#pragma once

class DetailPanes;
class QWidget;
class TreeController;

// The commands that the template frames' buttons and the ranking template
// dialog serve: the frames' New, Delete, Edit and Print buttons run their
// template commands and then show the selected node anew; the ranking
// template dialog answers the New and Edit ranking template commands.
namespace TemplateCommands {

void connectFrames(DetailPanes &panes, TreeController &tree);
void addRankingTemplateCommands(TreeController &tree, QWidget &parent);

} // namespace TemplateCommands
