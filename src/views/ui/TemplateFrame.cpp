/*
 * Gives template frames their name, caption and button row. A click on a button emits the matching
 * signal of the frame, which leaves the command itself to whoever is connected.
 */
#include "views/ui/TemplateFrame.h"

#include "common/ui/FixedDialog.h"

#include <QHBoxLayout>
#include <QPushButton>

TemplateFrame::TemplateFrame(const QString &name, const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
{
    setObjectName(name);
}

QHBoxLayout *TemplateFrame::templateButtons(const QStringList &names)
{
    using Signal = void (TemplateFrame::*)();
    const std::pair<QString, Signal> buttons[] = {
        {QStringLiteral("New Template..."), &TemplateFrame::newTemplateRequested},
        {QStringLiteral("Delete Template..."), &TemplateFrame::deleteTemplateRequested},
        {QStringLiteral("Edit Template..."), &TemplateFrame::editTemplateRequested},
        {QStringLiteral("Print"), &TemplateFrame::printRequested}};
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (int i = 0; i < 4; ++i) {
        auto *button = new QPushButton(buttons[i].first, this);
        // value() gives an empty name when fewer than four are passed, where at() would be out of
        // range.
        button->setObjectName(names.value(i));
        button->setAutoDefault(false);
        button->setMinimumSize(TwipsToPixels(1455), TwipsToPixels(315));
        connect(button, &QPushButton::clicked, this, buttons[i].second);
        row->addWidget(button);
    }
    // The row has no parent yet; the caller adds it to a layout, which takes ownership.
    return row;
}
