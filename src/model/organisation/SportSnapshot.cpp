#include "model/organisation/SportSnapshot.h"

#include "common/GlobalState.h"
#include "model/logs/Logs.h"
#include "model/logs/Skills.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/Positions.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/Teams.h"
#include "model/rankings/Components.h"
#include "model/rankings/Rankings.h"
#include "model/reports/Workouts.h"

#include <functional>

namespace {

QString path(const QString &parent, const QString &key)
{
    return parent + QLatin1Char('/') + key.toUpper();
}

// Calls visit(parent key, collection) for every collection of the sport that a
// copy can add to, parents before their children.
template <typename Visit> void forEachCollection(const SportClass &sport, Visit &&visit)
{
    visit(sport.Key, sport.Positions());
    visit(sport.Key, sport.Logs());
    for (const LogClass &log : sport.Logs())
        visit(log.Key, log.Skills());
    visit(sport.Key, sport.Rankings());
    for (const RankingClass &ranking : sport.Rankings())
        visit(ranking.Key, ranking.Components());
    visit(sport.Key, sport.Workouts());
    visit(sport.Key, sport.Teams());
    for (const TeamClass &team : sport.Teams())
        visit(team.Key, team.Athletes());
}

} // namespace

SportSnapshot::SportSnapshot(SportClass &sport) : m_sport(sport)
{
    forEachCollection(sport, [this](const QString &parent, const auto &collection) {
        for (const auto &member : collection)
            m_keys.insert(path(parent, member.Key));
    });
}

void SportSnapshot::restore() const
{
    // Newcomers are gathered first and taken out afterwards, children before
    // their parents, so that no walk runs over a collection being changed.
    std::vector<std::function<void()>> takeOut;
    forEachCollection(m_sport, [&](const QString &parent, auto &collection) {
        for (const auto &member : collection) {
            if (m_keys.contains(path(parent, member.Key)))
                continue;
            takeOut.push_back([&collection, key = member.Key] {
                if (collection.contains(key))
                    collection.RemoveFromCollection(key)->detach(Global().tree());
            });
        }
    });
    for (auto it = takeOut.rbegin(); it != takeOut.rend(); ++it) {
        try {
            (*it)();
        } catch (...) {
            // Restoring goes on: the copy's own error is what the caller sees.
        }
    }
}
