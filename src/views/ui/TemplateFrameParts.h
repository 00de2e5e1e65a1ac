#pragma once

#include <QList>
#include <QString>

class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class QWidget;

// Pieces the two template frames share.
namespace TemplateFrameParts {

// A label with the object name; bordered ones show a value.
QLabel *label(const QString &name, const QString &text, QWidget *parent, bool bordered = false);
// An option button without a caption of its own (a label beside it tells it).
QRadioButton *option(const QString &name, QWidget *parent);
// An inner frame with a caption.
QGroupBox *innerFrame(const QString &name, const QString &caption, QWidget *parent);
// A colour swatch of the size in twips.
QFrame *swatch(const QString &name, int widthTwips, int heightTwips, QWidget *parent);
void setSwatchColour(QFrame &swatch, qint64 colourNumber);
// Selects and enables the chosen option of a group and disables the others;
// an index outside the group selects none and disables them all.
void choose(const QList<QRadioButton *> &group, int chosen);

} // namespace TemplateFrameParts
