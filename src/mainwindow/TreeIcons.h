#pragma once

#include <QIcon>

// The pictures of the navigation tree, by image number (the node kinds'
// numbers), drawn in code so that each kind reads at a glance: folders are
// yellow, the assigned groups and templates of a team carry a green dot.
namespace TreeIcons {

// An empty icon for a number no node uses.
QIcon icon(int image);

} // namespace TreeIcons
