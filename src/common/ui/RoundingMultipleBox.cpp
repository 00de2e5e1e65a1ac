/*
 * Builds an editable combo box with a fixed list of multiples; NoInsert keeps a typed text
 * confirmed with Return from being added to that list.
 */
#include "common/ui/RoundingMultipleBox.h"

#include <QComboBox>

QComboBox *NewRoundingMultipleBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("cboRoundingMultiple"));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems({QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("10"),
                   QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("0.5"),
                   QStringLiteral("0.1"), QStringLiteral("0.05"), QStringLiteral("0.01")});
    return box;
}
