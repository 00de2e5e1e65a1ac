/*
 * Shows a modal font dialog that starts from the given font and returns the choice, or nothing
 * when it is cancelled. Qt's chooser supplies family, size and style, while the colour lives in a
 * local variable that the colour button changes; the two are put together only after OK.
 */
#include "reports/ui/ReportFontDialog.h"

#include "common/ColourNumber.h"
#include "common/ui/OkCancelButtons.h"
#include "common/ui/ReturnKey.h"
#include "platform/ColourNumberToQColor.h"

#include <QColorDialog>
#include <QDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

std::optional<QuickReportFont> ChooseReportFont(QWidget *parent, const QuickReportFont &start)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgReportFont"));
    dialog.setWindowTitle(QStringLiteral("Font"));
    // Qt's font chooser lives in the dialog as a part of it; the colour has a button of its own.
    auto *chooser = new QFontDialog(&dialog);
    // As a plain widget the chooser is laid out inside the dialog instead of opening as a window.
    chooser->setWindowFlags(Qt::Widget);
    // The dialog has its own OK and Cancel, and a native font dialog could not be embedded.
    chooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    QFont font(start.name);
    // A point size must be above zero, so a missing one starts at 10.
    font.setPointSizeF(start.size > 0 ? start.size : 10);
    font.setBold(start.bold);
    font.setItalic(start.italic);
    font.setStrikeOut(start.strikethrough);
    font.setUnderline(start.underline);
    chooser->setCurrentFont(font);
    QColor colour = ColourNumberToQColor(start.colour, dialog.palette());
    auto *colourButton = new QPushButton(QStringLiteral("Color..."), &dialog);
    colourButton->setObjectName(QStringLiteral("cmdColor"));
    // colour is captured by reference, so each call paints the current choice.
    const auto showColour = [colourButton, &colour] {
        QPixmap swatch(16, 16);
        swatch.fill(colour);
        colourButton->setIcon(QIcon(swatch));
    };
    showColour();
    QObject::connect(colourButton, &QPushButton::clicked, &dialog, [&] {
        const QColor chosen = QColorDialog::getColor(colour, &dialog);
        // Cancelling the colour dialog returns an invalid colour, and the earlier one is kept.
        if (chosen.isValid()) {
            colour = chosen;
            showColour();
        }
    });
    const OkCancelButtons buttons(&dialog);
    buttons.row->insertWidget(0, colourButton);
    ReturnPressesOnlyTheDefault(dialog);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(chooser);
    layout->addLayout(buttons.row);
    QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QFont chosen = chooser->currentFont();
    QuickReportFont result;
    result.name = chosen.family();
    result.size = float(chosen.pointSizeF());
    result.bold = chosen.bold();
    result.italic = chosen.italic();
    result.strikethrough = chosen.strikeOut();
    result.underline = chosen.underline();
    // QFont carries no colour, so it comes from the button's variable.
    result.colour = ColourNumber::fromRgb(colour.red(), colour.green(), colour.blue());
    return result;
}
