/*
 * Supplies the ranking template kind, the wording and a wider list of 9015 twips to
 * PreconfiguredPicker, whose constructor fills the list.
 */
#include "model/logs/ui/frmPreconfiguredRankings.h"

frmPreconfiguredRankings::frmPreconfiguredRankings(QWidget *parent)
    : PreconfiguredPicker(PreconfiguredKind::Rankings,
                          {QStringLiteral("Preconfigured Rankings"),
                           QStringLiteral("Select a ranking from the list"),
                           QStringLiteral("lstRankings"), 9015},
                          parent)
{
    setObjectName(QStringLiteral("frmPreconfiguredRankings"));
}
