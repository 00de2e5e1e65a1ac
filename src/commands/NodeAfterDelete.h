#pragma once

#include <QString>

class NavigationTree;

// The node a delete command shows when it is done, chosen from where the
// deleted node stood: its next sibling; else, for a top-level node, the
// current node; else its parent when that has no children left; else the
// parent's last child.
class NodeAfterDelete
{
public:
    // Taken while the node is still in the tree.
    NodeAfterDelete(const NavigationTree &tree, const QString &key);

    // The node to select after the removal.
    QString key(const NavigationTree &tree, const QString &currentNode) const;

private:
    QString m_parent;
    QString m_nextSibling;
};
