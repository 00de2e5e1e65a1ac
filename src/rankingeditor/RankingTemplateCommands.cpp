/*
 * Opens the ranking template dialog for a new or an existing template and stores what the user
 * enters. Both commands check access first, then build the dialog and hand it to one shared loop
 * that shows it and stores its definition. A template ID of 0 stands for a new template all the
 * way through.
 */
#include "rankingeditor/RankingTemplateCommands.h"

#include "commands/CommandSteps.h"
#include "commands/ui/ShowUntilStored.h"
#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "model/rankings/ComponentDefinition.h"
#include "model/rankings/RankingClass.h"
#include "rankingeditor/frmComponent.h"

namespace {

// Shows the dialog until its entries are stored as the template with the ID
// (0: a new one) or the user cancels; the template stored, or none.
ComponentClass *storeUntilDone(frmComponent &dialog, RankingClass &ranking, int componentID)
{
    // Set inside the store step and handed out only if the loop ends with an answer, so a
    // cancelled dialog gives null even after an earlier attempt.
    ComponentClass *stored = nullptr;
    const auto answer = ShowUntilStored(
        dialog, [&dialog] { return dialog.Definition(); },
        AnswerStore<ComponentDefinition>([&](const ComponentDefinition &entries) {
            return CommandSteps::storeAnswer([&] {
                stored = &StoreComponentDefinition(ranking, componentID, entries);
                return true;
            });
        }));
    return answer ? stored : nullptr;
}

} // namespace

ComponentClass *NewRankingTemplate(RankingClass &ranking, QWidget *parent)
{
    if (!CheckAccess(0, false,
                     QStringLiteral("You must be an administrative user to create new ranking "
                                    "templates.")))
        return nullptr;
    frmComponent dialog(ranking, 0, ComponentDefinition(), parent);
    return storeUntilDone(dialog, ranking, 0);
}

bool EditRankingTemplate(ComponentClass &component, QWidget *parent)
{
    // The access check runs first, so a refused user gets that message whatever the template's
    // state. A template without a ranking group ends here without a dialog.
    if (!CheckAccess(0, false,
                     QStringLiteral("You must be an administrative user to make changes to "
                                    "ranking templates.")) ||
        !component.Ranking)
        return false;
    RankingClass &ranking = *component.Ranking;
    // The dialog starts from a definition taken from the template and edits its own copy, so the
    // model is untouched while it is open.
    frmComponent dialog(ranking, component.ID, ComponentDefinition::of(component), parent);
    return storeUntilDone(dialog, ranking, component.ID) != nullptr;
}
