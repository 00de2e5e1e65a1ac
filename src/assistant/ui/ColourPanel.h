#pragma once

#include <QtGlobal>

class QHBoxLayout;
class QScrollBar;
class QWidget;

// A graph line colour chooser: a scroll bar over the 37 palette colours
// (positions 1 to 37) whose track a colour panel covers, so that only its two
// arrow buttons show, one at each side of the colour.
namespace ColourPanel {

QHBoxLayout *build(QWidget *parent, QScrollBar *bar, QWidget *panel);
void paint(QWidget *panel, qint32 colourNumber);

} // namespace ColourPanel
