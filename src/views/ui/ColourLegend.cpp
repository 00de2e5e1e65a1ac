/*
 * Builds a legend row from three labels made by one helper, which tells the caption from the
 * colour samples by whether the colour is valid. The labels belong to the given parent, while the
 * row is returned without one, so the caller has to add it to a layout.
 */
#include "views/ui/ColourLegend.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

QLabel *legendLabel(const QString &name, const char *text, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(QLatin1String(text), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(6.75);
    label->setFont(font);
    // The caption passes a default QColor, which is invalid, and so stays plain text without box
    // or fill.
    if (colour.isValid()) {
        label->setFrameShape(QFrame::Box);
        // A label paints no background of its own by default, so the Window colour would not show
        // without this.
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, colour);
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    }
    return label;
}

} // namespace

QHBoxLayout *ColourLegend(const QString &name, int first, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->addWidget(legendLabel(name + QString::number(first), "Color Legend", QColor(), parent));
    row->addWidget(legendLabel(name + QString::number(first + 1),
                               "   Log data is missing   or flagged for retest",
                               QColor(255, 128, 128), parent));
    row->addWidget(legendLabel(name + QString::number(first + 2),
                               "  Log data is flagged  as ignored", QColor(255, 255, 128), parent));
    row->addStretch();
    return row;
}
