#pragma once

#include <QString>

class Database;
class NavigationTree;

// Each user's expanded tree nodes, kept in the user's Users row as the keys of
// the expanded nodes that have children, parents first, joined by single
// spaces.
namespace TreeMemory {

// The list the tree holds now.
QString ExpandedNodesText(const NavigationTree &tree);
// Stores the list in the user's row; nobody logged in (empty ID) stores nothing.
void SaveTreeState(Database &db, const QString &userID, const NavigationTree &tree);
// Expands the nodes the user's row lists; keys without a node are passed over.
void SetTreeState(Database &db, const QString &userID, NavigationTree &tree);

} // namespace TreeMemory
