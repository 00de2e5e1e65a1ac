#include "rankingeditor/RankingTemplateCommands.h"

#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/Prompter.h"
#include "model/rankings/ComponentDefinition.h"
#include "model/rankings/RankingClass.h"
#include "rankingeditor/frmComponent.h"

namespace {

ComponentClass *store(RankingClass &ranking, int componentID, const ComponentDefinition &entries)
{
    try {
        return &StoreComponentDefinition(ranking, componentID, entries);
    } catch (const NumberedError &e) {
        Global().prompter().error(e.source(),
                                  QStringLiteral("%1 (%2)").arg(e.description()).arg(e.number()));
        return nullptr;
    }
}

} // namespace

ComponentClass *NewRankingTemplate(RankingClass &ranking, QWidget *parent)
{
    if (!CheckAccess(0, false,
                     QStringLiteral("You must be an administrative user to create new ranking "
                                    "templates.")))
        return nullptr;
    frmComponent dialog(ranking, 0, ComponentDefinition(), parent);
    dialog.exec();
    if (dialog.CancelClicked())
        return nullptr;
    return store(ranking, 0, dialog.Definition());
}

bool EditRankingTemplate(ComponentClass &component, QWidget *parent)
{
    if (!CheckAccess(0, false,
                     QStringLiteral("You must be an administrative user to make changes to "
                                    "ranking templates.")) ||
        !component.Ranking)
        return false;
    RankingClass &ranking = *component.Ranking;
    frmComponent dialog(ranking, component.ID, ComponentDefinition::of(component), parent);
    dialog.exec();
    if (dialog.CancelClicked())
        return false;
    return store(ranking, component.ID, dialog.Definition()) != nullptr;
}
