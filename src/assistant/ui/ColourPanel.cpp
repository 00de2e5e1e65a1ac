/*
 * Lays out a colour chooser whose value lives in a hidden scroll bar, with two buttons that move
 * it. build does not react to value changes: the caller connects to the bar's valueChanged and
 * calls paint with the colour it looks up.
 */
#include "assistant/ui/ColourPanel.h"

#include "assistant/AssistantPresets.h"
#include "common/ColourNumber.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QToolButton>
#include <QWidget>

namespace ColourPanel {

QHBoxLayout *build(QWidget *parent, QScrollBar *bar, QWidget *panel)
{
    bar->setRange(1, AssistantPresets::PaletteSize);
    bar->setValue(1);
    bar->hide(); // its arrows are the two buttons beside the panel
    auto *back = new QToolButton(parent);
    back->setArrowType(Qt::LeftArrow);
    auto *forward = new QToolButton(parent);
    forward->setArrowType(Qt::RightArrow);
    // setValue keeps the value within the range, so a click at position 1 stays at 1 and sends no
    // valueChanged; the other button stops at the last colour likewise.
    QObject::connect(back, &QToolButton::clicked, bar, [bar] { bar->setValue(bar->value() - 1); });
    QObject::connect(forward, &QToolButton::clicked, bar,
                     [bar] { bar->setValue(bar->value() + 1); });
    panel->setAutoFillBackground(true);
    panel->setMinimumSize(40, 18);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(back);
    row->addWidget(panel);
    row->addWidget(forward);
    return row;
}

// The colour shows only because build turned on the panel's background filling. The number itself
// is kept as a property, so it can be read back without converting the colour.
void paint(QWidget *panel, qint32 colourNumber)
{
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window,
                     QColor(ColourNumber::red(colourNumber), ColourNumber::green(colourNumber),
                            ColourNumber::blue(colourNumber)));
    panel->setPalette(palette);
    panel->setProperty("colourNumber", colourNumber);
}

} // namespace ColourPanel
