/*
 * Shows a fixed help text and waits for OK. Three local helpers append labels to one vertical
 * layout, so the order of the calls is the order on the screen.
 */
#include "logentry/ui/frmRepMaxHelp.h"

#include "common/ui/ReturnKey.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmRepMaxHelp::frmRepMaxHelp(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRepMaxHelp"));
    setWindowTitle(QStringLiteral("How to enter Rep Maxes"));
    auto *layout = new QVBoxLayout(this);
    // Returns the label so that heading and example can change the font of a line that is already
    // laid out.
    const auto text = [this, layout](const QString &words) {
        auto *label = new QLabel(words, this);
        label->setWordWrap(true);
        layout->addWidget(label);
        return label;
    };
    const auto heading = [&text](const QString &words) {
        QLabel *label = text(words);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    };
    const auto example = [&text](const QString &words) {
        text(words)->setFont(QFont(QStringLiteral("Courier New"), 10));
    };
    text(QStringLiteral("An entry can be converted into a one-rep or a multi-rep maximum by the "
                        "Rep Max Calc. Method chosen."));
    heading(QStringLiteral("To enter a one-rep max (ORM or 1RM):"));
    text(QStringLiteral("Type the weight lifted, one exclamation mark and the number of "
                        "repetitions done. By Brzycki's method"));
    // Brzycki's method multiplies the weight by 36 / (37 - repetitions): 180 * 36 / 31 = 209.03,
    // shown as 209.
    example(QStringLiteral("180!6  becomes  209"));
    heading(QStringLiteral("To enter a multi-rep max (MRM):"));
    text(QStringLiteral("Type the one-rep max, two exclamation marks and the number of "
                        "repetitions wanted. By Epley's method"));
    // Epley's method, turned round, divides the one-rep max by 1 + repetitions / 30: 275 / 1.4 =
    // 196.4, shown as 196. The nearest multiple of 5 is 195.
    example(QStringLiteral("275!!12  becomes  196  (195 when rounded to the nearest 5)"));
    text(QStringLiteral("The result can be rounded with a Rounding option."));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    ReturnPressesOnlyTheDefault(*this);
}
