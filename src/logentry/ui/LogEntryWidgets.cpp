/*
 * Creates push buttons and radio buttons whose object names let callers find them again with
 * findChild.
 */
#include "logentry/ui/LogEntryWidgets.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>

namespace LogEntryWidgets {

QPushButton *button(const char *name, const char *text, QWidget *parent)
{
    auto *b = new QPushButton(QLatin1String(text), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

void addOptions(QButtonGroup &group, QBoxLayout &layout, QWidget *parent,
                std::initializer_list<Option> options)
{
    for (const Option &option : options) {
        auto *o = new QRadioButton(QLatin1String(option.text), parent);
        o->setObjectName(QLatin1String(option.name));
        group.addButton(o, option.id);
        layout.addWidget(o);
    }
    // Looks at the whole group, not this call's options: a second call for the same group checks
    // the very first button again.
    if (!group.buttons().isEmpty())
        group.buttons().first()->setChecked(true);
}

} // namespace LogEntryWidgets
