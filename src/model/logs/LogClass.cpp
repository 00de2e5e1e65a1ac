#include "model/logs/LogClass.h"

#include "common/NavigationTreeSink.h"
#include "model/logs/Logs.h"
#include "model/logs/Skills.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/ModelTree.h"
#include "model/organisation/ModelUndo.h"
#include "model/organisation/SportClass.h"

LogClass::LogClass() : m_skills(std::make_unique<::Skills>(*this)) {}

LogClass::~LogClass() = default;

bool LogClass::Edit(const LogChanges &changes)
{
    EntityRow::Assignments columns;
    if (changes.Description)
        columns.emplace_back(QStringLiteral("LogDescription"), *changes.Description);
    if (changes.Sport)
        columns.emplace_back(QStringLiteral("LogSportID"), (*changes.Sport)->ID);
    if (changes.Expanded)
        columns.emplace_back(QStringLiteral("LogExpanded"), *changes.Expanded);
    EntityRow::update(QStringLiteral("Logs"), QStringLiteral("LogID"), ID, columns,
                      QStringLiteral("Log.Edit"));

    ModelUndo::keep(Description, Sport, Expanded);
    if (changes.Description) {
        Description = *changes.Description;
        if (!Node.isEmpty())
            ModelTree().setText(Node, Description);
    }
    if (changes.Sport)
        Sport = *changes.Sport;
    Expanded = changes.Expanded.value_or(Expanded);
    return true;
}

LogClass &LogClass::Copy(SportClass &destination) const
{
    return destination.Logs().Add(Description, 0);
}

void LogClass::deleteRows(Database &db) const
{
    m_skills->deleteRows(db);
    EntityRow::remove(db, QStringLiteral("Logs"), QStringLiteral("LogID"), ID,
                      QStringLiteral("Logs"), Key);
}

void LogClass::detach(NavigationTreeSink &tree)
{
    m_skills->detachAll(tree);
    if (!Node.isEmpty())
        tree.removeNode(Node);
}
