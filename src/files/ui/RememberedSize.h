#pragma once

class QSize;
class QString;
class QWidget;

// A window's size kept in the settings file from one opening to the next,
// under a key of its own, as the main window keeps its split.
namespace RememberedSize {

// Gives the window the size kept under the key, no larger than the screen;
// the initial size when none is kept.
void restore(QWidget &window, const QString &key, const QSize &initial);
// Keeps the window's size under the key.
void keep(const QWidget &window, const QString &key);

} // namespace RememberedSize
