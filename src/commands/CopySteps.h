#pragma once

#include <QString>

#include <functional>
#include <optional>

class CommandWindow;
struct CopyRequest;

// The steps the copy and move commands of the tree share.
namespace CopySteps {

// The name a pasted or dropped copy takes at its destination: the source's
// whole name when that is free, else the name followed by " (Copy n)" for the
// first n = 1, 2, 3 ... that is free. Names compare exactly, letter case
// included, as the kind's look-up says.
using Taken = std::function<bool(const QString &candidate)>;
QString numbered(const QString &name, const Taken &taken);

// The access check every copy and move makes before it writes: the level to
// add the kind, which is also the level to delete it (0 administrators, 1 users
// with edit rights). Shows "Sorry, you are not allowed to copy or move <what>."
bool mayCopy(int level, const QString &what);

// A Yes/No/Cancel question with the question icon, Yes the default: true for
// Yes, false for No, none for Cancel (or a closed box).
std::optional<bool> askYesNoCancel(const QString &title, const QString &text);

// After a copy pasted on the selected node, its pane shows again, listing the
// copy. A drop leaves the dragged node selected, whose pane does not list it.
void showPastedOn(CommandWindow &window, const CopyRequest &request);

} // namespace CopySteps
