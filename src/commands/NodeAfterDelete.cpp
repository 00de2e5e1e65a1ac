/*
 * Remembers the parent and next sibling of a node before its deletion, and from these picks a node
 * that can be selected afterwards.
 */
#include "commands/NodeAfterDelete.h"

#include "common/NavigationTree.h"

namespace {

// The parent of key under the given node ("" for the top level); false when
// key is not in that subtree.
bool findParent(const NavigationTree &tree, const QString &under, const QString &key,
                QString &parent)
{
    const QStringList children = tree.childKeys(under);
    if (children.contains(key)) {
        parent = under;
        return true;
    }
    for (const QString &child : children)
        if (findParent(tree, child, key, parent))
            return true;
    return false;
}

} // namespace

NodeAfterDelete::NodeAfterDelete(const NavigationTree &tree, const QString &key)
{
    // For an unknown key both members stay empty, so key() returns the current node.
    if (!findParent(tree, QString(), key, m_parent))
        return;
    const QStringList siblings = tree.childKeys(m_parent);
    const qsizetype at = siblings.indexOf(key);
    // For siblings A, B, C, deleting B notes C; deleting C notes none, and key() turns to the
    // parent.
    if (at + 1 < siblings.size())
        m_nextSibling = siblings.at(at + 1);
}

QString NodeAfterDelete::key(const NavigationTree &tree, const QString &currentNode) const
{
    if (!m_nextSibling.isEmpty() && tree.findNode(m_nextSibling))
        return m_nextSibling;
    if (m_parent.isEmpty())
        return currentNode;
    const QStringList children = tree.childKeys(m_parent);
    return children.isEmpty() ? m_parent : children.last();
}
