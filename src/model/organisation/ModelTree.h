#pragma once

class NavigationTreeSink;

// The navigation tree as the model changes it: the installed tree, whose
// changes follow the open transaction (see ModelUndo). Should it roll back, an
// added node goes again, a removed node returns to its place with everything
// under it, and a changed text is what it was.
NavigationTreeSink &ModelTree();
