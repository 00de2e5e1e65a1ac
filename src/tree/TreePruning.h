#pragma once

#include <QString>

class NavigationTree;
class Programs;

// Takes out of the tree what the logged-in user may not see. The model keeps
// every object; only nodes go.
namespace TreePruning {

// By the user's level: an access list for levels 0 to 2 (an empty list keeps
// the whole tree), the user's own athlete for View Me, nothing otherwise.
void PruneTreeForUser(NavigationTree &tree, const Programs &programs, int accessLevel,
                      const QString &accessList, const QString &userName);

// Keeps, of the programs, sports and teams, only those an entry of the list
// names in full ("Program - Sport - Team", names compared exactly); a sport's
// other folders and a kept team's subtree stay. Entries that name nothing
// keep nothing: a list of which no entry matches leaves the root alone.
void PruneByAccessList(NavigationTree &tree, const QString &accessList);

// Keeps the path from the root to each athlete of the first program whose full
// name is the user name (the first such athlete of each team), expanded;
// removes everything else, the root too when no athlete matches.
void PruneForViewMe(NavigationTree &tree, const Programs &programs, const QString &userName);

} // namespace TreePruning
