/*
 * Makes the small named widgets of the template frames and sets their state. The makers hand
 * ownership to the parent widget, and choose() turns a list of option() buttons into a display of
 * one stored choice.
 */
#include "views/ui/TemplateFrameParts.h"

#include "common/ui/FixedDialog.h"
#include "platform/ColourNumberToQColor.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace TemplateFrameParts {

QLabel *label(const QString &name, const QString &text, QWidget *parent, bool bordered)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    if (bordered) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setMargin(1);
    }
    return label;
}

QRadioButton *option(const QString &name, QWidget *parent)
{
    auto *button = new QRadioButton(parent);
    button->setObjectName(name);
    return button;
}

QGroupBox *innerFrame(const QString &name, const QString &caption, QWidget *parent)
{
    auto *frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    return frame;
}

QFrame *swatch(const QString &name, int widthTwips, int heightTwips, QWidget *parent)
{
    auto *swatch = new QFrame(parent);
    swatch->setObjectName(name);
    swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
    swatch->setFixedSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
    // Lets the frame paint its own Window colour, the one setSwatchColour() changes; otherwise the
    // parent's background would show through.
    swatch->setAutoFillBackground(true);
    return swatch;
}

void setSwatchColour(QFrame &swatch, qint64 colourNumber)
{
    QPalette palette = swatch.palette();
    palette.setColor(QPalette::Window, ColourNumberToQColor(colourNumber, palette));
    swatch.setPalette(palette);
}

void choose(const QList<QRadioButton *> &group, int chosen)
{
    // With chosen 1 in a group of three, button 1 ends checked and enabled and 0 and 2 cleared and
    // greyed. A stored code of 0 that counts from 1 arrives as -1 and matches none.
    for (int i = 0; i < group.size(); ++i) {
        QRadioButton *button = group.at(i);
        // Auto-exclusivity would keep one button checked; the group may show none.
        button->setAutoExclusive(false);
        button->setChecked(i == chosen);
        button->setEnabled(i == chosen);
        button->setAutoExclusive(true);
    }
}

} // namespace TemplateFrameParts
