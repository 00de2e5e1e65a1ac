#pragma once

class DetailPanes;
class TreeController;

// The commands that the template frames' buttons serve: the frames' New,
// Delete, Edit and Print buttons run their template commands and then show
// the selected node anew.
namespace TemplateCommands {

void connectFrames(DetailPanes &panes, TreeController &tree);

} // namespace TemplateCommands
