#include "model/organisation/ProgramClass.h"
#include "common/NodeKey.h"

#include "common/GlobalState.h"
#include "common/NavigationTreeSink.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/ModelTree.h"
#include "model/organisation/ModelUndo.h"
#include "model/organisation/Sports.h"
#include "model/organisation/Teams.h"

ProgramClass::ProgramClass() : m_sports(std::make_unique<::Sports>(*this)) {}

ProgramClass::~ProgramClass() = default;

bool ProgramClass::Edit(const ProgramChanges &changes)
{
    EntityRow::Assignments columns;
    if (changes.Description)
        columns.emplace_back(QStringLiteral("ProgramDescription"), *changes.Description);
    if (changes.ProgramType)
        columns.emplace_back(QStringLiteral("ProgramType"), *changes.ProgramType);
    if (changes.Expanded)
        columns.emplace_back(QStringLiteral("ProgramExpanded"), *changes.Expanded);
    EntityRow::update(QStringLiteral("Programs"), QStringLiteral("ProgramID"), ID, columns,
                      QStringLiteral("Programs.Edit"));
    ModelUndo::keep(Description, ProgramType, Expanded);
    Description = changes.Description.value_or(Description);
    ProgramType = changes.ProgramType.value_or(ProgramType);
    Expanded = changes.Expanded.value_or(Expanded);
    ModelTree().setText(Node, Description);
    return true;
}

SportClass *ProgramClass::FindSport(const QString &target) const
{
    return m_sports->Find(target);
}

TeamClass *ProgramClass::GetTeam(int teamID) const
{
    const QString key = MakeNodeKey(TeamClass::Prefix, teamID);
    for (const SportClass &sport : *m_sports)
        if (sport.Teams().contains(key))
            return sport.Teams().Item(key);
    return nullptr;
}

void ProgramClass::deleteRows(Database &db) const
{
    m_sports->deleteRows(db);
    EntityRow::remove(db, QStringLiteral("Programs"), QStringLiteral("ProgramID"), ID,
                      QStringLiteral("Programs"), Key);
}

void ProgramClass::detach(NavigationTreeSink &tree)
{
    m_sports->detachAll(tree);
    tree.removeNode(Node);
    if (Global().CurrentProgram == this) {
        ModelUndo::keep(Global().CurrentProgram);
        Global().CurrentProgram = nullptr;
    }
}
