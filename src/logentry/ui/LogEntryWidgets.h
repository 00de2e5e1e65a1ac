#pragma once

#include <initializer_list>

class QBoxLayout;
class QButtonGroup;
class QPushButton;
class QWidget;

// Small builders the log entry windows share: buttons and option buttons
// named as the program's controls.
namespace LogEntryWidgets {

struct Option
{
    const char *name;
    const char *text;
    int id;
};

// A button that never takes Enter as the default button.
QPushButton *button(const char *name, const char *text, QWidget *parent);
// Option buttons of one group, one below (or beside) the other in the layout;
// the first is chosen.
void addOptions(QButtonGroup &group, QBoxLayout &layout, QWidget *parent,
                std::initializer_list<Option> options);

} // namespace LogEntryWidgets
