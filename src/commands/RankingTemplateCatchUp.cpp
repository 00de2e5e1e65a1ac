/*
 * Recalculates a sport's pending rankings and then selects the node; after a numbered error the
 * message is shown and the selection stays as it was.
 */
#include "commands/RankingTemplateCatchUp.h"

#include "commands/CommandSteps.h"
#include "commands/CommandWindow.h"
#include "commands/GroupCommandSteps.h"
#include "common/NumberedError.h"
#include "model/rankings/calculation/PendingRankings.h"

void CatchUpRankingTemplates(CommandWindow &window, SportClass &sport, const QString &node)
{
    try {
        RecalculatePendingRankings(sport);
    } catch (const NumberedError &error) {
        CommandSteps::showError(error);
        return;
    }
    window.selectNode(node);
}
